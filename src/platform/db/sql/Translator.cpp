/*
 * Turns Oracle statements into native ones by running tokenizer, parser, normalizer and writer in
 * that order, and keeps each result under its exact text. Role statements take a separate path
 * that bypasses the cache.
 */
#include "Translator.h"

#include "AsciiText.h"
#include "Parser.h"
#include "QueryNormalizer.h"
#include "RoleStatement.h"
#include "SqlWriter.h"
#include "Tokenizer.h"
#include "TranslationCache.h"

namespace platform::db::sql {

Translator::Translator(Dialect dialect, std::set<std::string> schemaNames, std::set<std::string> setFunctions)
    : dialect_(dialect)
    , schemaNames_(std::move(schemaNames))
    , setFunctions_(std::move(setFunctions))
    , cache_(std::make_unique<TranslationCache>())
{
}

// Defined here, as are the moves, because TranslationCache is an incomplete type in the header. A
// moved-from translator has no cache_ and must be assigned again before it translates.
Translator::~Translator() = default;
Translator::Translator(Translator&&) noexcept = default;
Translator& Translator::operator=(Translator&&) noexcept = default;

std::shared_ptr<const Translation> Translator::translate(std::string_view oracleSql) const
{
    if (RoleStatement::matches(oracleSql)) {
        RoleStatement::parse(oracleSql); // refuses what is not a role statement
        return std::make_shared<const Translation>(RoleStatement::translate(dialect_)); // its text holds a password: not kept
    }
    if (auto cached = cache_->find(oracleSql))
        return cached;
    // A failed translation throws before store(), so only complete results are cached.
    auto translation = std::make_shared<const Translation>(translateUncached(oracleSql));
    cache_->store(oracleSql, translation);
    return translation;
}

Translation Translator::translateUncached(std::string_view oracleSql) const
{
    Parser parser(Tokenizer::tokenize(oracleSql), schemaNames_);
    Translation translation;
    for (Command& command : parser.parseScript()) {
        // The normalizer changes the command in place, so it has to run before the writer reads
        // it.
        QueryNormalizer(setFunctions_).normalize(command);
        translation.statements.push_back(SqlWriter(dialect_).write(command));
    }
    return translation;
}

std::vector<std::string> parameterNames(std::string_view oracleSql)
{
    Tokenizer tokenizer(oracleSql, Tokenizer::Mode::Lenient);
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (Token token = tokenizer.next(); token.kind != TokenKind::End; token = tokenizer.next()) {
        // `seen` holds upper-case names: of :Id and :ID only "Id" is returned. Empty names come
        // from a ':' that Lenient mode let through.
        if (token.kind == TokenKind::Parameter && !token.text.empty() && seen.insert(asciiUpper(token.text)).second)
            names.push_back(token.text);
    }
    return names;
}

} // namespace platform::db::sql
