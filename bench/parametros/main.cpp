// The parameter screens as the host opens them through the loaded library (Ex_F_Parametro,
// non-modal) over N generated sets (--sets N, 10,000 unless told): the list's first rows painted,
// the detail window opened on a set and on a new set, the set saved and the list painted again, and the peak
// resident memory, on SQLite and (with VELKO_TEST_PG) PostgreSQL. Each database runs in a
// process of its own (--database), so that the memory of one does not count for the other.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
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
#include "DetailRoundTrip.h"
#include "FirstRowsPaint.h"
#include "GeneratedSets.h"
#include "ModuleLoader.h"
#include "PeakMemory.h"
#include "Session.h"

using platform::db::Connection;
using platform::db::ParamList;
using platform::db::Session;

namespace {

constexpr int runs = 3;
const QString pgDatabase = QStringLiteral("velko_bench_screen");

struct Target {
    const char* name;
    DemoDatabase database;
    ParamList owner; ///< the login that creates the reference database and the generated sets
};

/// A series of timings in milliseconds, in the order taken.
struct Timings {
    std::vector<double> ms;
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
};

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

QList<QWidget*> openLists()
{
    QList<QWidget*> lists;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("F_Parametro"))
            lists << window;
    return lists;
}

/// Opens the list as the host does and waits for its first rows on screen; returns the ms taken.
double openList(const ModuleLoader& module)
{
    FirstRowsPaint paint;
    QElapsedTimer timer;
    timer.start();
    module.exFParametro(false);
    const QDeadlineTimer deadline(60000);
    while (!paint.seen()) {
        if (deadline.hasExpired())
            throw std::runtime_error("the list window painted no rows");
        QCoreApplication::processEvents();
    }
    return elapsedMs(timer);
}

void closeLists()
{
    for (QWidget* list : openLists()) {
        list->close();
        delete list;
    }
}

void measure(const Target& target, const ModuleLoader& module, int sets)
{
    PeakMemory::reset();
    Timings painted;
    Timings opened;
    Timings openedNew;
    Timings saved;
    for (int i = 0; i < runs; ++i) {
        painted.ms.push_back(openList(module));
        const DetailRoundTrip::Times detail = DetailRoundTrip::run(*openLists().front());
        opened.ms.push_back(detail.opened);
        saved.ms.push_back(detail.saved);
        openedNew.ms.push_back(DetailRoundTrip::openNew(*openLists().front()));
        closeLists();
    }
    const double peak = PeakMemory::peakMb();
    std::printf("first rows painted, %d sets, %s: %.1f ms\n", sets, target.name, painted.best());
    std::printf("detail window opened, %d sets, %s: %.1f ms\n", sets, target.name, opened.best());
    std::printf("new set window opened, %d sets, %s: %.1f ms\n", sets, target.name, openedNew.best());
    std::printf("saved and back in the list, %d sets, %s: %.1f ms\n", sets, target.name, saved.best());
    std::printf("peak resident memory, %d sets, %s: %.1f MB\n", sets, target.name, peak);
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
std::unique_ptr<Connection> prepare(const Target& target, int sets)
{
    auto demo = target.database.open(QStringLiteral("DEMO"), true);
    addGeneratedSets(*Session::defaultSession().openConnection(target.database.driverName(), target.owner), sets);
    target.database.prepareSession(*demo, 1);
    return demo;
}

struct Options {
    int sets = 10000;
    QString database; ///< "sqlite" or "postgresql": this process measures that one only
};

Options options(const QStringList& arguments)
{
    Options result;
    for (int i = 1; i < arguments.size(); ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == QLatin1String("--sets") && hasValue)
            result.sets = arguments[++i].toInt();
        else if (arguments[i] == QLatin1String("--database") && hasValue)
            result.database = arguments[++i].toLower();
        else
            throw std::runtime_error("usage: bench_parametros [--sets N]");
    }
    if (result.sets < 0)
        throw std::runtime_error("--sets takes a number of sets");
    return result;
}

/// Runs this program again for one database; its lines go straight to our output.
void runChild(const QString& database, int sets)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--sets"), QString::number(sets), QStringLiteral("--database"), database});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        throw std::runtime_error("the run on " + database.toStdString() + " failed");
}

void measureOne(const Options& options)
{
    QTemporaryDir dir;
    const bool postgres = options.database == QLatin1String("postgresql");
    const Target target = postgres ? postgresTarget(QString::fromLocal8Bit(std::getenv("VELKO_TEST_PG")))
                                   : sqliteTarget(dir);
    ModuleLoader module(ModuleLoader::defaultLibraryPath());
    auto connection = prepare(target, options.sets); // the module holds it until LibExit
    module.dbSync(*connection);
    measure(target, module, options.sets);
    module.libExit();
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
        const Options chosen = options(app.arguments());
        if (!chosen.database.isEmpty()) {
            measureOne(chosen);
            return 0;
        }
        std::printf("parameter screens through the loaded module, platform %s, best of %d\n",
                    qPrintable(QGuiApplication::platformName()), runs);
        runChild(QStringLiteral("sqlite"), chosen.sets);
        if (std::getenv("VELKO_TEST_PG"))
            runChild(QStringLiteral("postgresql"), chosen.sets);
        else
            std::printf("PostgreSQL skipped: set VELKO_TEST_PG to a cluster's conninfo (user=postgres)\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_parametros: %s\n", e.what());
        return 1;
    }
    return 0;
}
