// How long the parameter list takes to show its first rows when the host opens it through the
// loaded library (Ex_F_Parametro, non-modal) over 10,000 sets, against the time the database
// driver needs for the list statement alone, on SQLite and (with VELKO_TEST_PG) PostgreSQL.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Connection.h"
#include "DemoDatabase.h"
#include "FirstRowsPaint.h"
#include "GeneratedSets.h"
#include "ModuleLoader.h"
#include "ParametroSql.h"
#include "Session.h"

using platform::db::Connection;
using platform::db::ParamList;
using platform::db::Session;

namespace {

constexpr int generatedSets = 10000;
constexpr int runs = 5;
const QString pgDatabase = QStringLiteral("velko_bench_screen");

struct Target {
    const char* name;
    DemoDatabase database;
    ParamList owner; ///< the login that creates the reference database and the generated sets
};

/// A series of timings in milliseconds, in the order taken.
struct Timings {
    std::vector<double> ms;
    double first() const { return ms.front(); }
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
};

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

/// The list statement through the driver only: every row fetched, nothing more.
int fetchAllRows(Connection& connection)
{
    auto rows = connection.query(ParametroSql::mainTable().join('\n'), [](const QString&) { return QVariant(); });
    std::vector<platform::db::Value> row;
    int count = 0;
    while (rows->fetch(row))
        ++count;
    return count;
}

QList<QWidget*> openLists()
{
    QList<QWidget*> lists;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("F_Parametro"))
            lists << window;
    return lists;
}

/// Opens the list as the host does and returns {call returned, first rows painted} in ms.
std::pair<double, double> openListOnce(const ModuleLoader& module)
{
    FirstRowsPaint paint;
    QElapsedTimer timer;
    timer.start();
    module.exFParametro(false);
    const double returned = elapsedMs(timer);
    const QDeadlineTimer deadline(10000);
    while (!paint.seen()) {
        if (deadline.hasExpired())
            throw std::runtime_error("the list window painted no rows");
        QCoreApplication::processEvents();
    }
    const double painted = elapsedMs(timer);
    for (QWidget* list : openLists()) {
        list->close();
        delete list;
    }
    return {returned, painted};
}

void measure(const Target& target, const ModuleLoader& module, Connection& connection)
{
    Timings driver;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        rows = fetchAllRows(connection);
        driver.ms.push_back(elapsedMs(timer));
    }
    Timings returned;
    Timings painted;
    for (int i = 0; i < runs; ++i) {
        const auto [call, paint] = openListOnce(module);
        returned.ms.push_back(call);
        painted.ms.push_back(paint);
    }
    std::printf("%-10s %d sets: driver %7.1f ms | Ex_F_Parametro returns %7.1f ms | first rows painted %7.1f ms "
                "(%.1fx the driver) | first opening: painted after %.1f ms\n",
                target.name, rows, driver.best(), returned.best(), painted.best(), painted.best() / driver.best(),
                painted.first());
}

Target sqliteTarget(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
    const QString extension = QStringLiteral(VELKO_SQLITE_EXTENSION);
    ParamList owner;
    owner.append(QStringLiteral("DATABASE NAME"), file);
    owner.append(QStringLiteral("SQLITE EXTENSIONS"), extension);
    return {"SQLite", DemoDatabase::sqlite(file, extension), owner};
}

/// A fresh database on the cluster of `conninfo` (a superuser's).
Target postgresTarget(const QString& conninfo)
{
    {
        ParamList admin;
        admin.append(QStringLiteral("CONNINFO"), conninfo + QStringLiteral(" dbname=postgres"));
        auto connection = Session::defaultSession().openConnection(QStringLiteral("POSTGRESQL"), admin);
        connection->executeScript(("DROP DATABASE IF EXISTS " + pgDatabase + " WITH (FORCE)").toStdString());
        connection->executeScript(("CREATE DATABASE " + pgDatabase).toStdString());
    }
    const QString base = conninfo + QStringLiteral(" dbname=") + pgDatabase;
    ParamList owner;
    owner.append(QStringLiteral("CONNINFO"), base);
    return {"PostgreSQL", DemoDatabase::postgres(base), owner};
}

/// The reference database and the generated sets, then the session of user DEMO of company 1.
std::unique_ptr<Connection> prepare(const Target& target)
{
    auto demo = target.database.open(QStringLiteral("DEMO"), true);
    addGeneratedSets(*Session::defaultSession().openConnection(target.database.driverName(), target.owner), generatedSets);
    target.database.prepareSession(*demo, 1);
    return demo;
}

} // namespace

int main(int argc, char* argv[])
{
    // Headless by default, so that runs on any machine compare.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Each figure shows as soon as it is measured, in order with Qt's messages.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        QTemporaryDir dir;
        std::vector<Target> targets{sqliteTarget(dir)};
        if (const char* pg = std::getenv("VELKO_TEST_PG"))
            targets.push_back(postgresTarget(QString::fromLocal8Bit(pg)));
        else
            std::printf("PostgreSQL skipped: set VELKO_TEST_PG to a cluster's conninfo (user=postgres)\n");

        std::printf("list window through the loaded module, platform %s, best of %d\n",
                    qPrintable(QGuiApplication::platformName()), runs);
        ModuleLoader module(ModuleLoader::defaultLibraryPath());
        std::vector<std::unique_ptr<Connection>> connections; // the module holds each until the next DBSync
        for (const Target& target : targets) {
            connections.push_back(prepare(target));
            module.dbSync(*connections.back());
            measure(target, module, *connections.back());
        }
        module.libExit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_parametros: %s\n", e.what());
        return 1;
    }
    return 0;
}
