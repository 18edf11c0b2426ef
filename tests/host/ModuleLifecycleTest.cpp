// The module as the host sees it: loaded with dlopen, bound with DBSync, released with LibExit.
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "Connection.h"
#include "Database.h"
#include "DatabaseError.h"
#include "ModuleLoader.h"
#include "Query.h"
#include "Session.h"
#include "SessionRows.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

/// The module's objects, found by name under the host's application.
int activeLanguage()
{
    // The search from the application object is recursive. Null means the module is not loaded or
    // has released its objects, and the caller then gets -1, which is none of the expected
    // languages.
    QObject* dataModule = qApp->findChild<QObject*>(QStringLiteral("DataModule_Library"));
    if (!dataModule)
        return -1;
    // The dispatcher's class is not visible outside the library, so its value is read as a Qt
    // property by name.
    return dataModule->findChild<QObject*>(QStringLiteral("siLangDispatcher_Main"))->property("activeLanguage").toInt();
}

// The lookup gives null once the data module is gone, so tests use it both to reach the component
// and to prove that it was removed.
Database* moduleDatabase() { return Session::defaultSession().findDatabase(QStringLiteral("Data_Base")); }

int sessionRowCount(Connection& connection, const QString& condition)
{
    // The condition is pasted into the statement as it stands, so it must be complete SQL with its
    // own quotes.
    return countOf(connection, QStringLiteral("select count(*) from velko.velko_session where ") + condition);
}

/// The names of the module's top-level windows that exist now, shown or not.
QStringList moduleWindows()
{
    QStringList names;
    // Visibility becomes part of the name, so one comparison of lists checks both which windows
    // exist and that none is shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName().startsWith(QLatin1String("F_")))
            names << window->objectName() + (window->isVisible() ? QStringLiteral(" (shown)") : QString());
    // Needed for a stable comparison, since Qt promises no order for its top-level widgets.
    names.sort();
    return names;
}

class ModuleLifecycleTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (!IsSkipped())
            host = db->connect();
    }
    std::unique_ptr<Connection> host;
};

