#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::db::sql {

enum class TokenKind {
    Word,          ///< unquoted identifier or keyword, as written
    QuotedName,    ///< "..." with the quotes removed and "" undone
    String,        ///< '...' with the quotes removed and '' undone
    Number,
    Parameter,     ///< :name, :1 or :"name", without the colon and quotes
    Operator,      ///< || <= >= <> != = < > + - * /
    OuterJoinMark, ///< (+)
    Punctuation,   ///< ( ) , . ;
    End
};

/// One lexical element of an Oracle statement; blanks and comments are not tokens.
struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t offset = 0; ///< where the token starts in the statement

    bool isWord(std::string_view upperWord) const;
    bool isSymbol(std::string_view symbol) const; ///< operator or punctuation
    std::string upper() const;
};

} // namespace platform::db::sql
