#include "RoleStatement.h"

#include "AsciiText.h"
#include "Tokenizer.h"
#include "TranslationErrors.h"

namespace platform::db::sql {

namespace {

struct MalformedRole {};

std::string nameOf(const Token& token)
{
    if (token.kind == TokenKind::QuotedName)
        return token.text;
    if (token.kind == TokenKind::Word)
        return token.upper();
    throw MalformedRole{};
}

void expectWord(Tokenizer& tokenizer, std::string_view upperWord)
{
    if (!tokenizer.next().isWord(upperWord))
        throw MalformedRole{};
}

} // namespace

bool RoleStatement::matches(std::string_view oracleSql)
{
    Tokenizer tokenizer(oracleSql, Tokenizer::Mode::Lenient);
    return tokenizer.next().isWord("SET") && tokenizer.next().isWord("ROLE");
}

Translation RoleStatement::translate(std::string_view oracleSql)
{
    try {
        Tokenizer tokenizer(oracleSql);
        expectWord(tokenizer, "SET");
        expectWord(tokenizer, "ROLE");
        const std::string role = nameOf(tokenizer.next());
        expectWord(tokenizer, "IDENTIFIED");
        expectWord(tokenizer, "BY");
        const std::string password = nameOf(tokenizer.nextWord()); // Oracle reads 1ABC as one word here
        Token rest = tokenizer.next();
        if (rest.isSymbol(";"))
            rest = tokenizer.next();
        if (rest.kind != TokenKind::End)
            throw MalformedRole{};
        const std::string call = "SELECT \"ORA_SET_ROLE\"(" + quoteString(role) + ", " + quoteString(password) + ")";
        return Translation{{Statement{call, {}}}};
    } catch (const MalformedRole&) {
    } catch (const ESqlTranslationError&) {
    }
    throwUnsupported("SET ROLE other than SET ROLE <role> IDENTIFIED BY <password>");
}

} // namespace platform::db::sql