TEST_P(ModuleLifecycleTest, DBSyncTakesOverAndDeletesTheSessionRowsKeepingOthers)
{
    // Loading alone creates the data module; the three checks below fix its state before any
    // binding: present, closed, language 1.
    ModuleLoader module(ModuleLoader::defaultLibraryPath());
    ASSERT_NE(moduleDatabase(), nullptr) << "the data module was not created at load";
    EXPECT_FALSE(moduleDatabase()->connected());
    EXPECT_EQ(activeLanguage(), 1);

    // OUTRO is written without the *BDE* prefix, so the binding must neither copy it into the
    // parameters nor delete it.
    SessionRows()
        .add(QStringLiteral("LANGUAGE"), QStringLiteral("2"))
        .add(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("3"))
        .addRaw(QStringLiteral("OUTRO"), QStringLiteral("fica"))
        .write(*host);
    module.dbSync(*host);

    // The same object and not a second connection: the module works on the host's own handle.
    EXPECT_EQ(moduleDatabase()->handle(), host.get());
    EXPECT_EQ(moduleDatabase()->params().lines(),
              (QStringList{QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=3")}));
    EXPECT_EQ(activeLanguage(), 2);
    // In LIKE only the percent sign is a wildcard here; the asterisks stand for themselves.
    EXPECT_EQ(sessionRowCount(*host, QStringLiteral("name like '*BDE*%'")), 0);
    EXPECT_EQ(sessionRowCount(*host, QStringLiteral("name = 'OUTRO'")), 1);

    module.libExit();
    EXPECT_EQ(moduleDatabase(), nullptr) << "LibExit left the data module";
}

// One set of session rows and what a binding must make of it. Rows are written in the order given,
// which matters for duplicate names.
struct SessionCase {
    const char* name;
    std::vector<std::pair<QString, QString>> rows; // raw row name, value
    QStringList expectedLines;
    int expectedLanguage;
};

class SessionTextTest : public ModuleLifecycleTest {};

TEST_P(SessionTextTest, EdgeCasesOfTheSessionRows)
{
    // The prefix is removed wherever it occurs, not just at the start: *BDE*A*BDE*B becomes AB.
    // Rows turn into text lines, so the value um, line break, dois yields NOTA=um and a separate
    // line dois. With LANGUAGE=3 before LANGUAGE=2 the first line decides, giving 3.
    const SessionCase cases[] = {
        {"no rows: empty list, language 1", {}, {}, 1},
        {"language 2 is Spanish", {{"*BDE*LANGUAGE", "2"}}, {"LANGUAGE=2"}, 2},
        {"a language that is not an integer is 1", {{"*BDE*LANGUAGE", "x"}}, {"LANGUAGE=x"}, 1},
        {"an empty language is 1", {{"*BDE*LANGUAGE", ""}}, {"LANGUAGE="}, 1},
        {"the lower order decides a duplicate name; both lines kept",
         {{"*BDE*LANGUAGE", "3"}, {"*BDE*LANGUAGE", "2"}}, {"LANGUAGE=3", "LANGUAGE=2"}, 3},
        {"the prefix twice is removed twice", {{"*BDE*A*BDE*B", "v"}}, {"AB=v"}, 1},
        {"a name of only the prefix gives an empty name", {{"*BDE*", "v"}}, {"=v"}, 1},
        {"a value with a line break becomes two lines", {{"*BDE*NOTA", "um\ndois"}}, {"NOTA=um", "dois"}, 1},
    };
    // One load for every case: each DBSync repeats the whole binding.
    ModuleLoader module(ModuleLoader::defaultLibraryPath());
    for (const SessionCase& c : cases) {
        SessionRows rows;
        for (const auto& [name, value] : c.rows)
            rows.addRaw(name, value);
        rows.write(*host);
        // Each binding must replace the parameters of the one before, not append to them. It also
        // deletes the prefixed rows it read, so no case sees its predecessor's.
        module.dbSync(*host);
        EXPECT_EQ(moduleDatabase()->params().lines(), c.expectedLines) << c.name;
        EXPECT_EQ(activeLanguage(), c.expectedLanguage) << c.name;
    }
    module.libExit();
}

TEST_P(ModuleLifecycleTest, ASecondDBSyncClosesOpenDatasetsAndTheWholeLifecycleRunsTwice)
{
    // The second round loads the library again in the same process, so anything the first failed
    // to release would disturb it.
    for (int round = 1; round <= 2; ++round) {
        ModuleLoader module(ModuleLoader::defaultLibraryPath());
        module.dbSync(*host);
        // The query finds its database by name in the default session, so it runs through the
        // module's component, not directly on the host's connection.
        Query open(QStringLiteral("Data_Base"));
        open.setSqlText(QStringLiteral("select codigo_empresa from velko_fis.empresa"));
        open.open();
        // Without this the later check that the query is closed could pass for a query that never
        // opened.
        ASSERT_TRUE(open.active());

        // Even the same connection handed over again closes what was open on the component.
        module.dbSync(*host);

        EXPECT_FALSE(open.active()) << "round " << round;
        EXPECT_EQ(moduleDatabase()->handle(), host.get());
        module.libExit();
    }
    // The host's connection outlived both loads.
    EXPECT_NO_THROW(host->query(QStringLiteral("select 1 from dual"), {}));
}

// Needs no database, since these windows depend on loading alone; hence a plain TEST in a suite of
// its own.
TEST(ModuleLifecycle, TheModuleWideDialogsLiveFromLoadAndOnlyTheMultiSelectOutlivesLibExit)
{
    {
        // The inner block ends this object's life, and with it the load, before the last
        // comparison is made.
        ModuleLoader module(ModuleLoader::defaultLibraryPath());
        EXPECT_EQ(moduleWindows(), (QStringList{"F_Erro", "F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                                "F_PesquisaGlobal5Report"}));
        module.libExit();
        EXPECT_EQ(moduleWindows(), QStringList{"F_PesquisaGlobal5Report"});
    }
    EXPECT_EQ(moduleWindows(), QStringList{}) << "the unload destroys what is left";
}

TEST_P(ModuleLifecycleTest, ARefusedHandleLeavesTheComponentClosed)
{
    ModuleLoader module(ModuleLoader::defaultLibraryPath());
    // The connection is opened in this session while the module's component belongs to the default
    // one, and that mismatch is what the binding must refuse.
    Session other(QStringLiteral("Other"));
    auto foreign = db->connect(QStringLiteral("DEMO"), other);
    EXPECT_THROW(module.dbSync(*foreign), EDatabaseError);
    // The component still exists after the refusal and is merely closed, so LibExit below has its
    // usual work to do.
    EXPECT_FALSE(moduleDatabase()->connected());
    module.libExit();
}

VELKO_DATABASE_TEST_SUITE(ModuleLifecycleTest);
// A derived fixture does not inherit the instantiation of its base, so it needs its own line.
VELKO_DATABASE_TEST_SUITE(SessionTextTest);

} // namespace
