#include "PostgresConnection.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include <algorithm>

#include "../ConnectionLoss.h"
#include "../DatabaseError.h"
#include "PostgresResult.h"
#include "ServerWait.h"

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

/// Opens the link with bounded waits: the connection attempt ends after the server limit, and
/// TCP keepalives notice a network cut while the link is idle. The deployment's conninfo comes
/// last, so it may set its own values.
PGconn* connectTo(const std::string& conninfo, const SessionSettings& settings)
{
    const std::string seconds = std::to_string(std::max(2, (settings.serverTimeoutMs + 999) / 1000));
    const std::string userTimeout = std::to_string(settings.serverTimeoutMs);
    const char* const keys[] = {"connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval",
                                "keepalives_count", "tcp_user_timeout", "dbname", nullptr};
    const char* const values[] = {seconds.c_str(), "1", "30", "10", "3", userTimeout.c_str(), conninfo.c_str(), nullptr};
    return PQconnectdbParams(keys, values, 1);
}

/// A refusal by a server that was reached (credentials, a missing database or role): the
/// deployment's fault, not a lost server.
bool refusedByServer(const std::string& message)
{
    static const QRegularExpression refusal(
        QStringLiteral("authentication|password|pg_hba\\.conf|does not exist|permission denied|invalid "),
        QRegularExpression::CaseInsensitiveOption);
    return refusal.match(QString::fromStdString(message)).hasMatch();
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
    : conn_(connectTo(conninfo, settings)), language_(settings.language), serverTimeoutMs_(settings.serverTimeoutMs)
{
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string message = lastError(conn_);
        PQfinish(conn_);
        if (refusedByServer(message))
            throw EDatabaseError(message);
        ConnectionLoss::raise(message);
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
    // All are numbers, so they stand as statement text. The server checks that the client is
    // still there while a long statement runs, so one the client gave up on does not run on
    // (where the server's system lets it: elsewhere the setting is refused, and left alone).
    const std::string statement = "SET lock_timeout = " + std::to_string(settings.lockTimeoutMs)
                                  + "; SET velko.language = '" + std::to_string(settings.language)
                                  + "'; DO $$ BEGIN PERFORM set_config('client_connection_check_interval', '"
                                  + std::to_string(settings.serverTimeoutMs)
                                  + "', false); EXCEPTION WHEN OTHERS THEN NULL; END $$";
    exec(statement.c_str());
}

bool PostgresConnection::connectionLost() const { return PQstatus(conn_) == CONNECTION_BAD; }

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

std::unique_ptr<ResultSet> PostgresConnection::query(const sql::Statement& statement, const BindValues& values)
{
    return std::make_unique<PostgresResult>(conn_, statement, values, serverTimeoutMs_);
}

long long PostgresConnection::execute(const sql::Statement& statement, const BindValues& values)
{
    return PostgresResult(conn_, statement, values, serverTimeoutMs_).rowsChanged();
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
    // No backslash in the patterns: they mean the same whatever standard_conforming_strings says.
    return namesOf("SELECT upper(nspname) FROM pg_namespace WHERE nspname NOT LIKE 'pg!_%' ESCAPE '!'");
}

std::set<std::string> PostgresConnection::setFunctions()
{
    // Views "SCHEMA"."F_CONJUNTO": the set of function SCHEMA.F.
    return namesOf("SELECT upper(n.nspname) || '.' || left(c.relname, -length('_CONJUNTO')) FROM pg_class c "
                   "JOIN pg_namespace n ON n.oid = c.relnamespace "
                   "WHERE c.relkind = 'v' AND c.relname LIKE '%!_CONJUNTO' ESCAPE '!' "
                   "AND n.nspname NOT LIKE 'pg!_%' ESCAPE '!'");
}

std::set<std::string> PostgresConnection::namesOf(const char* catalogQuery)
{
    PostgresResult result(conn_, {catalogQuery, {}}, {}, serverTimeoutMs_);
    std::set<std::string> names;
    std::vector<Value> row;
    while (result.fetch(row))
        names.insert(std::get<std::string>(row[0]));
    return names;
}

void PostgresConnection::exec(const char* sql)
{
    if (!PQsendQuery(conn_, sql))
        throw EDatabaseError(lastError(conn_));
    // Every result is read, so that the connection is ready for the next statement.
    bool failed = false;
    for (;;) {
        if (!ServerWait::forResult(conn_, serverTimeoutMs_))
            throw EDatabaseError(ServerWait::noAnswer(serverTimeoutMs_));
        PGresult* result = PQgetResult(conn_);
        if (!result)
            break;
        const ExecStatusType status = PQresultStatus(result);
        failed = failed || (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK);
        PQclear(result);
    }
    if (failed)
        throw EDatabaseError(lastError(conn_));
}

} // namespace platform::db
