/*
 * Recognises and takes apart SET ROLE, and supplies the two native statements that stand in for
 * it. Parsing reads tokens strictly in order and funnels every failure into one fixed message, so
 * neither the statement nor its password can appear in an error.
 */
#include "RoleStatement.h"

#include "AsciiText.h"
#include "ParameterNumbering.h"
#include "Tokenizer.h"
#include "TranslationErrors.h"

namespace platform::db::sql {

namespace {

// Carries no data: it only leads parse to its common error.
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
    // && keeps the order: the second token is read only when the first is SET.
    return tokenizer.next().isWord("SET") && tokenizer.next().isWord("ROLE");
}

RoleStatement::Request RoleStatement::parse(std::string_view oracleSql)
{
    try {
        Tokenizer tokenizer(oracleSql);
        expectWord(tokenizer, "SET");
        expectWord(tokenizer, "ROLE");
        Request request;
        request.role = nameOf(tokenizer.next());
        expectWord(tokenizer, "IDENTIFIED");
        expectWord(tokenizer, "BY");
        const Token password = tokenizer.nextWord(); // Oracle reads 1ABC as one word here
        if (password.kind != TokenKind::Word && password.kind != TokenKind::QuotedName)
            throw MalformedRole{};
        request.password = password.text;
        // One closing semicolon is allowed; a second one, or any other token, is refused.
        Token rest = tokenizer.next();
        if (rest.isSymbol(";"))
            rest = tokenizer.next();
        if (rest.kind != TokenKind::End)
            throw MalformedRole{};
        return request;
    } catch (const MalformedRole&) {
    } catch (const ESqlTranslationError&) {
    }
    throwUnsupported("SET ROLE other than SET ROLE <role> IDENTIFIED BY <password>");
}

Translation RoleStatement::translate(Dialect dialect)
{
    ParameterNumbering parameters(dialect);
    // Both placeholders must be requested before names() is read below, and in the order in which
    // the call uses them.
    const std::string role = parameters.placeholder("ROLE");
    const std::string answer = parameters.placeholder("ANSWER");
    return Translation{{Statement{"SELECT \"ORA_ROLE_CHALLENGE\"()", {}},
                        Statement{"SELECT \"ORA_SET_ROLE\"(" + role + ", " + answer + ")", parameters.names()}}};
}

} // namespace platform::db::sql
