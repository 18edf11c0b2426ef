#include "Connection.h"

#include <algorithm>
#include <utility>

#include "ConnectionLoss.h"
#include "DatabaseError.h"
#include "RoleActivation.h"

namespace platform::db {

namespace {

// Worded as libpq words a missing link, so the error translation knows it.
const char* const lostTransactionMessage =
    "no connection to the server: the transaction was lost with the connection and must be rolled back";
const char* const cannotReopenMessage = "no connection to the server, and this connection cannot open it again";

// PostgreSQL would cut a text at the character NUL and SQLite would not count past it: neither
// stores what was given, so such a text is refused.
void requireNoNul(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().contains(QChar(0)))
        throw EDatabaseError("A text holds the character NUL (code 0), which the database cannot store");
}

} // namespace

Connection::Connection(Session& session, std::unique_ptr<DriverConnection> driver, Reopen reopen)
    : session_(session), driver_(std::move(driver)), reopen_(std::move(reopen))
{
}

Connection::~Connection() = default;

template <typename Operation> auto Connection::guarded(Operation operation) -> decltype(operation())
{
    reviveIfLost();
    try {
        return operation();
    } catch (const EDatabaseError& e) {
        if (!driver_->connectionLost())
            throw;
        lost_ = true;
        transactionLost_ = inTransaction_;
        ConnectionLoss::raise(e.what());
    }
}

void Connection::reviveIfLost()
{
    // Statements after a lost transaction would run outside it and could write half of it.
    if (transactionLost_)
        throw EConnectionLost(lostTransactionMessage);
    if (lost_)
        reconnect();
}

void Connection::reconnect()
{
    if (!reopen_)
        throw EConnectionLost(cannotReopenMessage);
    try {
        driver_ = reopen_();
    } catch (const EConnectionLost&) {
        throw; // the server is not back yet: the next action tries again
    } catch (const EDatabaseError& e) {
        ConnectionLoss::raise(e.what());
    }
    lost_ = false;
    if (!afterReconnect)
        return;
    try {
        afterReconnect(*this);
    } catch (...) {
        lost_ = true; // a half-prepared session is not used: the next action starts over
        throw;
    }
}

std::shared_ptr<const sql::Translation> Connection::translate(const QString& oracleSql)
{
    requireNoNul(oracleSql);
    return guarded([&] {
        if (!layerChecked_) {
            // Said once, before the first statement, instead of by every statement that needs
            // the missing functions; later statements run as they are.
            layerChecked_ = true;
            const std::string problem = driver_->layerProblem();
            if (!problem.empty())
                throw EDatabaseError(problem);
        }
        if (!translator_)
            translator_ = std::make_unique<sql::Translator>(driver_->dialect(), driver_->schemaNames(),
                                                            driver_->setFunctions());
        return translator_->translate(oracleSql.toStdString());
    });
}

const sql::Statement& Connection::singleStatement(const sql::Translation& translation) const
{
    if (translation.statements.size() != 1)
        throw EDatabaseError("A statement that returns rows must be a single statement");
    return translation.statements.front();
}

std::unique_ptr<ResultSet> Connection::query(const QString& oracleSql, const ParamLookup& params)
{
    return select(oracleSql, params, {});
}

std::unique_ptr<ResultSet> Connection::queryFirstRows(const QString& oracleSql, const ParamLookup& params, int maxRows)
{
    // Both databases take the same clause after the statement's own ORDER BY.
    return select(oracleSql, params, " LIMIT " + std::to_string(std::max(maxRows, 0)));
}

std::unique_ptr<ResultSet> Connection::select(const QString& oracleSql, const ParamLookup& params, const std::string& clause)
{
    const auto translation = translate(oracleSql);
    sql::Statement statement = singleStatement(*translation);
    statement.text += clause;
    return guarded([&] { return driver_->query(statement, bind(statement, params)); });
}

long long Connection::execute(const QString& oracleSql, const ParamLookup& params)
{
    const auto translation = translate(oracleSql); // kept alive: role statements are not cached
    return guarded([&] {
        if (sql::RoleStatement::matches(oracleSql.toStdString())) {
            RoleActivation::run(*driver_, *translation, sql::RoleStatement::parse(oracleSql.toStdString()));
            return 0LL;
        }
        long long changed = 0;
        for (const sql::Statement& statement : translation->statements)
            changed += driver_->execute(statement, bind(statement, params));
        return changed;
    });
}

long long Connection::lockRows(const QString& oracleSelect, const ParamLookup& params)
{
    const auto translation = translate(oracleSelect);
    sql::Statement statement = singleStatement(*translation);
    return guarded([&] {
        statement.text += driver_->rowLockClause();
        const auto rows = driver_->query(statement, bind(statement, params));
        long long found = 0;
        std::vector<Value> row;
        while (rows->fetch(row))
            ++found;
        return found;
    });
}

void Connection::executeScript(const std::string& script)
{
    guarded([&] { driver_->executeScript(script); });
    translator_.reset();
}

void Connection::startTransaction()
{
    if (inTransaction_ && !transactionLost_)
        return;
    guarded([this] { driver_->begin(); });
    inTransaction_ = true;
}

void Connection::commit()
{
    if (!inTransaction_)
        throw EDatabaseError("No transaction is active");
    inTransaction_ = false;
    if (std::exchange(transactionLost_, false))
        throw EConnectionLost(lostTransactionMessage);
    guarded([this] { driver_->commit(); });
}

void Connection::rollback()
{
    if (!inTransaction_)
        throw EDatabaseError("No transaction is active");
    inTransaction_ = false;
    // The server discarded the transaction with the broken link.
    if (std::exchange(transactionLost_, false) || lost_)
        return;
    try {
        driver_->rollback();
    } catch (const EDatabaseError&) {
        if (!driver_->connectionLost())
            throw;
        lost_ = true;
    }
}

BindValues Connection::bind(const sql::Statement& statement, const ParamLookup& params) const
{
    BindValues values;
    values.reserve(statement.parameters.size());
    for (const std::string& name : statement.parameters) {
        values.push_back(params ? params(QString::fromStdString(name)) : QVariant());
        requireNoNul(values.back());
    }
    return values;
}

} // namespace platform::db
