// The demo host: opens (or creates) the reference database through the layer, then drives
// the module as the ERP does: session rows, DBSync, Ex_F_Parametro, LibExit. By default the
// screen opens modally and the host returns when the user closes it. --check and --help run
// without a window, --screenshot off screen.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <initializer_list>

#include "Connection.h"
#include "DatabaseCheck.h"
#include "DemoDatabase.h"
#include "ModuleLoader.h"
#include "ProgramFiles.h"
#include "ReferenceDatabase.h"
#include "ScreenshotTaker.h"
#include "SessionRows.h"

namespace {

// The status of a run that needs a display where there is none.
constexpr int noDisplayStatus = 2;

// Picks the database from the command line; nothing is opened yet.
DemoDatabase chooseDatabase(const QCommandLineParser& options)
{
    // --pg is tested first and so wins over --db, which has a default value and could not tell
    // whether the user gave it.
    if (options.isSet(QStringLiteral("pg")))
        return DemoDatabase::postgres(options.value(QStringLiteral("pg")));
    return DemoDatabase::sqlite(options.value(QStringLiteral("db")),
                                ProgramFiles::find(QStringLiteral(VELKO_SQLITE_EXTENSION_FILE_NAME),
                                                   QStringLiteral(VELKO_SQLITE_EXTENSION_BUILD_DIR)));
}

// Builds the rows the module expects: the three fixed parameters first, then one row for each
// connection parameter of the chosen database and user.
SessionRows sessionRows(const DemoDatabase& database, const QCommandLineParser& options)
{
    SessionRows rows;
    rows.add(QStringLiteral("LANGUAGE"), options.value(QStringLiteral("language")));
    rows.add(QStringLiteral("DEFAULT COMPANY"), options.value(QStringLiteral("company")));
    rows.add(QStringLiteral("DRIVER"), database.driverName());
    const platform::db::ParamList params = database.params(options.value(QStringLiteral("user")));
    for (const QString& line : params.lines()) {
        // Only the first '=' separates name from value, because a value may hold more of them:
        // "CONNINFO=host=h user=u" is cut at 8 into "CONNINFO" and "host=h user=u".
        const int eq = line.indexOf('=');
        rows.add(line.left(eq), line.mid(eq + 1));
    }
    return rows;
}

// The list of top-level widgets also holds hidden ones, so each is asked whether it is visible.
bool anyVisibleWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
}

// Runs one life of the module. The session rows must be written before dbSync, which reads and
// deletes them, and libExit comes last, after the window calls and the event loop have returned.
// The result is the exit status of the program.
int runModule(QApplication& app, const DemoDatabase& database, platform::db::Connection& connection,
              const QCommandLineParser& options)
{
    ModuleLoader module(ModuleLoader::defaultLibraryPath());
    sessionRows(database, options).write(connection);
    module.dbSync(connection);
    int result = 0;
    if (options.isSet(QStringLiteral("screenshot"))) {
        module.exFParametro(false);
        // The window was opened without waiting, so control is back here before the loop starts;
        // the taker has to exist while the loop runs, and its verdict is read only after the loop
        // has ended.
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

// Without a display the platform plugin would abort the program: only what needs no window
// runs then, and the pictures need none (they are drawn off screen).
bool hasDisplay()
{
    // A platform plugin named in QT_QPA_PLATFORM counts as a display, since Qt then uses that
    // choice. A variable that is set but empty counts as not set.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Looks through the raw arguments, because main needs the answer before an application object
// exists and the option parser can run. argv[0], the program's name, is skipped.
bool hasArgument(int argc, char* argv[], std::initializer_list<const char*> names)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* name : names) {
            const std::size_t length = std::strlen(name);
            // The name must end where the argument ends or at an '=': "--screenshot" has 12
            // characters, so "--screenshot=out" matches and "--screenshots" does not. The
            // character at that position can be read because the first 12 were equal.
            if (std::strncmp(argv[i], name, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

// Declares the options. An entry with a value name takes a value, and a fourth element is its
// default; entries with only a name and a description are plain switches to be tested with isSet.
void addOptions(QCommandLineParser& options)
{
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
         QStringLiteral("Save PNGs of the list window and of each page of the first set's detail window and of its history into this folder, then exit. Needs no display."),
         QStringLiteral("dir")},
        {QStringLiteral("recreate"), QStringLiteral("Create the reference database anew.")},
        {QStringLiteral("check"),
         QStringLiteral("Check that the database holds everything the module needs for the user, one line per item; "
                        "exit 0 only when nothing is missing. Creates and changes nothing. Needs no display.")},
    });
}

// Prints one line per checked item and returns 0 only if all are in order. A failed connection is
// reported as an item too, in the same format, so the output keeps one shape.
int runCheck(const QCommandLineParser& options)
{
    QTextStream out(stdout);
    const QString user = options.value(QStringLiteral("user"));
    std::unique_ptr<platform::db::Connection> connection;
    try {
        // Unlike the normal run, which uses open, the check goes through openExisting, in keeping
        // with its promise to create nothing.
        connection = chooseDatabase(options).openExisting(user);
    } catch (const std::exception& e) {
        out << DatabaseCheck::format({QStringLiteral("connection as ") + user, false, QString::fromUtf8(e.what())}) << '\n';
        return 1;
    }
    const auto items = DatabaseCheck(*connection, ReferenceDatabase::defaultScriptsDir()).run();
    for (const auto& item : items)
        out << DatabaseCheck::format(item) << '\n';
    return std::all_of(items.begin(), items.end(), [](const auto& item) { return item.ok; }) ? 0 : 1;
}

// Opens the database, prepares its session and only then hands the connection to the module.
int runHost(QApplication& app, const QCommandLineParser& options)
{
    const DemoDatabase database = chooseDatabase(options);
    auto connection = database.open(options.value(QStringLiteral("user")), options.isSet(QStringLiteral("recreate")));
    const double company = options.value(QStringLiteral("company")).toDouble();
    // The callback below repeats this call with the same company; it holds copies of the database
    // and the company, so it does not depend on local variables.
    database.prepareSession(*connection, company);
    // A new server session after a lost connection gets the same preparation.
    connection->afterReconnect = [database, company](platform::db::Connection& c) { database.prepareSession(c, company); };
    return runModule(app, database, *connection, options);
}

} // namespace

int main(int argc, char* argv[])
{
    // Decided from the raw arguments, since it determines which kind of application object is
    // built below, and the parser needs that object first.
    const bool withoutWindow = hasArgument(argc, argv, {"-h", "-?", "--help", "--help-all", "--check"});
    if (!hasDisplay() && !withoutWindow) {
        if (!hasArgument(argc, argv, {"--screenshot"})) {
            std::fputs("velko-host: the windows need a display (DISPLAY or WAYLAND_DISPLAY is not set); "
                       "to get pictures of them instead, run velko-host --screenshot DIR, which needs none.\n",
                       stderr);
            return noDisplayStatus;
        }
        // Has to be set before QApplication is constructed, as that is when Qt loads the platform
        // plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    try {
        QCommandLineParser options;
        addOptions(options);
        if (withoutWindow) {
            // A core application loads no platform plugin and so runs without a display. A help
            // option is answered inside process, which then ends the program; --check goes on to
            // runCheck.
            QCoreApplication app(argc, argv);
            options.process(app);
            return runCheck(options);
        }
        QApplication app(argc, argv);
        options.process(app);
        return runHost(app, options);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "velko-host: " << e.what() << '\n';
        return 1;
    }
}
