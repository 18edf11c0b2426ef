// The data module's own connection: role, language settings and current company.
#include <gtest/gtest.h>

#include "DatabaseError.h"
#include "Query.h"
#include "TDataModule_Library.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

// Points the data module's Database1 at the fixture's test database and lets a query on the alias
// Data_Base open the connection, so no test calls a connect method on the module. The company the
// session then reports shows whether the after-connect statement ran and with which value. The
// role password travels through an environment variable, which has to hold its value before the
// query opens.
constexpr char testRolePassword[] = "TESTROLEPASSWORD0123456789ABC";

class DataModuleTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        qputenv("VELKO_ROLE_PASSWORD", testRolePassword);
    }
    void TearDown() override { qunsetenv("VELKO_ROLE_PASSWORD"); }

    /// Opens Database1's own connection with `params` plus the test database's, and reads the company.
    int companyAfterConnect(TDataModule_Library& module, const QStringList& extra)
    {
        ParamList params = db->params();
        params.append(QStringLiteral("DRIVER"), db->driverName());
        // Each line is cut at its first '=', so a value may contain further ones. "DEFAULT
        // COMPANY=" still adds the parameter, with an empty value, which makes it a different case
        // from the missing parameter.
        for (const QString& line : extra)
            params.append(line.section('=', 0, 0), line.section('=', 1));
        module.Database1.setParams(params);
        Query q(QStringLiteral("Data_Base"));
        q.setSqlText(QStringLiteral("select VELKO.PKG_VELKO.Get_Empresa EMPRESA from dual"));
        q.open();
        return int(q.fieldByName(QStringLiteral("EMPRESA")).asInteger());
    }
};

TEST_P(DataModuleTest, OwnConnectionSetsTheDefaultCompanyOrOne)
{
    const struct {
        QStringList params;
        int company;
        const char* why;
    } cases[] = {
        {{QStringLiteral("DEFAULT COMPANY=3")}, 3, "the parameter decides"},
        {{}, 1, "missing: 1"},
        {{QStringLiteral("DEFAULT COMPANY=abc")}, 1, "not a number: 1"},
        {{QStringLiteral("DEFAULT COMPANY=")}, 1, "empty: 1"},
    };
    for (const auto& c : cases) {
        TDataModule_Library module;
        EXPECT_EQ(companyAfterConnect(module, c.params), c.company) << c.why;
    }
}

TEST_P(DataModuleTest, AWrongRolePasswordStopsTheConnectionWithoutShowingIt)
{
    // Replaces the value SetUp stored; it must happen before companyAfterConnect, whose query
    // triggers the connection.
    qputenv("VELKO_ROLE_PASSWORD", "WRONGPASSWORD123");
    TDataModule_Library module;
    try {
        companyAfterConnect(module, {});
        FAIL() << "connected with a wrong role password";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).find("WRONGPASSWORD123"), std::string::npos);
    }
    EXPECT_FALSE(module.Database1.connected());
}

TEST_P(DataModuleTest, AnAdoptedHandleRunsNoAfterConnectStatement)
{
    // The host connection is declared before the module, so it is destroyed after the component
    // that holds its raw pointer.
    auto host = db->connect();
    TDataModule_Library module;
    module.Database1.setHandle(host.get());
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select VELKO.PKG_VELKO.Get_Empresa EMPRESA from dual"));
    q.open();
    // Null tells the two paths apart: a connection the module opens itself reports 1 even without
    // DEFAULT COMPANY.
    EXPECT_TRUE(q.fieldByName(QStringLiteral("EMPRESA")).isNull()) << "SET_EMPRESA ran on the host's connection";
}

TEST_P(DataModuleTest, CreateAndPrepareDatabaseCopiesTheParametersAndConnectsOnItsOwn)
{
    TDataModule_Library module;
    ParamList params = db->params();
    params.append(QStringLiteral("DRIVER"), db->driverName());
    params.append(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("5"));
    module.Database1.setParams(params);
    auto local = module.CreateAndPrepareDatabase(QStringLiteral("Local_Base"));
    EXPECT_FALSE(local->connected());
    EXPECT_EQ(local->params().lines(), params.lines());
    // The alias was registered as Local_Base; finding it in lower case shows that case does not
    // matter. Opening this query connects the new component.
    Query q(QStringLiteral("local_base"));
    q.setSqlText(QStringLiteral("select VELKO.PKG_VELKO.Get_Empresa EMPRESA from dual"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("EMPRESA")).asInteger(), 5);
    EXPECT_FALSE(module.Database1.connected()) << "the statements ran on the new component's connection";
}

VELKO_DATABASE_TEST_SUITE(DataModuleTest);

} // namespace
