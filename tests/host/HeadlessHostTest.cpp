// The demo host on a machine without a display: --help and --check work, --screenshot draws
// off screen, and a run that needs windows says so in one line and stops with status 2
// instead of aborting in the platform plugin.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Starts the demo host as a separate process without any display settings and judges it by its
// exit status, its two output streams and the files it leaves. Every test has its own temporary
// directory, which is also the process's working directory, so files with relative names land
// where the test can look for them. One helper runs the program to its end and returns the result
// as a HostRun.
struct HostRun {
    // Stays -1 for a process that crashed, a value no normal exit gives on Unix.
    int status = -1;
    QString out, err;
};

class HeadlessHostTest : public testing::Test {
protected:
    HostRun host(const QStringList& arguments, int timeoutMs = 100000)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too: a value such as offscreen inherited from the test run would
        // let the windows open and hide the refusal.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(work.path());
        process.start(QStringLiteral(VELKO_HOST_PROGRAM), arguments);
        // An EXPECT, since ASSERT can only be used in functions that return void.
        EXPECT_TRUE(process.waitForFinished(timeoutMs));
        HostRun run;
        // An abort counts as a crash exit and gives -1, so it cannot pass for the orderly refusal
        // with status 2.
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    QString file(const QString& name) const { return work.filePath(name); }

    // GoogleTest builds a new fixture object per test, so each starts with an empty directory,
    // which is deleted with its contents afterwards.
    QTemporaryDir work;
};

TEST_F(HeadlessHostTest, WindowsWithoutADisplayAreRefusedInOneLine)
{
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("--non-modal")}}) {
        const HostRun run = host(arguments);
        EXPECT_EQ(run.status, 2) << run.err.toStdString();
        // Exactly one line break means one complete line, with no further output from Qt beside
        // it.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("need a display"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("--screenshot DIR"))) << run.err.toStdString();
        // Nothing was started: no demo database was created.
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("demo.sqlite"))));
    }
}

TEST_F(HeadlessHostTest, HelpNeedsNoDisplay)
{
    const HostRun run = host({QStringLiteral("--help")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("--check"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("--screenshot"))) << run.out.toStdString();
}

TEST_F(HeadlessHostTest, CheckCreatesNoDatabase)
{
    const HostRun run = host({QStringLiteral("--check"), QStringLiteral("--db"), file(QStringLiteral("nova.sqlite"))});
    // Status 1 means the check ran and found something missing, in contrast to 2 for a run refused
    // for want of a display. The finding goes to standard output.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.startsWith(QLatin1String("missing  connection as DEMO: no database file"))) << run.out.toStdString();
    // SQLite normally creates a missing file when it is opened, so the check has to notice the
    // absence before connecting.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("nova.sqlite"))));
}

TEST_F(HeadlessHostTest, PicturesOfANewDatabaseThenItsCheck)
{
    const QString db = file(QStringLiteral("nova.sqlite")), pictures = file(QStringLiteral("fotos"));
    const HostRun shots = host({QStringLiteral("--db"), db, QStringLiteral("--screenshot"), pictures});
    // The second half checks the database this run creates, so going on after a failure would be
    // pointless.
    ASSERT_EQ(shots.status, 0) << shots.err.toStdString();
    EXPECT_TRUE(QFile::exists(pictures + QStringLiteral("/lista.png")));
    EXPECT_TRUE(QFile::exists(pictures + QStringLiteral("/historico.png")));

    const HostRun check = host({QStringLiteral("--check"), QStringLiteral("--db"), db});
    EXPECT_EQ(check.status, 0) << check.out.toStdString();
    const QStringList lines = check.out.split('\n', Qt::SkipEmptyParts);
    // Without a lower bound an empty report would pass, as the loop below would have nothing to
    // look at.
    EXPECT_GT(lines.size(), 15);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QLatin1String("ok "))) << line.toStdString();
}

} // namespace
