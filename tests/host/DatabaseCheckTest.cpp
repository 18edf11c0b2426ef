// --check: on a complete database every item is there; on a database missing one piece the
// check names that piece, and only what follows from it, with what to do.
#include <gtest/gtest.h>

#include <QStringList>

#include "Connection.h"
#include "DatabaseCheck.h"
#include "ReferenceDatabase.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

// Runs the database check against complete and deliberately damaged test databases and compares
// the lines it prints for missing items. The fixture opens a new connection for each run, returns
// only the failed lines and keeps the full item list for tests that also look at what is present.
// Tests on this fixture run per backend and damage the database, when they need to, before asking
// for the missing lines. A second, PostgreSQL-only suite is driven by a table in which each entry
// pairs one damaging statement with the exact number and order of lines it must cause.
class DatabaseCheckTest : public DatabaseTest {
protected:
    /// The check's items that are missing, as the host prints them.
    QStringList missing()
    {
        // Connecting here, and not in the set-up, lets the run see whatever the test changed
        // before the call: a dropped object or another role password in the environment.
        auto demo = db->connect();
        QStringList lines;
        // Each run replaces the list of the run before. Present items are stored too, because the
        // returned lines hold failures only.
        items = DatabaseCheck(*demo, ReferenceDatabase::defaultScriptsDir()).run();
        for (const auto& item : items)
            if (!item.ok)
                lines << DatabaseCheck::format(item);
        return lines;
    }

    /// Changes the database as its owner (PostgreSQL) or as the file's user (SQLite).
    void breakWith(const char* statement) { db->connect(GetParam() == Backend::PostgreSQL ? QStringLiteral("POSTGRES") : QStringLiteral("DEMO"))->executeScript(statement); }

    // Empty until missing() has run, so a test must call that first and read this afterwards.
    std::vector<DatabaseCheck::Item> items;
};

TEST_P(DatabaseCheckTest, ACompleteDatabaseLacksNothing)
{
    // This call also fills items for the loop below; without it the searches that follow would
    // look through an empty text.
    EXPECT_EQ(missing(), QStringList());
    QStringList whats;
    for (const auto& item : items)
        whats << item.what;
    // One joined text lets each expectation be a plain substring search that does not depend on
    // the item's position; the line break keeps neighbouring items from running together.
    const QString all = whats.join('\n');
    for (const char* expected : {"table VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO", "sequence VELKO_PEC.SQ_HISTORICO_PARAMETRO_OC",
                                 "view VELKO.PERMISSAO_EMPRESA_CONJUNTO", "companies the user may see: 4",
                                 "rights of the user (VELKO.USUARIO_PERMISSAO): insert, update, delete"})
        EXPECT_TRUE(all.contains(QLatin1String(expected))) << expected;
    // The remaining names are expected on PostgreSQL only: the ORA_ layer, schemas, package
    // functions and granted rights.
    if (GetParam() != Backend::PostgreSQL)
        return;
    for (const char* expected : {"layer function public.\"ORA_TO_CHAR\"(numeric, text)", "layer operator public.+(timestamp, numeric)",
                                 "layer version", "schema VELKO_PEC", "function VELKO.PKG_VELKO.GET_EMPRESA()",
                                 "rights SELECT on \"VELKO\".\"PERMISSAO_EMPRESA_CONJUNTO\""})
        EXPECT_TRUE(all.contains(QLatin1String(expected))) << expected;
}

// One way to damage a PostgreSQL database and its consequences. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores and must be unique in the
// table.
struct MissingPiece {
    const char* name;
    const char* statement;
    std::vector<const char*> reported; ///< one missing item each, in order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MissingPiece. Without it a failure would print the parameter as raw bytes.
void PrintTo(const MissingPiece& piece, std::ostream* out) { *out << piece.name; }

// The parameter is the damage and not a backend, so this suite cannot build on DatabaseTest; its
// test creates the database and decides about skipping by itself.
class MissingPieceTest : public testing::TestWithParam<MissingPiece> {};

TEST_P(MissingPieceTest, IsNamedWithWhatToDo)
{
    // Must come before the TestDatabase is constructed, since that line asks for a PostgreSQL
    // database. GTEST_SKIP returns from the test body.
    if (std::getenv("VELKO_TEST_PG") == nullptr)
        GTEST_SKIP() << "VELKO_TEST_PG is not set: run the tests through scripts/test.sh";
    TestDatabase db(Backend::PostgreSQL);
    // The damage is done as POSTGRES, while the check below runs on a separate default connection,
    // so revoked rights show as that user meets them. This temporary connection is gone at the end
    // of the statement.
    db.connect(QStringLiteral("POSTGRES"))->executeScript(GetParam().statement);
    auto demo = db.connect();
    QStringList lines;
    for (const auto& item : DatabaseCheck(*demo, ReferenceDatabase::defaultScriptsDir()).run())
        if (!item.ok)
            lines << DatabaseCheck::format(item);
    // The equal count proves that nothing beyond the expected items is reported, and as an ASSERT
    // it keeps the index below within both lists.
    ASSERT_EQ(lines.size(), int(GetParam().reported.size())) << lines.join('\n').toStdString();
    // Line i is compared with entry i, so the order counts. An entry may be just a part of its
    // line, which is why several of them stop before the advice ends.
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].contains(QString::fromUtf8(GetParam().reported[i]))) << lines[i].toStdString();
}

