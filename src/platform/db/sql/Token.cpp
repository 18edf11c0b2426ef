/*
 * Compares a token with an expected keyword or symbol; keywords match in any letter case, as the
 * token's text is raised to upper case first.
 */
#include "Token.h"

#include "AsciiText.h"

namespace platform::db::sql {

bool Token::isWord(std::string_view upperWord) const
{
    if (kind != TokenKind::Word || text.size() != upperWord.size())
        return false;
    return asciiUpper(text) == upperWord;
}

bool Token::isSymbol(std::string_view symbol) const
{
    return (kind == TokenKind::Operator || kind == TokenKind::Punctuation) && text == symbol;
}

std::string Token::upper() const { return asciiUpper(text); }

} // namespace platform::db::sql
