// The demo host: opens (or creates) the reference database through the layer, then drives
// the module as the ERP does: session rows, DBSync, Ex_F_Parametro, LibExit. By default the
// screen opens modally and the host returns when the user closes it.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <exception>

#include "Connection.h"
#include "DemoDatabase.h"
#include "ModuleLoader.h"
#include "ScreenshotTaker.h"
#include "SessionRows.h"

namespace {

DemoDatabase chooseDatabase(const QCommandLineParser& options)
{
    if (options.isSet(QStringLiteral("pg")))
        return DemoDatabase::postgres(options.value(QStringLiteral("pg")));
    return DemoDatabase::sqlite(options.value(QStringLiteral("db")), QStringLiteral(VELKO_SQLITE_EXTENSION));
}

SessionRows sessionRows(const DemoDatabase& database, const QCommandLineParser& options)
{
    SessionRows rows;
    rows.add(QStringLiteral("LANGUAGE"), options.value(QStringLiteral("language")));
    rows.add(QStringLiteral("DEFAULT COMPANY"), options.value(QStringLiteral("company")));
    rows.add(QStringLiteral("DRIVER"), database.driverName());
    const platform::db::ParamList params = database.params(options.value(QStringLiteral("user")));
    for (const QString& line : params.lines()) {
        const int eq = line.indexOf('=');
        rows.add(line.left(eq), line.mid(eq + 1));
    }
    return rows;
}

bool anyVisibleWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
}

int runModule(QApplication& app, const DemoDatabase& database, platform::db::Connection& connection,
              const QCommandLineParser& options)
{
    ModuleLoader module(ModuleLoader::defaultLibraryPath());
    sessionRows(database, options).write(connection);
    module.dbSync(connection);
    int result = 0;
    if (options.isSet(QStringLiteral("screenshot"))) {
        module.exFParametro(false);
        ScreenshotTaker taker(options.value(QStringLiteral("screenshot")));
        app.exec();
        result = taker.succeeded() ? 0 : 1;
    } else if (options.isSet(QStringLiteral("non-modal"))) {
        module.exFParametro(false);
        // The loop ends when the last window closes: none open, nothing to wait for.
        if (anyVisibleWindow())
            app.exec();
    } else {
        module.exFParametro(true);
    }
    module.libExit();
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Demo host of the purchase-order parameters module"));
    options.addHelpOption();
    options.addOptions({
        {QStringLiteral("db"), QStringLiteral("SQLite database file (created when missing)."), QStringLiteral("file"),
         QDir::current().filePath(QStringLiteral("demo.sqlite"))},
        {QStringLiteral("pg"), QStringLiteral("Use the PostgreSQL database of this conninfo instead."), QStringLiteral("conninfo")},
        {QStringLiteral("user"), QStringLiteral("Database user of the session."), QStringLiteral("name"), QStringLiteral("DEMO")},
        {QStringLiteral("company"), QStringLiteral("Current company of the session."), QStringLiteral("code"), QStringLiteral("1")},
        {QStringLiteral("language"), QStringLiteral("Interface language: 1 Portuguese, 2 Spanish, 3 English."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("non-modal"), QStringLiteral("Open the window without waiting (the host's loop runs it).")},
        {QStringLiteral("screenshot"),
         QStringLiteral("Save PNGs of the list window and of each page of the first set's detail window and of its history into this folder, then exit."),
         QStringLiteral("dir")},
        {QStringLiteral("recreate"), QStringLiteral("Create the reference database anew.")},
    });
    options.process(app);

    try {
        const DemoDatabase database = chooseDatabase(options);
        auto connection = database.open(options.value(QStringLiteral("user")), options.isSet(QStringLiteral("recreate")));
        const double company = options.value(QStringLiteral("company")).toDouble();
        database.prepareSession(*connection, company);
        // A new server session after a lost connection gets the same preparation.
        connection->afterReconnect = [database, company](platform::db::Connection& c) { database.prepareSession(c, company); };
        return runModule(app, database, *connection, options);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "velko-host: " << e.what() << '\n';
        return 1;
    }
}