// Most entries cause one line. RightsView causes two: once SELECT on the view is revoked, the
// user's companies and rights cannot be read either, and the check reports both. LayerVersion
// replaces a function instead of dropping it: the function still exists but answers 0 where 2 is
// needed, so the version itself must be compared. The rights are revoked from PUBLIC because that
// is where they were granted.
INSTANTIATE_TEST_SUITE_P(
    PostgreSQL, MissingPieceTest,
    testing::Values(
        MissingPiece{"LayerFunction", R"(DROP FUNCTION public."ORA_SUBSTR"(text, numeric))",
                     {"missing  layer function public.\"ORA_SUBSTR\"(text, numeric): run database/postgresql/layer.sql"}},
        MissingPiece{"LayerOperator", R"(DROP OPERATOR public.-(timestamp, numeric))",
                     {"missing  layer operator public.-(timestamp, numeric): run database/postgresql/layer.sql"}},
        MissingPiece{"LayerVersion",
                     R"(CREATE OR REPLACE FUNCTION public."ORA_LAYER_VERSION"() RETURNS integer LANGUAGE sql AS $$ SELECT 0 $$)",
                     {"missing  layer version (public.\"ORA_LAYER_VERSION\"()): As funções da camada de banco de dados (ORA_*) "
                      "deste banco de dados PostgreSQL são da versão 0; este programa precisa da versão 2. O administrador deve "
                      "executar o database/postgresql/layer.sql"}},
        MissingPiece{"PackageFunction", R"(DROP FUNCTION "VELKO"."SET_NLS_PARAMETERS"())",
                     {"missing  function VELKO.SET_NLS_PARAMETERS()"}},
        MissingPiece{"RightsView", R"(REVOKE SELECT ON "VELKO"."PERMISSAO_EMPRESA_CONJUNTO" FROM PUBLIC)",
                     {"missing  rights SELECT on \"VELKO\".\"PERMISSAO_EMPRESA_CONJUNTO\": GRANT SELECT ON \"VELKO\".\"PERMISSAO_EMPRESA_CONJUNTO\"",
                      "missing  the user's companies and rights"}},
        MissingPiece{"Grant", R"(REVOKE INSERT ON "VELKO_PEC"."HISTORICO_PARAMETRO_OC" FROM PUBLIC)",
                     {"missing  rights SELECT, INSERT on \"VELKO_PEC\".\"HISTORICO_PARAMETRO_OC\""}},
        MissingPiece{"SequenceGrant", R"(REVOKE USAGE ON SEQUENCE "VELKO_PEC"."SQ_PARAMETRO_FORMA_PAGAMENTO" FROM PUBLIC)",
                     {"missing  rights USAGE, SELECT on \"VELKO_PEC\".\"SQ_PARAMETRO_FORMA_PAGAMENTO\": GRANT USAGE, SELECT ON SEQUENCE"}},
        MissingPiece{"SchemaUsage", R"(REVOKE USAGE ON SCHEMA "VELKO_MAT" FROM PUBLIC)",
                     {"missing  rights USAGE on \"VELKO_MAT\": GRANT USAGE ON SCHEMA \"VELKO_MAT\""}},
        MissingPiece{"Companies", R"(DELETE FROM "VELKO"."USUARIO_EMPRESA" WHERE "USUARIO" = 'DEMO')",
                     {"missing  companies the user may see: 0: add the user's companies to VELKO.USUARIO_EMPRESA"}}),
    [](const testing::TestParamInfo<MissingPiece>& info) { return std::string(info.param.name); });

TEST_P(DatabaseCheckTest, AMissingColumnSequenceOrCompanyIsNamed)
{
    // Each case does the same damage in both dialects and expects the same line. On SQLite the
    // schema is part of the table's name, inside one pair of quotes, and a sequence is a row of
    // ORA_SEQUENCES, so dropping one means deleting that row.
    const struct {
        const char* pg;
        const char* sqlite;
        const char* reported;
    } cases[] = {
        {R"(ALTER TABLE "VELKO_PEC"."PARAMETRO_FORMA_PAGAMENTO" DROP COLUMN "PORCENTAGEM")",
         R"(ALTER TABLE "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO" DROP COLUMN PORCENTAGEM)",
         "missing  table VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO: lacks the column(s) PORCENTAGEM"},
        {R"(DROP SEQUENCE "VELKO_PEC"."SQ_PARAMETRO_FORMA_PAGAMENTO")",
         R"(DELETE FROM "ORA_SEQUENCES" WHERE NAME = 'VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO')",
         "missing  sequence VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        // A new database per case keeps the damage from adding up; otherwise the second case would
        // still lack the column and report two lines instead of one.
        db = std::make_unique<TestDatabase>(GetParam());
        breakWith(GetParam() == Backend::PostgreSQL ? c.pg : c.sqlite);
        const QStringList lines = missing();
        // Guards lines[0] below. A failure here ends the whole test, so the later cases do not
        // run.
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QLatin1String(c.reported))) << lines[0].toStdString();
    }
}

TEST_P(DatabaseCheckTest, AWrongRolePasswordIsNamed)
{
    // Has to be set before missing(), which opens the connection on which the role is enabled.
    qputenv("VELKO_ROLE_PASSWORD", "OUTRASENHA1");
    const QStringList lines = missing();
    // Cleared before the first assertion, because a failing ASSERT returns at once and would leave
    // the wrong password to the tests that follow in this process.
    qunsetenv("VELKO_ROLE_PASSWORD");
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("missing  role VELKO_USER enabled with VELKO_ROLE_PASSWORD: ")))
        << lines[0].toStdString();
    // ORA-01979 is Oracle's error for a missing or invalid role password; both backends have to
    // report it under that number.
    EXPECT_TRUE(lines[0].contains(QLatin1String("ORA-01979"))) << lines[0].toStdString();
}

VELKO_DATABASE_TEST_SUITE(DatabaseCheckTest);

} // namespace
