// SET ROLE ... IDENTIFIED BY: the password tells case apart, never reaches the database in
// clear (so no server log holds it), and a password file that cannot be read is an error.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Connection.h"
#include "DatabaseError.h"
#include "DeploymentSetting.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

// Mixed case, so that a spelling in capitals is a different password.
const QString password = QStringLiteral("senhaMista9");

// Two sessions work together: `admin` writes the role's stored hash, and `demo` then tries to
// enable the role as an ordinary user.
class RolePasswordTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // The password table is the owner's: on PostgreSQL only the superuser writes it.
        admin = db->connect(QStringLiteral("POSTGRES"));
        // What is stored is the SHA-256 of the password's UTF-8 bytes as lower-case hexadecimal,
        // not the password.
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
        admin->execute(QStringLiteral("insert into velko.role_senha (role, hash) values ('VELKO_TESTE', :hash)"),
                       [&](const QString&) { return QVariant(hash); });
        demo = db->connect();
    }

    /// The failure of enabling the role with `statement`; empty when it is enabled.
    static std::string failureOf(Connection& connection, const QString& statement)
    {
        // Both halves are needed: a statement that raises no error but leaves the role off gives a
        // text too, so comparing with "" also catches a silent refusal.
        try {
            connection.execute(statement, {});
        } catch (const EDatabaseError& e) {
            return e.what();
        }
        return roleEnabled(connection) ? std::string() : "accepted, but the role is not enabled";
    }

    static bool roleEnabled(Connection& connection)
    {
        // Asks the layer's function directly, without translation. No row, a null or a value other
        // than the integer 1 counts as not enabled.
        const auto rows = connection.driver().query(sql::Statement{"SELECT \"ORA_ROLE_ENABLED\"('VELKO_TESTE')", {}}, {});
        std::vector<Value> row;
        return rows->fetch(row) && row[0] == Value(std::int64_t(1));
    }

    std::unique_ptr<Connection> admin;
    std::unique_ptr<Connection> demo;
};

TEST_P(RolePasswordTest, PasswordsTellUpperAndLowerCaseApart)
{
    // The wrong spelling comes first, while the role is still off, so the check after it can show
    // that nothing was enabled.
    EXPECT_NE(failureOf(*demo, QStringLiteral("SET ROLE velko_teste IDENTIFIED BY SENHAMISTA9")), "");
    EXPECT_FALSE(roleEnabled(*demo));
    EXPECT_EQ(failureOf(*demo, QStringLiteral("SET ROLE velko_teste IDENTIFIED BY senhaMista9")), "");
    // Quotes around the password and a closing semicolon are syntax, not part of the password.
    EXPECT_EQ(failureOf(*demo, QStringLiteral("SET ROLE VELKO_TESTE IDENTIFIED BY \"senhaMista9\";")), "");
}

TEST_P(RolePasswordTest, ARefusalNeverNamesThePassword)
{
    // The refusal carries Oracle's error number for a wrong role password, but not the word that
    // was tried.
    const std::string refusal = failureOf(*demo, QStringLiteral("SET ROLE VELKO_TESTE IDENTIFIED BY senhaErrada42"));
    EXPECT_NE(refusal.find("ORA-01979"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("senhaErrada42"), std::string::npos) << refusal;
}

/// The server's log file as scripts/pg-cluster.sh keeps it: server.log beside the data folder.
QString serverLog(Connection& superuser)
{
    // For a data folder /x/data this gives /x/data/../server.log, that is /x/server.log.
    const auto rows = superuser.driver().query(sql::Statement{"SELECT current_setting('data_directory')", {}}, {});
    std::vector<Value> row;
    rows->fetch(row);
    return QDir(QString::fromStdString(std::get<std::string>(row[0]))).filePath(QStringLiteral("../server.log"));
}

TEST_P(RolePasswordTest, ThePasswordNeverReachesThePostgresqlServerLog)
{
    if (GetParam() == Backend::SQLite)
        GTEST_SKIP() << "SQLite has no server log";
    QFile log(serverLog(*admin));
    if (!log.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "cannot read the cluster's log " << log.fileName().toStdString();
    // Skips what was logged before, so that readAll() below returns only what this test causes.
    log.seek(log.size());
    // Every statement and every failing one logged, as a careless server might be set up.
    admin->executeScript("SET log_statement = 'all'; SET log_min_error_statement = 'info'");
    // Run on `admin`, because the logging settings above hold for that session alone. Both an
    // accepted and a refused password are tried, since a failing statement is logged by another
    // rule.
    EXPECT_EQ(failureOf(*admin, QStringLiteral("SET ROLE VELKO_TESTE IDENTIFIED BY senhaMista9")), "");
    EXPECT_NE(failureOf(*admin, QStringLiteral("SET ROLE VELKO_TESTE IDENTIFIED BY senhaErrada42")), "");
    // A marker written last: finding it shows that logging worked and that the log was read past
    // the role statements. Without it, a log that held nothing would pass the checks for absent
    // passwords.
    admin->executeScript("SELECT 'end of the role statements'");
    const QByteArray logged = log.readAll();
    ASSERT_TRUE(logged.contains("end of the role statements")) << "the statements were not logged";
    // Shows that the call that enables the role was itself logged, so the password would have been
    // seen had it been in the text.
    EXPECT_TRUE(logged.contains("ORA_SET_ROLE"));
    EXPECT_FALSE(logged.contains("senhaMista9"));
    EXPECT_FALSE(logged.contains("senhaErrada42"));
}

VELKO_DATABASE_TEST_SUITE(RolePasswordTest);

TEST(RolePasswordSetting, AFileThatCannotBeReadIsAClearErrorNotAnEmptyPassword)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("senha-que-nao-existe"));
    // A password given directly must not be present, so that the answer can come only from the
    // file setting.
    qunsetenv("VELKO_ROLE_PASSWORD");
    qputenv("VELKO_ROLE_PASSWORD_FILE", missing.toUtf8());
    try {
        platform::config::rolePassword();
        ADD_FAILURE() << "an unreadable password file gave a password";
    } catch (const std::runtime_error& e) {
        // The message has to name both the setting and the path, so that whoever installs the
        // program knows what to correct.
        EXPECT_NE(std::string(e.what()).find("VELKO_ROLE_PASSWORD_FILE"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(missing.toStdString()), std::string::npos) << e.what();
    }
    QFile file(missing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The line end is not part of the password: the value read back has no newline.
    file.write("senhaMista9\n");
    file.close();
    EXPECT_EQ(platform::config::rolePassword(), QStringLiteral("senhaMista9"));
    // The setting belongs to the whole process, so it is removed before other tests run.
    qunsetenv("VELKO_ROLE_PASSWORD_FILE");
}

} // namespace
