// The parameters screen as the host opens it: through the loaded library's Ex_F_Parametro.
// The module's classes stay inside the library, so its windows are found by object name.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>

#include "Connection.h"
#include "ModalScript.h"
#include "ModuleLoader.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

// Operates the parameters window of the loaded library as a user would, finding windows and
// buttons by object name and clicking them. The fixture connects, sets company 5, loads the module
// and binds it to that connection, in this order, and releases the module before the connection
// goes. Steps for modal windows are queued in the script before the call that opens them, because
// a modal call returns only after its window has closed. Results are read both from the grid on
// screen and from the database.
QList<QWidget*> openListWindows()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("F_Parametro") && window->isVisible())
            windows << window;
    return windows;
}

int listedRows(QWidget* listWindow)
{
    // The grid's own class is hidden in the library, so the lookup goes through its Qt base class;
    // the row count is what the window has loaded, not what is stored.
    return listWindow->findChild<QAbstractItemView*>(QStringLiteral("DBGrid1"))->model()->rowCount();
}

void press(QWidget* window, const QString& button)
{
    auto* target = window->findChild<QAbstractButton*>(button);
    // A failing ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(target, nullptr) << button.toStdString();
    window->activateWindow();
    QTest::mouseClick(target, Qt::LeftButton);
}

class LoadedScreenTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before db is used.
        if (IsSkipped())
            return;
        host = db->connect();
        // The host sets up the current company before it hands its connection over.
        host->execute(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(5); END;"), {});
        module = std::make_unique<ModuleLoader>(ModuleLoader::defaultLibraryPath());
        module->dbSync(*host);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when no module was loaded. LibExit must come
        // before the reset, while the library is still there to be called.
        if (module)
            module->libExit();
        module.reset();
    }

    int storedSets(int company)
    {
        return countOf(*host, QStringLiteral("select count(*) from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                                             "where CODIGO_EMPRESA = %1")
                                  .arg(company));
    }

    // Declared before the module so that it is destroyed after it: the module works on this
    // connection.
    std::unique_ptr<Connection> host;
    std::unique_ptr<ModuleLoader> module;
    ModalScript script;
};

TEST_P(LoadedScreenTest, TwoNonModalCallsOpenTwoListsAndTheDetailRefreshesTheListThatOpenedIt)
{
    module->exFParametro(false);
    // Taken between the two calls because this is the only moment when the first window can be
    // told from the second.
    const QList<QWidget*> afterFirstCall = openListWindows();
    module->exFParametro(false);
    const QList<QWidget*> lists = openListWindows();
    ASSERT_EQ(afterFirstCall.size(), 1);
    ASSERT_EQ(lists.size(), 2) << "each call returns at once and leaves its window open";
    QWidget* first = afterFirstCall[0];
    // The order of topLevelWidgets says nothing about which window is older, so the second is
    // whichever is not the first.
    QWidget* second = lists[0] == first ? lists[1] : lists[0];
    const int before = listedRows(first);

    // A new set from the first window, while F_Parametro designates the second.
    script.then([](QWidget* detalhe) { press(detalhe, QStringLiteral("B_Grava")); });
    // The step for the detail window has to be queued before this click, which is what opens it.
    press(first, QStringLiteral("B_Novo"));

    EXPECT_EQ(storedSets(5), 1);
    EXPECT_EQ(listedRows(first), before + 1) << "the window the set was made in shows it";
    EXPECT_EQ(listedRows(second), before) << "the other window re-reads only when asked";
}

TEST_P(LoadedScreenTest, AModalCallReturnsWhenTheUserClosesTheWindowAndDestroysIt)
{
    script.then([](QWidget* lista) {
        EXPECT_EQ(lista->objectName(), QStringLiteral("F_Parametro"));
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Parâmetros para Ordem de Compra"));
        press(lista, QStringLiteral("B_Sair"));
    });
    // Blocks until the queued step has pressed B_Sair; without that step the call would not
    // return.
    module->exFParametro(true);

    // Shows that the step really ran; otherwise its expectations could be skipped unnoticed.
    EXPECT_TRUE(script.finished());
    // Hidden windows count here, unlike in openListWindows, so a window merely closed but not
    // destroyed fails the test.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), QStringLiteral("F_Parametro")) << "the modal window outlived the call";
}

TEST_P(LoadedScreenTest, AServerClockFourHoursAheadShowsTheWarningInsteadOfTheWindow)
{
    if (GetParam() == Backend::SQLite)
        GTEST_SKIP() << "SQLite's clock is the process's own";
    // The server's session clock runs in a zone four hours ahead of this process's.
    const QByteArray zone = qgetenv("TZ");
    // Restores the zone even when an ASSERT returns early. A null value means TZ was not set at
    // all, which differs from an empty one, and tzset makes the C library read the variable again.
    const auto restoreZone = qScopeGuard([zone] {
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
    });
    qputenv("TZ", "UTC");
    tzset();
    // The Etc zones have inverted signs: GMT-4 is four hours ahead of UTC. At 12:00 here the
    // server says 16:00, beyond the three hours the clock guard accepts.
    host->executeScript("SET TIME ZONE 'Etc/GMT-4'");

    // Queued first, since the message box appears inside the modal call and would wait for an
    // answer.
    script.answer(QStringLiteral("mbOK"));
    module->exFParametro(true);

    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    EXPECT_EQ(script.messages[0].icon, QMessageBox::Warning);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), QStringLiteral("F_Parametro")) << "the window was kept";
}

VELKO_DATABASE_TEST_SUITE(LoadedScreenTest);

} // namespace
