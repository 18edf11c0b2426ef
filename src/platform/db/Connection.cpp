#include "Connection.h"

#include "DatabaseError.h"

namespace platform::db {

Connection::Connection(Session& session, std::unique_ptr<DriverConnection> driver)
    : session_(session), driver_(std::move(driver))
{
}

Connection::~Connection() = default;

std::shared_ptr<const sql::Translation> Connection::translate(const QString& oracleSql)
{
    if (!translator_)
        translator_ = std::make_unique<sql::Translator>(driver_->dialect(), driver_->schemaNames());
    return translator_->translate(oracleSql.toStdString());
}

std::unique_ptr<ResultSet> Connection::query(const QString& oracleSql, const ParamLookup& params)
{
    const auto translation = translate(oracleSql);
    if (translation->statements.size() != 1)
        throw EDatabaseError("A statement that returns rows must be a single statement");
    const sql::Statement& statement = translation->statements.front();
    return driver_->query(statement, bind(statement, params));
}

long long Connection::execute(const QString& oracleSql, const ParamLookup& params)
{
    long long changed = 0;
    const auto translation = translate(oracleSql); // kept alive: role statements are not cached
    for (const sql::Statement& statement : translation->statements)
        changed += driver_->execute(statement, bind(statement, params));
    return changed;
}

void Connection::executeScript(const std::string& script)
{
    driver_->executeScript(script);
    translator_.reset();
}

void Connection::startTransaction()
{
    if (inTransaction_)
        return;
    driver_->begin();
    inTransaction_ = true;
}

void Connection::commit()
{
    if (!inTransaction_)
        throw EDatabaseError("No transaction is active");
    inTransaction_ = false;
    driver_->commit();
}

void Connection::rollback()
{
    if (!inTransaction_)
        throw EDatabaseError("No transaction is active");
    inTransaction_ = false;
    driver_->rollback();
}

BindValues Connection::bind(const sql::Statement& statement, const ParamLookup& params) const
{
    BindValues values;
    values.reserve(statement.parameters.size());
    for (const std::string& name : statement.parameters)
        values.push_back(params ? params(QString::fromStdString(name)) : QVariant());
    return values;
}

} // namespace platform::db
