// The list of parameter sets through the layer against the raw driver, over 10,000 and 100,000
// sets, on SQLite and (with VELKO_TEST_PG) PostgreSQL: the layer's own translated SQL, and an
// independent statement whose rights check is written as IN (SELECT ...) over the user's
// companies, run by the tables' owner; and the cost of a first and of a cached translation.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Connection.h"
#include "Database.h"
#include "ParametroSql.h"
#include "Query.h"
#include "ReferenceDatabase.h"
#include "Session.h"
#include "sql/Translator.h"

using namespace platform::db;

namespace {

// The DELETE statements below spell the same number out, so the two must change together;
// otherwise a second load would leave old rows behind or remove others.
constexpr int firstGeneratedCompany = 10000;

/// Adds `count` companies visible to DEMO, each with one parameter set (native SQL, fast).
std::string generatedSets(sql::Dialect dialect, int count)
{
    // The last code is included: 10000 sets run from 10000 to 19999.
    const int last = firstGeneratedCompany + count - 1;
    if (dialect == sql::Dialect::SQLite) {
        // SQLite gets its number series from a recursive query: it starts at the first code and
        // adds 1 while i is below the last, so the last code is the final row. The WITH clause
        // belongs to a single statement and is therefore repeated before each INSERT.
        const std::string series = "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(firstGeneratedCompany)
                                   + " UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(last) + ") ";
        // Rows of an earlier load go first, so that loading 100000 sets after 10000 does not
        // collide with them. Deletion runs in the opposite order of insertion, parameter sets
        // before companies. In SQLite the schema is part of the table name, hence one pair of
        // quotes around both.
        return "BEGIN;"
               "DELETE FROM \"VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO\" WHERE CODIGO_EMPRESA >= 10000;"
               "DELETE FROM \"VELKO.USUARIO_EMPRESA\" WHERE CODIGO_EMPRESA >= 10000;"
               "DELETE FROM \"VELKO_FIS.EMPRESA\" WHERE CODIGO_EMPRESA >= 10000;"
               + series + "INSERT INTO \"VELKO_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL) SELECT i, 'Empresa ' || i FROM n;"
               + series + "INSERT INTO \"VELKO.USUARIO_EMPRESA\" (USUARIO, CODIGO_EMPRESA) SELECT 'DEMO', i FROM n;"
               + series + "INSERT INTO \"VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO\" (ID_PARAMETRO_ORDEM_COMPRA_GADO, "
                          "CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, CATEGORIA_ENTRADA_CT, UNIDADE_COMPRA, "
                          "NATUREZA_OPERACAO_CT, VALIDAR_COTA_OC, VALIDAR_COTA_METODO, EXIBICAO_ASSESSOR_RECEBIMENTO) "
                          "SELECT i, i, 1, 1, 'A', 1101, 0, 'G', 'R' FROM n;"
                          "COMMIT;";
    }
    // generate_series includes both ends, which gives the same codes as the recursive query.
    const std::string series = "generate_series(" + std::to_string(firstGeneratedCompany) + ", " + std::to_string(last) + ") i";
    // The same steps in the same order, but here schema and table are two identifiers, each quoted
    // by itself.
    return "BEGIN;"
           "DELETE FROM \"VELKO_PEC\".\"PARAMETRO_ORDEM_COMPRA_GADO\" WHERE \"CODIGO_EMPRESA\" >= 10000;"
           "DELETE FROM \"VELKO\".\"USUARIO_EMPRESA\" WHERE \"CODIGO_EMPRESA\" >= 10000;"
           "DELETE FROM \"VELKO_FIS\".\"EMPRESA\" WHERE \"CODIGO_EMPRESA\" >= 10000;"
           "INSERT INTO \"VELKO_FIS\".\"EMPRESA\" (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\") SELECT i, 'Empresa ' || i FROM " + series + ";"
           "INSERT INTO \"VELKO\".\"USUARIO_EMPRESA\" (\"USUARIO\", \"CODIGO_EMPRESA\") SELECT 'DEMO', i FROM " + series + ";"
           "INSERT INTO \"VELKO_PEC\".\"PARAMETRO_ORDEM_COMPRA_GADO\" (\"ID_PARAMETRO_ORDEM_COMPRA_GADO\", "
           "\"CODIGO_EMPRESA\", \"SEQUENCIAL_ESPECIE_TITULO\", \"CATEGORIA_ENTRADA_CT\", \"UNIDADE_COMPRA\", "
           "\"NATUREZA_OPERACAO_CT\", \"VALIDAR_COTA_OC\", \"VALIDAR_COTA_METODO\", \"EXIBICAO_ASSESSOR_RECEBIMENTO\") "
           "SELECT i, i, 1, 1, 'A', 1101, 0, 'G', 'R' FROM " + series + ";"
           "COMMIT;";
}

