// The layer's PostgreSQL script installs or upgrades only the layer's objects: run again on a
// database in use it changes no other object and no row. A connection to a database without
// the layer, or with another version of it, says so once, in the session's language, naming
// the script, and then lets statements run.
#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>

#include "Connection.h"
#include "DatabaseError.h"
#include "ReferenceDatabase.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

// A failed open is a non-fatal expectation: the test is marked as failed, but readAll() then gives
// an empty text and the caller goes on with an empty script.
std::string layerScript()
{
    QFile file(ReferenceDatabase::defaultScriptsDir() + QStringLiteral("/postgresql/layer.sql"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll().toStdString();
}

// Passes native SQL straight to the driver, past the Oracle translation that failureOf() below
// goes through. Only the first column is kept, and it must be text or null: std::get throws on
// another type, which is why callers cast numbers with ::text.
std::vector<std::string> rowsOf(Connection& connection, const std::string& nativeSql)
{
    const auto rows = connection.driver().query(sql::Statement{nativeSql, {}}, {});
    std::vector<std::string> texts;
    std::vector<Value> row;
    while (rows->fetch(row))
        texts.push_back(isNull(row[0]) ? "NULL" : std::get<std::string>(row[0]));
    return texts;
}

/// Every object outside the system schemas with its definition, and a digest of every table's rows.
std::vector<std::string> snapshot(Connection& owner)
{
    // Owner and privileges are part of the text, so a changed grant counts as a change just as a
    // new object does. Functions are held as a digest of their definition; prokind = 'f' keeps
    // aggregates out, for which pg_get_functiondef raises an error. ORDER BY 1 makes two snapshots
    // comparable whatever order the catalog gives.
    std::vector<std::string> all = rowsOf(owner, R"sql(
        SELECT n.nspname || '.' || c.relname || ' ' || c.relkind::text || ' ' || c.relowner::regrole::text || ' '
               || coalesce(array_to_string(c.relacl, ','), '')
          FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast')
        UNION ALL
        SELECT p.oid::regprocedure::text || ' ' || md5(pg_get_functiondef(p.oid)) || ' '
               || coalesce(array_to_string(p.proacl, ','), '')
          FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
         WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') AND p.prokind = 'f'
        UNION ALL
        SELECT o.oid::regoperator::text || ' ' || o.oprcode::text
          FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace WHERE n.nspname = 'public'
        ORDER BY 1)sql");
    for (const std::string& table : rowsOf(owner, R"sql(
        SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE c.relkind = 'r' AND n.nspname NOT IN ('pg_catalog', 'information_schema') ORDER BY 1)sql"))
        for (const std::string& digest : rowsOf(owner, "SELECT '" + table + " ' || count(*) || ' ' || coalesce(md5(string_agg(t::text, ',' ORDER BY t::text)), '') FROM " + table + " t"))
            all.push_back(digest);
    return all;
}

/// The failure of a translated statement; empty when it runs.
std::string failureOf(Connection& connection, const QString& oracleSql)
{
    // Only a database error becomes a text to compare; another kind of exception leaves this
    // function and fails the test.
    try {
        connection.query(oracleSql, {});
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return {};
}

// Gives each test a PostgreSQL database object of its own and a session as POSTGRES, so a test may
// drop schemas and layer functions without repairing them for the next.
class LayerScriptTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp with `db` and `owner` still null; googletest then does not
        // run the test's body.
        if (std::getenv("VELKO_TEST_PG") == nullptr)
            GTEST_SKIP() << "VELKO_TEST_PG is not set: run the tests through scripts/test.sh";
        db = std::make_unique<TestDatabase>(Backend::PostgreSQL);
        owner = db->connect(QStringLiteral("POSTGRES"));
    }

    // Opens a further session on the same database, with the language as an added connection
    // parameter. The layer's complaint comes once per connection, so a test that wants to see it
    // again needs a new one.
    std::unique_ptr<Connection> connectIn(int language)
    {
        ParamList params = db->params();
        params.append(QStringLiteral("LANGUAGE"), QString::number(language));
        return Session::defaultSession().openConnection(db->driverName(), params);
    }

    // Declared before `owner`, so that the connection is destroyed before the database it is
    // connected to.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> owner;
};

TEST_F(LayerScriptTest, RunTwiceOnADatabaseInUseChangesNothingElse)
{
    // A set, its history and an object of the customer's own, besides the seed.
    owner->executeScript(R"sql(
        CREATE TABLE public."CLIENTE_PROPRIO" ("ID" integer PRIMARY KEY, "NOME" text);
        INSERT INTO public."CLIENTE_PROPRIO" VALUES (1, 'fica'), (2, 'também');
        CREATE FUNCTION public."CLIENTE_FUNCAO"(x integer) RETURNS integer LANGUAGE sql AS $$ SELECT x * 2 $$;
        UPDATE "VELKO_PEC"."PARAMETRO_ORDEM_COMPRA_GADO" SET "PROGRAMA_BONUS" = 1 - COALESCE("PROGRAMA_BONUS", 0);
        SELECT nextval('"VELKO_PEC"."SQ_PARAMETRO_ORDEM_COMPRA_GADO"');)sql");
    // A session that holds a challenge keeps it across the upgrade.
    auto demo = db->connect();
    const auto challenge = rowsOf(*demo, "SELECT length(\"ORA_ROLE_CHALLENGE\"())::text");
    // Taken after the customer's objects and the changed set are in place, so that they belong to
    // the state the script must preserve.
    const auto before = snapshot(*owner);
    // Guards the comparison below: two nearly empty snapshots would be equal without proving
    // anything.
    ASSERT_GT(before.size(), 50u);

    // The first run meets the layer the database came with, the second meets the result of the
    // first; neither may leave a difference.
    owner->executeScript(layerScript());
    owner->executeScript(layerScript());

    EXPECT_EQ(snapshot(*owner), before);
    EXPECT_EQ(rowsOf(*owner, "SELECT public.\"ORA_LAYER_VERSION\"()::text"), std::vector<std::string>{"2"});
    // The session opened before the two runs must still be able to run a translated statement.
    EXPECT_EQ(failureOf(*demo, QStringLiteral("select to_char(sysdate + 1, 'DD/MM/YYYY') from dual")), "");
}

TEST_F(LayerScriptTest, InstallsOnADatabaseWithoutTheApplicationsSchemas)
{
    // The two layer functions go as well as the schemas, so the check below passes only if the
    // script created them again.
    owner->executeScript("DROP SCHEMA \"VELKO_PEC\", \"VELKO_MAT\", \"VELKO_FIN\", \"VELKO_FIS\", \"VELKO\" CASCADE;"
                         "DROP FUNCTION public.\"ORA_TO_CHAR\"(numeric, text), public.\"ORA_LAYER_VERSION\"();");
    owner->executeScript(layerScript());
    // The mask '09' gives two digits after a blank kept for the sign, so 5 becomes ' 05'; a blank
    // and version 2 follow, which makes ' 05 2'.
    EXPECT_EQ(rowsOf(*owner, "SELECT public.\"ORA_TO_CHAR\"(5, '09') || ' ' || public.\"ORA_LAYER_VERSION\"()"),
              std::vector<std::string>{" 05 2"});
}

TEST_F(LayerScriptTest, AnOlderScriptDoesNotReplaceANewerLayer)
{
    // Version 9 stands for a layer newer than the script's 2. The script has to fail, and the 9
    // read afterwards shows that the failed run did not replace the function.
    owner->executeScript("CREATE OR REPLACE FUNCTION public.\"ORA_LAYER_VERSION\"() RETURNS integer LANGUAGE sql AS $$ SELECT 9 $$");
    EXPECT_THROW(owner->executeScript(layerScript()), EDatabaseError);
    EXPECT_EQ(rowsOf(*owner, "SELECT public.\"ORA_LAYER_VERSION\"()::text"), std::vector<std::string>{"9"});
}

TEST_F(LayerScriptTest, AConnectionSaysOnceThatTheLayerIsMissingInTheSessionsLanguage)
{
    owner->executeScript("DROP FUNCTION public.\"ORA_LAYER_VERSION\"(); DROP FUNCTION public.\"ORA_TO_CHAR\"(numeric, text)");
    const struct {
        int language;
        const char* words;
    } cases[] = {{1, "Faltam neste banco de dados PostgreSQL as funções da camada"},
                 {2, "Faltan en esta base de datos PostgreSQL las funciones de la capa"},
                 {3, "This PostgreSQL database lacks the database layer's functions"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        auto connection = connectIn(c.language);
        // Opening the connection does not fail; the first statement carries the message. This one
        // needs no layer function, so its failure can come only from the check of the layer.
        const std::string first = failureOf(*connection, QStringLiteral("select count(*) from velko_fis.empresa"));
        EXPECT_NE(first.find(c.words), std::string::npos) << first;
        EXPECT_NE(first.find("database/postgresql/layer.sql"), std::string::npos) << first;
        // Said once: statements that need nothing of the layer run afterwards.
        EXPECT_EQ(failureOf(*connection, QStringLiteral("select count(*) from velko_fis.empresa")), "");
    }
}

TEST_F(LayerScriptTest, AConnectionSaysWhichVersionItFoundAndNeeds)
{
    // Here the function exists but answers 0, so the message must name both versions instead of
    // saying that the functions are missing.
    owner->executeScript("CREATE OR REPLACE FUNCTION public.\"ORA_LAYER_VERSION\"() RETURNS integer LANGUAGE sql AS $$ SELECT 0 $$");
    auto connection = connectIn(3);
    const std::string first = failureOf(*connection, QStringLiteral("select count(*) from velko_fis.empresa"));
    EXPECT_NE(first.find("are of version 0; this program needs version 2"), std::string::npos) << first;
    EXPECT_NE(first.find("database/postgresql/layer.sql"), std::string::npos) << first;

    // After the upgrade a new connection must run its very first statement without a complaint.
    owner->executeScript(layerScript());
    EXPECT_EQ(failureOf(*connectIn(3), QStringLiteral("select count(*) from velko_fis.empresa")), "");
}

} // namespace
