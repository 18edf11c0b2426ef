// The database component: aliases, adopted handles, own connections, parameters, transactions.
#include <gtest/gtest.h>

#include "Connection.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Query.h"
#include "Session.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

// Exercises a Database that is reached by its alias through the default session. Each test gives
// the fixture's `database` either a connection of the test's own through setHandle, or parameters
// with which it opens one itself. Queries name only the alias, so they depend on whatever
// connection the component holds at that moment. SetUp installs an afterConnect handler that
// counts its runs, which tells an adopted handle from a connection the component opened.
class DatabaseComponentTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped())
            return;
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setDriverName(db->driverName());
        database.afterConnect = [this](Database&) { ++afterConnectRuns; };
    }

    // Goes through a Query on the alias and not through a connection, so calling it on a component
    // that is not yet connected also makes it connect.
    int countOf(const QString& alias, const QString& sql)
    {
        Query q(alias);
        q.setSqlText(sql);
        q.open();
        return q.field(0).asInteger();
    }

    Database database;
    int afterConnectRuns = 0;
};

// Every spelling differs in case from the registered Data_Base. Addresses are compared, so the
// lookup has to give this very object.
TEST_P(DatabaseComponentTest, AliasIsFoundWithoutRegardToCase)
{
    auto host = db->connect();
    database.setHandle(host.get());
    for (const QString& alias : {QStringLiteral("data_base"), QStringLiteral("DATA_BASE"), QStringLiteral("Data_base")})
        EXPECT_EQ(&Session::defaultSession().database(alias), &database) << alias.toStdString();
}

// The counter is checked twice because a first query is what makes an unconnected component
// connect; with an adopted handle it must not run the handler either.
TEST_P(DatabaseComponentTest, AdoptingAHandleOpensNothingAndRunsNoAfterConnect)
{
    auto host = db->connect();
    database.setHandle(host.get());
    EXPECT_TRUE(database.connected());
    EXPECT_EQ(database.handle(), host.get());
    EXPECT_EQ(afterConnectRuns, 0);
    EXPECT_GT(countOf(QStringLiteral("data_base"), QStringLiteral("select count(*) from velko_fis.empresa")), 0);
    EXPECT_EQ(afterConnectRuns, 0);
}

// An adopted handle is only borrowed. Dropping it closes the query that was open on it, but the
// connection itself stays open for its owner, as the last query on `host` shows.
TEST_P(DatabaseComponentTest, DroppingTheHandleClosesDatasetsAndLeavesTheHostConnectionUsable)
{
    auto host = db->connect();
    database.setHandle(host.get());
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select codigo_empresa from velko_fis.empresa"));
    q.open();

    database.setHandle(nullptr);

    EXPECT_FALSE(q.active());
    EXPECT_FALSE(database.connected());
    auto rows = host->query(QStringLiteral("select count(*) N from velko_fis.empresa"), {});
    std::vector<Value> row;
    EXPECT_TRUE(rows->fetch(row));
}

TEST_P(DatabaseComponentTest, RefusesAHandleOfAnotherSession)
{
    // Declared before `foreign`, so the session is destroyed after the connection that belongs to
    // it.
    Session other(QStringLiteral("Other"));
    auto foreign = db->connect(QStringLiteral("DEMO"), other);
    try {
        database.setHandle(foreign.get());
        FAIL() << "a handle of another session was adopted";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    // The refusal must come before the handle is taken over, so the component is still
    // unconnected.
    EXPECT_FALSE(database.connected());
}

// The same parameters are refused while a handle is held and accepted once it is dropped, so it is
// the open state that counts and not the value.
TEST_P(DatabaseComponentTest, RefusesParameterChangesWhileConnected)
{
    auto host = db->connect();
    database.setHandle(host.get());
    try {
        database.setParams(ParamList(QStringList{QStringLiteral("LANGUAGE=2")}));
        FAIL() << "parameters changed on an open database";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Cannot perform this operation on an open database");
    }
    database.setHandle(nullptr);
    database.setParams(ParamList(QStringList{QStringLiteral("LANGUAGE=2")}));
    // Set as LANGUAGE and read as language: parameter names are found without regard to case.
    EXPECT_EQ(database.params().value(QStringLiteral("language")), QStringLiteral("2"));
}

// With no handle set, opening the query is what triggers the connection, so the parameters have to
// be in place before it.
TEST_P(DatabaseComponentTest, OpensItsOwnConnectionWhenAQueryNeedsOneAndRunsAfterConnect)
{
    database.setParams(db->params());
    EXPECT_GT(countOf(QStringLiteral("Data_Base"), QStringLiteral("select count(*) from velko_fis.empresa")), 0);
    EXPECT_TRUE(database.connected());
    EXPECT_EQ(afterConnectRuns, 1);
}

// Starts are not counted or nested: after two of them a single commit ends the transaction.
TEST_P(DatabaseComponentTest, ASecondStartJoinsTheTransactionAndOneCommitEndsIt)
{
    auto host = db->connect();
    database.setHandle(host.get());
    database.startTransaction();
    database.startTransaction();
    Query insert(QStringLiteral("Data_Base"));
    insert.setSqlText(QStringLiteral("insert into velko_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
                                     "values (990, 'JUNTA', 1)"));
    insert.execSql();
    database.commit();
    EXPECT_FALSE(database.inTransaction());

    // Reading through another connection proves that the commit reached the database and did not
    // just change the component's state.
    auto other = db->connect();
    auto rows = other->query(QStringLiteral("select descricao from velko_mat.forma_pagamento where codigo_forma_pagamento = 990"), {});
    std::vector<Value> row;
    ASSERT_TRUE(rows->fetch(row)) << "the joined transaction was not committed";
}

// One transaction spans both schemas. The inserts go straight to `host`, yet the component's
// rollback undoes them because it started the transaction on that same connection. The counts are
// taken before the start, so rows already in the tables do not matter.
TEST_P(DatabaseComponentTest, RollbackUndoesWritesInEverySchema)
{
    auto host = db->connect();
    database.setHandle(host.get());
    const int companies = countOf(QStringLiteral("Data_Base"), QStringLiteral("select count(*) from velko_fis.empresa"));
    const int forms = countOf(QStringLiteral("Data_Base"), QStringLiteral("select count(*) from velko_mat.forma_pagamento"));
    database.startTransaction();
    host->execute(QStringLiteral("insert into velko_fis.empresa (codigo_empresa, razao_social) values (77, 'X')"), {});
    host->execute(QStringLiteral("insert into velko_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) values (77, 'X', 1)"), {});
    database.rollback();
    EXPECT_EQ(countOf(QStringLiteral("Data_Base"), QStringLiteral("select count(*) from velko_fis.empresa")), companies);
    EXPECT_EQ(countOf(QStringLiteral("Data_Base"), QStringLiteral("select count(*) from velko_mat.forma_pagamento")), forms);
}

VELKO_DATABASE_TEST_SUITE(DatabaseComponentTest);

} // namespace