/// Best of `runs` timings of `work`, in milliseconds.
double bestOf(int runs, const std::function<void()>& work)
{
    // Larger than a real timing, so the first run replaces it. The minimum is kept because
    // disturbances from the rest of the system can only make a run longer.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

/// What any consumer of the raw driver does: read every column of every row into a value.
std::size_t rawSqlite(sqlite3* db, const std::string& sql)
{
    // Steps through the statement row by row. The buffers are created once per column and reused
    // for all rows, so the loop measures reading rather than allocation.
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    std::size_t rows = 0;
    std::vector<std::string> text(sqlite3_column_count(stmt));
    std::vector<double> numbers(text.size());
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < int(text.size()); ++c) {
            // The type is asked before the value is read, since a converting read would make it
            // undefined. What is not text is read as a double, and a null gives 0.
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                text[c].assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), sqlite3_column_bytes(stmt, c));
            else
                numbers[c] = sqlite3_column_double(stmt, c);
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// PQexec returns only when the whole result is in client memory; the loops then copy each cell.
// The cell pointers belong to the result, so PQclear comes after the last copy.
std::size_t rawPostgres(PGconn* conn, const std::string& sql)
{
    PGresult* result = PQexec(conn, sql.c_str());
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    std::string cell;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cell.assign(PQgetvalue(result, r, c), PQgetlength(result, r, c));
    PQclear(result);
    return std::size_t(rows);
}

// One database to measure. `params` opens the session whose list is timed, `owner` the one that
// loads the rows and runs the independent statement; for SQLite both are the same list.
struct Target {
    const char* name;
    QString driver;
    ParamList params;
    ParamList owner;
};

/// The list statement with the company right as a plain sub-query of user DEMO's companies.
QString independentListSql()
{
    // Starts from the module's own statement, so that the two differ only in how the company right
    // is checked.
    QStringList lines = ParametroSql::mainTable();
    const QString check = QStringLiteral("VELKO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1");
    const QString inSelect = QStringLiteral(
        "E.CODIGO_EMPRESA IN (SELECT U.CODIGO_EMPRESA FROM VELKO.USUARIO_EMPRESA U WHERE U.USUARIO = 'DEMO')");
    // Without a replacement the benchmark would time the module's own check under the wrong label,
    // so a statement whose check is worded differently stops the run.
    bool replaced = false;
    for (QString& line : lines)
        if (line.contains(check)) {
            line.replace(check, inSelect);
            replaced = true;
        }
    if (!replaced)
        throw std::runtime_error("the list statement has no company check");
    return lines.join('\n');
}

// The handle comes as an untyped pointer, and the driver name alone decides the cast: it must be
// the name under which that connection was opened.
std::size_t rawRead(const QString& driver, void* native, const std::string& sql)
{
    return driver == QStringLiteral("SQLITE") ? rawSqlite(static_cast<sqlite3*>(native), sql)
                                               : rawPostgres(static_cast<PGconn*>(native), sql);
}

