#pragma once

#include <string_view>
#include <vector>

#include "Token.h"

namespace platform::db::sql {

/// Splits Oracle SQL into tokens, dropping blanks and -- and /* */ comments.
class Tokenizer {
public:
    /// Strict throws ESqlTranslationError on text that is not SQL; Lenient skips it
    /// (unterminated quotes and comments run to the end).
    enum class Mode { Strict, Lenient };

    explicit Tokenizer(std::string_view text, Mode mode = Mode::Strict);

    /// The next token; an End token once the text is used up.
    Token next();
    /// Like next(), but a run of letters and digits is one Word even when it starts with a digit.
    Token nextWord();

    /// Every token of a statement, the End token last.
    static std::vector<Token> tokenize(std::string_view text);

private:
    void skipBlanksAndComments();
    bool skipComment();
    Token readQuoted(TokenKind kind, char quote);
    Token readNumber();
    Token readWord();
    Token readParameter();
    Token readSymbol();
    bool atOuterJoinMark(std::size_t& end) const;
    char at(std::size_t index) const;
    void fail(const char* what, std::size_t offset) const; ///< throws in Strict mode

    std::string_view text_;
    Mode mode_;
    std::size_t pos_ = 0;
};

} // namespace platform::db::sql
