#include "PostgresConnection.h"

#include <libpq-fe.h>

#include "../DatabaseError.h"
#include "PostgresResult.h"

namespace platform::db {

namespace {

std::string lastError(PGconn* conn)
{
    std::string message = PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

} // namespace

PostgresConnection::PostgresConnection(const std::string& conninfo, const SessionSettings& settings)
    : conn_(PQconnectdb(conninfo.c_str()))
{
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string message = lastError(conn_);
        PQfinish(conn_);
        throw EDatabaseError(message);
    }
    try {
        exec("SET client_min_messages TO warning");
        applySessionSettings(settings);
    } catch (...) {
        PQfinish(conn_);
        throw;
    }
}

void PostgresConnection::applySessionSettings(const SessionSettings& settings)
{
    // Both are numbers, so they stand as statement text.
    const std::string statement = "SET lock_timeout = " + std::to_string(settings.lockTimeoutMs)
                                  + "; SET velko.language = '" + std::to_string(settings.language) + "'";
    exec(statement.c_str());
}

bool PostgresConnection::connectionLost() const { return PQstatus(conn_) == CONNECTION_BAD; }

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

std::unique_ptr<ResultSet> PostgresConnection::query(const sql::Statement& statement, const BindValues& values)
{
    return std::make_unique<PostgresResult>(conn_, statement, values);
}

long long PostgresConnection::execute(const sql::Statement& statement, const BindValues& values)
{
    return PostgresResult(conn_, statement, values).rowsChanged();
}

void PostgresConnection::executeScript(const std::string& script) { exec(script.c_str()); }

void PostgresConnection::begin() { exec("BEGIN"); }
void PostgresConnection::commit() { exec("COMMIT"); }
void PostgresConnection::rollback() { exec("ROLLBACK"); }

std::set<std::string> PostgresConnection::schemaNames()
{
    return namesOf("SELECT upper(nspname) FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%'");
}

std::set<std::string> PostgresConnection::setFunctions()
{
    // Views "SCHEMA"."F_CONJUNTO": the set of function SCHEMA.F.
    return namesOf("SELECT upper(n.nspname) || '.' || left(c.relname, -length('_CONJUNTO')) FROM pg_class c "
                   "JOIN pg_namespace n ON n.oid = c.relnamespace "
                   "WHERE c.relkind = 'v' AND c.relname LIKE '%\\_CONJUNTO' AND n.nspname NOT LIKE 'pg\\_%'");
}

std::set<std::string> PostgresConnection::namesOf(const char* catalogQuery)
{
    PostgresResult result(conn_, {catalogQuery, {}}, {});
    std::set<std::string> names;
    std::vector<Value> row;
    while (result.fetch(row))
        names.insert(std::get<std::string>(row[0]));
    return names;
}

void PostgresConnection::exec(const char* sql)
{
    PGresult* result = PQexec(conn_, sql);
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw EDatabaseError(lastError(conn_));
}

} // namespace platform::db