// Times the list three ways on one target and prints one line. The layer and the first raw reading
// share a connection and the same translated SQL, so their difference is the cost of the layer;
// the third reading runs the independent statement as the owner.
void measure(const Target& target, int sets)
{
    auto connection = Session::defaultSession().openConnection(target.driver, target.params);
    // The query further down finds this connection through the database name, so the names must
    // match. Declaration order matters as well: locals are destroyed in reverse, the query first
    // and the connection last.
    Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setHandle(connection.get());
    const QString listSql = ParametroSql::mainTable().join('\n');
    // Translated before the clock starts, so the raw timings contain no translation.
    const std::string translated = connection->translate(listSql)->statements.front().text;
    // The raw driver reads through the same connection, past the layer.
    void* native = connection->driver().nativeHandle();
    const auto raw = [&] { return rawRead(target.driver, native, translated); };
    // The owner may read the rights table, which the user reads only through the set.
    auto owner = Session::defaultSession().openConnection(target.driver, target.owner);
    const std::string independent = owner->translate(independentListSql())->statements.front().text;
    const auto rawIndependent = [&] { return rawRead(target.driver, owner->driver().nativeHandle(), independent); };

    Query list(QStringLiteral("Data_Base"));
    list.setSqlText(listSql);
    int layerRows = 0;
    // Each round closes the query and opens it again, so that all five runs execute it, and the
    // count is part of the timed work.
    const double layer = bestOf(5, [&] {
        list.close();
        list.open();
        layerRows = list.recordCount();
    });
    std::size_t rawRows = 0;
    const double rawTime = bestOf(5, [&] { rawRows = raw(); });
    std::size_t independentRows = 0;
    const double independentTime = bestOf(5, [&] { independentRows = rawIndependent(); });
    // The row counts stand beside the times so that a reader can see whether all three read the
    // same amount. The last figure is a ratio: 30 ms in the layer against 20 ms for the
    // independent statement prints 1.50.
    std::printf("%-10s %7d sets: layer %8.1f ms (%d rows) | raw driver, same SQL %8.1f ms (%zu rows) | raw driver, "
                "IN (SELECT ...) %8.1f ms (%zu rows) | layer / independent raw %.2f\n",
                target.name, sets, layer, layerRows, rawTime, rawRows, independentTime, independentRows,
                layer / independentTime);
}

/// Loads the reference database and `sets` generated parameter sets.
void prepare(const Target& target, const ParamList& owner, int sets)
{
    // Loading needs the owner's rights. The connection is local, so this function leaves nothing
    // behind but the data.
    auto connection = Session::defaultSession().openConnection(target.driver, owner);
    connection->executeScript(generatedSets(connection->dialect(), sets));
    // As autovacuum leaves a table in use: row counts for the planner, and a visibility map so
    // that the rights set is read from its key index alone (a statement of its own: VACUUM
    // refuses to run inside a multi-statement script).
    if (connection->dialect() == sql::Dialect::PostgreSQL)
        connection->executeScript("VACUUM ANALYZE");
}

