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

// What the administrator runs; the package installs it with the other database scripts.
const char* const layerScript = "database/postgresql/layer.sql";

std::string layerMissingText(int language)
{
    switch (language) {
    case 2:
        return "Faltan en esta base de datos PostgreSQL las funciones de la capa de base de datos (ORA_*). "
               "El administrador debe ejecutar "
               + std::string(layerScript) + " en ella (psql -f; no modifica los datos).";
    case 3:
        return "This PostgreSQL database lacks the database layer's functions (ORA_*). "
               "An administrator must run "
               + std::string(layerScript) + " on it (psql -f; it changes no data).";
    default:
        return "Faltam neste banco de dados PostgreSQL as funções da camada de banco de dados (ORA_*). "
               "O administrador deve executar "
               + std::string(layerScript) + " nele (psql -f; não altera os dados).";
    }
}

std::string layerVersionText(int installed, int language)
{
    const std::string have = std::to_string(installed), need = std::to_string(PostgresConnection::layerVersion());
    switch (language) {
    case 2:
        return "Las funciones de la capa de base de datos (ORA_*) de esta base de datos PostgreSQL son de la versión "
               + have + "; este programa necesita la versión " + need + ". El administrador debe ejecutar "
               + layerScript + " de este programa en ella (psql -f; no modifica los datos).";
    case 3:
        return "The database layer's functions (ORA_*) in this PostgreSQL database are of version " + have
               + "; this program needs version " + need + ". An administrator must run this program's "
               + layerScript + " on it (psql -f; it changes no data).";
    default:
        return "As funções da camada de banco de dados (ORA_*) deste banco de dados PostgreSQL são da versão " + have
               + "; este programa precisa da versão " + need + ". O administrador deve executar o "
               + layerScript + " deste programa nele (psql -f; não altera os dados).";
    }
}

} // namespace

int PostgresConnection::layerVersion() { return VELKO_PG_LAYER_VERSION; }

std::string PostgresConnection::layerProblem()
{
    // Asked of the catalog first, so that a database without the layer logs no error.
    if (namesOf("SELECT 'x' WHERE to_regprocedure('public.\"ORA_LAYER_VERSION\"()') IS NOT NULL").empty())
        return layerMissingText(language_);
    const std::set<std::string> installed = namesOf("SELECT public.\"ORA_LAYER_VERSION\"()::text");
    const int version = installed.empty() ? 0 : std::stoi(*installed.begin());
    return version == layerVersion() ? std::string() : layerVersionText(version, language_);
}

PostgresConnection::PostgresConnection(const std::string& conninfo, const SessionSettings& settings)
    : conn_(PQconnectdb(conninfo.c_str())), language_(settings.language)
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

void PostgresConnection::executeScript(const std::string& script)
{
    // A script that opens its own transaction and fails in it would leave the session refusing
    // every later statement: its transaction is rolled back, a caller's is left to the caller.
    const bool outsideTransaction = PQtransactionStatus(conn_) == PQTRANS_IDLE;
    try {
        exec(script.c_str());
    } catch (const EDatabaseError&) {
        if (outsideTransaction && PQtransactionStatus(conn_) == PQTRANS_INERROR)
            PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}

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