// Compares a translator that has not seen the statement with one that has, for both dialects; no
// database is involved.
void measureTranslation()
{
    const std::string listSql = ParametroSql::mainTable().join('\n').toStdString();
    const std::set<std::string> schemas{"VELKO", "VELKO_FIS", "VELKO_FIN", "VELKO_MAT", "VELKO_PEC"};
    constexpr int rounds = 2000;
    for (const auto dialect : {sql::Dialect::SQLite, sql::Dialect::PostgreSQL}) {
        QElapsedTimer timer;
        timer.start();
        // A new translator in each round starts with nothing cached, so its construction is part
        // of the first-translation figure.
        for (int i = 0; i < rounds; ++i)
            sql::Translator(dialect, schemas).translate(listSql);
        // Nanoseconds divided by 1e3 are microseconds, then shared among the rounds: 400 ms in
        // total over 2000 rounds is 200 us each.
        const double first = timer.nsecsElapsed() / 1e3 / rounds;
        sql::Translator cached(dialect, schemas);
        // This untimed call fills the cache. The timed loop then makes 100000 calls, 50 times as
        // many, because a single cached one is too short to measure well.
        cached.translate(listSql);
        timer.restart();
        for (int i = 0; i < rounds * 50; ++i)
            cached.translate(listSql);
        const double again = timer.nsecsElapsed() / 1e3 / (rounds * 50);
        std::printf("translation of the list statement (%s): first %.1f us, cached %.3f us\n",
                    dialect == sql::Dialect::SQLite ? "SQLite" : "PostgreSQL", first, again);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Holds the SQLite file; the directory and its contents are removed when this object is
    // destroyed at the end of main.
    QTemporaryDir dir;
    std::vector<Target> targets;

    ParamList sqliteParams;
    sqliteParams.append(QStringLiteral("DATABASE NAME"), dir.filePath(QStringLiteral("bench.sqlite")));
    sqliteParams.append(QStringLiteral("SQLITE EXTENSIONS"), QStringLiteral(VELKO_SQLITE_EXTENSION));
    sqliteParams.append(QStringLiteral("USER NAME"), QStringLiteral("DEMO"));
    // Creates the reference tables once; the generated sets are later added and replaced on top of
    // them. The connection is given up before the measurements open their own.
    auto creator = Session::defaultSession().openConnection(QStringLiteral("SQLITE"), sqliteParams);
    ReferenceDatabase(ReferenceDatabase::defaultScriptsDir()).create(*creator, QString());
    creator.reset();
    targets.push_back({"SQLite", QStringLiteral("SQLITE"), sqliteParams, sqliteParams});

    if (const char* pg = std::getenv("VELKO_TEST_PG")) {
        // The administrative session uses the postgres database, since a database cannot be
        // dropped by a session connected to it.
        const std::string admin = std::string(pg) + " dbname=postgres";
        PGconn* adminConn = PQconnectdb(admin.c_str());
        // FORCE ends sessions still connected to the old database. Dropping and creating are sent
        // separately because neither may run inside a transaction block, which a string of several
        // statements would form.
        PQclear(PQexec(adminConn, "DROP DATABASE IF EXISTS velko_bench WITH (FORCE)"));
        PQclear(PQexec(adminConn, "CREATE DATABASE velko_bench"));
        // Roles belong to the cluster and outlive the dropped database, so the role may exist from
        // an earlier run; CREATE ROLE has no IF NOT EXISTS of its own.
        PQclear(PQexec(adminConn, "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'demo') "
                                  "THEN CREATE ROLE demo LOGIN; END IF; END $$"));
        PQfinish(adminConn);
        const QString base = QString::fromLocal8Bit(pg) + QStringLiteral(" dbname=velko_bench");
        ParamList owner;
        owner.append(QStringLiteral("CONNINFO"), base);
        auto pgCreator = Session::defaultSession().openConnection(QStringLiteral("POSTGRESQL"), owner);
        ReferenceDatabase(ReferenceDatabase::defaultScriptsDir()).create(*pgCreator, QString());
        ParamList demo;
        // The same database, but opened as the role demo, so the list is measured with that user's
        // rights and not the owner's.
        demo.append(QStringLiteral("CONNINFO"), base + QStringLiteral(" user=demo"));
        targets.push_back({"PostgreSQL", QStringLiteral("POSTGRESQL"), demo, owner});
    } else {
        std::printf("PostgreSQL skipped: set VELKO_TEST_PG to a cluster's conninfo (user=postgres)\n");
    }

    measureTranslation();
    for (const Target& target : targets)
        for (const int sets : {10000, 100000}) {
            // Must come before each measurement: it replaces the previous sets, so the second
            // round has 100000 of them and not 110000.
            prepare(target, target.owner, sets);
            measure(target, sets);
        }
    return 0;
}
