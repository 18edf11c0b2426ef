// Faults a save meets: another user's change committed since the read, a lock held by another
// session, a PostgreSQL connection lost in the middle of a save, six SQLite writers at once.
// Every test reads back what is stored, from a session of its own.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <typeinfo>

#include "Connection.h"
#include "ConnectionLoss.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Field.h"
#include "ParametroSql.h"
#include "PaymentFormStatements.h"
#include "Query.h"
#include "Session.h"
#include "TestDatabase.h"
#include "UpdateSql.h"

using namespace platform::db;

static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString lostConnectionText = QStringLiteral("Conexão com o banco de dados perdida. Conecte-se novamente.");
const QString lockedText = QStringLiteral("Os dados estão bloqueados por outro usuário. Nada foi gravado e seus "
                                          "valores foram mantidos; tente gravar novamente em instantes.");

/// The message of the `Error` that `action` raises; a failure of the test when it raises none.
template <typename Error> std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "no " << typeid(Error).name() << " was raised";
    return {};
}

/// The first column of the first row of an Oracle statement, as text.
QString firstValue(Connection& connection, const QString& sql, const QVariant& parameter = {})
{
    const auto rows = connection.query(sql, [&](const QString&) { return parameter; });
    std::vector<Value> row;
    if (!rows->fetch(row))
        return QStringLiteral("<none>");
    return Field::toVariant(row[0], FieldType::String).toString();
}

/// A loopback port where no server listens: one the system just handed out and took back.
int closedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

/// The database's translation of a raw message, as the error dialog asks for it.
QString translatedBy(Connection& connection, const std::string& raw)
{
    return firstValue(connection, QStringLiteral("select velko.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                      QString::fromStdString(raw));
}

/// The translation on a session opened with the interface language `language` (1 pt, 2 es, 3 en).
QString translatedFor(const TestDatabase& db, const std::string& raw, int language = 1)
{
    ParamList params = db.params();
    params.append(QStringLiteral("LANGUAGE"), QString::number(language));
    auto connection = Session::defaultSession().openConnection(db.driverName(), params);
    return translatedBy(*connection, raw);
}

/// A window's cached query of payment forms on "Data_Base", saved as the detail window saves.
class SaveFaultTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped())
            return;
        database.setDatabaseName(QStringLiteral("Data_Base"));
        cachePaymentForms(forms, update);
    }

    /// "Data_Base" works through a host's connection, as after DBSync.
    void adoptHostConnection()
    {
        host = db->connect();
        database.setHandle(host.get());
    }

    void openForms(const QStringList& select = paymentFormSelect())
    {
        forms.setSql(select);
        forms.open();
    }

    void locate(int key, const QString& keyField = QStringLiteral("CODIGO_FORMA_PAGAMENTO"))
    {
        for (forms.first(); !forms.eof(); forms.next())
            if (forms.fieldByName(keyField).asInteger() == key)
                return;
        FAIL() << "no row " << key;
    }

    /// The user edits the row of `code`; the row is posted to the cache.
    void type(int code, const QString& description, std::optional<double> days = {})
    {
        locate(code);
        forms.edit();
        forms.fieldByName(QStringLiteral("DESCRICAO")).setAsString(description);
        if (days)
            forms.fieldByName(QStringLiteral("DIAS")).setAsFloat(*days);
        forms.post();
    }

    /// Apply the cache inside the connection's transaction and commit; on failure roll back
    /// and let the error go on. The cache is cleared only after success.
    void save()
    {
        database.startTransaction();
        try {
            forms.applyUpdates();
            database.commit();
        } catch (...) {
            if (database.inTransaction())
                database.rollback();
            throw;
        }
        forms.commitUpdates();
    }

    /// What another session reads: the committed state.
    QString stored(const QString& column, int code) const
    {
        auto reader = db->connect();
        return firstValue(*reader,
                          QStringLiteral("select %1 from velko_mat.forma_pagamento where codigo_forma_pagamento = :c").arg(column),
                          code);
    }

    QString description() const { return forms.fieldByName(QStringLiteral("DESCRICAO")).asString(); }

    std::unique_ptr<Connection> host;
    Database database;
    UpdateSql update;
    Query forms{QStringLiteral("Data_Base")};
};

// No lost update -----------------------------------------------------------------------------

class LostUpdateTest : public SaveFaultTest {
protected:
    void SetUp() override
    {
        SaveFaultTest::SetUp();
        if (IsSkipped())
            return;
        adoptHostConnection();
    }

    void otherUserCommits(const QString& statement)
    {
        auto otherUser = db->connect();
        otherUser->execute(statement, {});
    }
};

TEST_P(LostUpdateTest, ASaveOverAChangeCommittedSinceTheReadIsRefusedAndTheRowCanBeReloaded)
{
    openForms();
    otherUserCommits(QStringLiteral("update velko_mat.forma_pagamento set descricao = 'DO OUTRO' where codigo_forma_pagamento = 2"));
    type(2, QStringLiteral("MINHA"));

    const std::string raw = messageOf<ERecordChanged>([this] { save(); });
    forms.edit(); // as the detail window does after a failed save

    EXPECT_EQ(stored(QStringLiteral("descricao"), 2), QStringLiteral("DO OUTRO"));
    EXPECT_EQ(description(), QStringLiteral("MINHA")) << "the user's edit was lost";
    EXPECT_TRUE(forms.updatesPending());
    const std::pair<int, const char*> shown[] = {
        {1, "O registro foi alterado ou excluído por outro usuário depois de lido. Nada foi gravado e seus valores "
            "foram mantidos; recarregue o registro para ver os dados atuais."},
        {2, "Otro usuario modificó o borró el registro después de leído. No se grabó nada y sus valores se "
            "mantuvieron; recargue el registro para ver los datos actuales."},
        {3, "Another user changed or deleted the record after it was read. Nothing was saved and your values were "
            "kept; reload the record to see the current data."}};
    for (const auto& [language, text] : shown)
        EXPECT_EQ(translatedFor(*db, raw, language), QString::fromUtf8(text)) << "language " << language << ", raw: " << raw;

    forms.reloadRow();
    EXPECT_EQ(forms.state(), DataSetState::Browse);
    EXPECT_EQ(description(), QStringLiteral("DO OUTRO"));
    EXPECT_FALSE(forms.updatesPending());

    type(2, QStringLiteral("MINHA, SOBRE A DELE"));
    save();
    EXPECT_EQ(stored(QStringLiteral("descricao"), 2), QStringLiteral("MINHA, SOBRE A DELE"));
}

TEST_P(LostUpdateTest, ADeleteOfARowChangedSinceTheReadIsRefused)
{
    openForms();
    otherUserCommits(QStringLiteral("update velko_mat.forma_pagamento set dias = 99 where codigo_forma_pagamento = 3"));
    locate(3);
    forms.remove();

    EXPECT_THROW(save(), ERecordChanged);

    EXPECT_EQ(stored(QStringLiteral("dias"), 3), QStringLiteral("99"));
}

// Fields the query computes or takes from other tables, and values the cache itself wrote,
// are compared as the query reads them: none of them is another user's change.
TEST_P(LostUpdateTest, ValuesTheSaveDoesNotOverwriteAreNoConflict)
{
    otherUserCommits(QStringLiteral("update velko_mat.forma_pagamento set dias = null where codigo_forma_pagamento = 4"));
    openForms({QStringLiteral("select f.codigo_forma_pagamento, f.descricao, nvl(f.dias, 0) dias,"),
               QStringLiteral("       (select razao_social from velko_fis.empresa where codigo_empresa = 1) empresa"),
               QStringLiteral("  from velko_mat.forma_pagamento f order by 1")});
    otherUserCommits(QStringLiteral("update velko_fis.empresa set razao_social = 'OUTRO NOME' where codigo_empresa = 1"));

    type(4, QStringLiteral("PRIMEIRA"), 12.5);
    save();
    type(4, QStringLiteral("SEGUNDA"));
    save();

    EXPECT_EQ(stored(QStringLiteral("descricao"), 4), QStringLiteral("SEGUNDA"));
    EXPECT_EQ(stored(QStringLiteral("dias"), 4), QStringLiteral("12.5"));
}

// The list of parameter sets reads some columns through NVL, DECODE or a new name; set 1
// holds a null that the list reads as 0.
TEST_P(LostUpdateTest, TheParameterScreensStatementsSaveASetAndRefuseAnOverwrite)
{
    update.modifySql = ParametroSql::mainTableModify();
    update.insertSql = ParametroSql::mainTableInsert();
    update.deleteSql = ParametroSql::mainTableDelete();
    openForms(ParametroSql::mainTable());
    const QString set = QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO");
    const QString email = QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE");

    locate(1, set);
    forms.edit();
    forms.fieldByName(email).setAsString(QStringLiteral("gado@velko.com.br"));
    save();

    otherUserCommits(QStringLiteral("update velko_pec.parametro_ordem_compra_gado set termo_de_aceite = 'DO OUTRO' "
                                    "where id_parametro_ordem_compra_gado = 2"));
    locate(2, set);
    forms.edit();
    forms.fieldByName(email).setAsString(QStringLiteral("gado@velko.com.br"));
    EXPECT_THROW(save(), ERecordChanged);

    auto reader = db->connect();
    EXPECT_EQ(countOf(*reader, QStringLiteral("select count(*) from velko_pec.parametro_ordem_compra_gado "
                                              "where email_dest_bloq_propriedade = 'gado@velko.com.br'")),
              1);
    EXPECT_EQ(countOf(*reader, QStringLiteral("select count(*) from velko_pec.parametro_ordem_compra_gado "
                                              "where id_parametro_ordem_compra_gado = 2 and termo_de_aceite = 'DO OUTRO'")),
              1);
}

VELKO_DATABASE_TEST_SUITE(LostUpdateTest);

// Bounded lock waits --------------------------------------------------------------------------

class LockWaitTest : public SaveFaultTest {
protected:
    void SetUp() override
    {
        // Short, so the test does not wait the default's seconds.
        qputenv("VELKO_LOCK_TIMEOUT_MS", "300");
        SaveFaultTest::SetUp();
        if (IsSkipped())
            return;
        adoptHostConnection();
        openForms();
    }

    void TearDown() override { qunsetenv("VELKO_LOCK_TIMEOUT_MS"); }
};

TEST_P(LockWaitTest, ASaveWaitingForAnotherSessionsLockGivesUpAndCanBeRepeated)
{
    auto otherUser = db->connect();
    otherUser->startTransaction();
    otherUser->execute(QStringLiteral("update velko_mat.forma_pagamento set dias = 99 where codigo_forma_pagamento = 2"), {});
    type(2, QStringLiteral("MINHA"));

    const std::string raw = messageOf<EDatabaseError>([this] { save(); });

    EXPECT_EQ(translatedFor(*db, raw), lockedText) << "raw: " << raw;
    EXPECT_EQ(description(), QStringLiteral("MINHA"));
    EXPECT_TRUE(forms.updatesPending());
    EXPECT_EQ(stored(QStringLiteral("descricao"), 2), QStringLiteral("7 Dias"));

    otherUser->rollback();
    save();
    EXPECT_EQ(stored(QStringLiteral("descricao"), 2), QStringLiteral("MINHA"));
}

TEST_P(LockWaitTest, AnUnusableTimeoutIsRefusedNamingTheSetting)
{
    for (const char* value : {"0", "-5", "soon"}) {
        qputenv("VELKO_LOCK_TIMEOUT_MS", value);
        const std::string message = messageOf<EDatabaseError>([this] { db->connect(); });
        EXPECT_NE(message.find("VELKO_LOCK_TIMEOUT_MS"), std::string::npos) << value << ": " << message;
    }
}

VELKO_DATABASE_TEST_SUITE(LockWaitTest);

// Lost PostgreSQL connection -------------------------------------------------------------------

class LostConnectionTest : public SaveFaultTest {
protected:
    void SetUp() override
    {
        if (GetParam() == Backend::SQLite)
            GTEST_SKIP() << "an embedded database has no connection to lose";
        SaveFaultTest::SetUp();
    }

    /// Ends every other session of the test database, as an administrator would, and waits
    /// until they are gone.
    void terminateOtherSessions() const
    {
        auto administrator = db->connect();
        administrator->executeScript(R"(DO $$ BEGIN
            -- Only the clients: an autovacuum worker on the new database is no session to lose.
            PERFORM pg_terminate_backend(pid) FROM pg_stat_activity
             WHERE datname = current_database() AND pid <> pg_backend_pid() AND backend_type = 'client backend';
            FOR attempt IN 1..1000 LOOP
              PERFORM pg_stat_clear_snapshot();
              EXIT WHEN NOT EXISTS (SELECT 1 FROM pg_stat_activity
                                     WHERE datname = current_database() AND pid <> pg_backend_pid()
                                       AND backend_type = 'client backend');
              PERFORM pg_sleep(0.01);
            END LOOP;
          END $$)");
    }

    QString companyOfSession()
    {
        return firstValue(database.connection(), QStringLiteral("select velko.pkg_velko.get_empresa empresa from dual"));
    }

    static void setCompany(Connection& connection, int company)
    {
        connection.execute(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:empresa); END;"),
                           [company](const QString&) { return QVariant(company); });
    }
};

TEST_P(LostConnectionTest, ABackendTerminatedMidSaveWritesNothingAndTheNextActionReconnects)
{
    int afterConnectRuns = 0;
    database.setDriverName(db->driverName());
    database.setParams(db->params());
    database.afterConnect = [&](Database& sender) {
        ++afterConnectRuns;
        setCompany(*sender.handle(), 3);
    };
    openForms();
    type(1, QStringLiteral("ANTES DA QUEDA"));
    forms.append();
    forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).setAsInteger(9500);
    forms.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("NOVA"));
    forms.post();

    // The save's first step is written; the backend dies before the commit hook's statement.
    database.startTransaction();
    forms.applyUpdates();
    terminateOtherSessions();
    Query commitHook(QStringLiteral("Data_Base"));
    commitHook.setSqlText(QStringLiteral("update velko_mat.forma_pagamento set dias = dias where codigo_forma_pagamento = 5"));
    const std::string raw = messageOf<EConnectionLost>([&] { commitHook.execSql(); });
    EXPECT_THROW(commitHook.execSql(), EConnectionLost) << "a statement after the lost transaction would run outside it";
    database.rollback();

    EXPECT_EQ(stored(QStringLiteral("descricao"), 1), QStringLiteral("À Vista"));
    EXPECT_EQ(stored(QStringLiteral("descricao"), 9500), QStringLiteral("<none>"));
    EXPECT_EQ(translatedBy(database.connection(), raw), lostConnectionText) << "raw: " << raw;
    EXPECT_EQ(afterConnectRuns, 2) << "the after-connect steps did not run on the new session";
    EXPECT_EQ(companyOfSession(), QStringLiteral("3"));

    save();
    EXPECT_EQ(stored(QStringLiteral("descricao"), 1), QStringLiteral("ANTES DA QUEDA"));
    EXPECT_EQ(stored(QStringLiteral("descricao"), 9500), QStringLiteral("NOVA"));
}

TEST_P(LostConnectionTest, AnAdoptedConnectionComesBackThroughTheSameHandleWithItsOpenersSession)
{
    int hostPreparations = 0;
    adoptHostConnection();
    host->afterReconnect = [&](Connection& connection) {
        ++hostPreparations;
        setCompany(connection, 5);
    };
    openForms();
    type(2, QStringLiteral("DEPOIS DA QUEDA"));
    terminateOtherSessions();

    const std::string raw = messageOf<EConnectionLost>([this] { save(); });

    EXPECT_EQ(translatedBy(database.connection(), raw), lostConnectionText) << "raw: " << raw;
    EXPECT_EQ(database.handle(), host.get());
    EXPECT_EQ(hostPreparations, 1);
    EXPECT_EQ(companyOfSession(), QStringLiteral("5"));
    EXPECT_EQ(stored(QStringLiteral("descricao"), 2), QStringLiteral("7 Dias"));
    save();
    EXPECT_EQ(stored(QStringLiteral("descricao"), 2), QStringLiteral("DEPOIS DA QUEDA"));
}

VELKO_DATABASE_TEST_SUITE(LostConnectionTest);

// A server that does not answer ---------------------------------------------------------------

/// Stops a PostgreSQL backend of the test cluster, as a stalled server would be, for at most
/// `seconds`: a watchdog process resumes it then, even if the test fails or dies on the way.
class StoppedBackend {
public:
    StoppedBackend(pid_t backend, int seconds) : backend_(backend)
    {
        watchdog_ = fork();
        if (watchdog_ == 0) {
            sleep(unsigned(seconds));
            kill(backend, SIGCONT);
            _exit(0);
        }
        stopped_ = watchdog_ > 0 && kill(backend_, SIGSTOP) == 0;
    }
    ~StoppedBackend()
    {
        kill(backend_, SIGCONT);
        if (watchdog_ > 0) {
            kill(watchdog_, SIGKILL);
            waitpid(watchdog_, nullptr, 0);
        }
    }
    StoppedBackend(const StoppedBackend&) = delete;
    StoppedBackend& operator=(const StoppedBackend&) = delete;
    bool stopped() const { return stopped_; }

private:
    pid_t backend_;
    pid_t watchdog_ = -1;
    bool stopped_ = false;
};

class ServerTimeoutTest : public LostConnectionTest {
protected:
    void SetUp() override
    {
        // Short, so the test waits a second, not the default's.
        qputenv("VELKO_SERVER_TIMEOUT_MS", "1000");
        LostConnectionTest::SetUp();
    }
    void TearDown() override
    {
        qunsetenv("VELKO_SERVER_TIMEOUT_MS");
        LostConnectionTest::TearDown();
    }

    /// The server process of `connection`'s session, when the server runs on this machine
    /// (loopback or a local socket): only then may the test stop it.
    static std::optional<pid_t> localBackendOf(Connection& connection)
    {
        const auto rows = connection.driver().query(
            {"select coalesce(host(inet_server_addr()), 'socket') in ('socket', '127.0.0.1', '::1'), pg_backend_pid()", {}},
            {});
        std::vector<Value> row;
        if (!rows->fetch(row) || std::get<std::int64_t>(row[0]) != 1)
            return std::nullopt;
        return pid_t(std::get<std::int64_t>(row[1]));
    }
};

// The host's backend stops answering in the middle of the user's work: the save gives up after
// the limit with the lost-connection message, the raw text stays out, and saving again works
// on a new session while the old backend is still stopped.
TEST_P(ServerTimeoutTest, ASaveToAStalledServerGivesUpAfterTheLimitAndCanBeRepeated)
{
    adoptHostConnection();
    openForms();
    type(2, QStringLiteral("DEPOIS DA PARADA"));
    const auto backend = localBackendOf(*host);
    if (!backend)
        GTEST_SKIP() << "the test server is not on this machine";
    const StoppedBackend stalled(*backend, 5);
    ASSERT_TRUE(stalled.stopped());

    QElapsedTimer waited;
    waited.start();
    const std::string raw = messageOf<EConnectionLost>([this] { save(); });
    EXPECT_LT(waited.elapsed(), 4000) << "the wait was not bounded by the limit";
    EXPECT_GE(waited.elapsed(), 900) << "gave up before the limit";
    EXPECT_EQ(raw, ConnectionLoss::message());
    EXPECT_EQ(translatedBy(database.connection(), raw), lostConnectionText);
    EXPECT_TRUE(forms.updatesPending()) << "the user's change was lost";

    save();
    EXPECT_EQ(stored(QStringLiteral("descricao"), 2), QStringLiteral("DEPOIS DA PARADA"));
}

// However the link is lost, the caller meets one message, without the driver's words or the
// server's address (they go to the log).
TEST_P(ServerTimeoutTest, EveryWayOfLosingTheServerGivesTheSameMessage)
{
    const std::vector<std::pair<const char*, std::function<std::string()>>> ways = {
        {"a session ended by the administrator (also a restart)",
         [this] {
             auto connection = db->connect();
             terminateOtherSessions();
             return messageOf<EConnectionLost>([&] { countOf(*connection, QStringLiteral("select count(*) from dual")); });
         }},
        {"a stopped server",
         [this] {
             auto connection = db->connect();
             const auto backend = localBackendOf(*connection);
             if (!backend)
                 return std::string(ConnectionLoss::message());
             const StoppedBackend stalled(*backend, 5);
             return messageOf<EConnectionLost>([&] { countOf(*connection, QStringLiteral("select count(*) from dual")); });
         }},
        {"a server that refuses the connection",
         [] {
             ParamList params;
             params.append(QStringLiteral("CONNINFO"), QStringLiteral("host=127.0.0.1 port=%1 dbname=velko").arg(closedPort()));
             return messageOf<EConnectionLost>(
                 [&] { Session::defaultSession().openConnection(QStringLiteral("POSTGRESQL"), params); });
         }},
    };
    for (const auto& [way, lose] : ways) {
        SCOPED_TRACE(way);
        const std::string message = lose();
        EXPECT_EQ(message, ConnectionLoss::message());
        EXPECT_EQ(message.find("127.0.0.1"), std::string::npos);
    }
}

VELKO_DATABASE_TEST_SUITE(ServerTimeoutTest);

// SQLite writers ------------------------------------------------------------------------------

constexpr int writers = 6;
constexpr int rowsPerWriter = 25;

/// One writer process: a connection of its own for each row, opened while the others write,
/// and one transaction per row. The exit status.
int writeRows(const TestDatabase& db, int writer)
{
    try {
        for (int i = 0; i < rowsPerWriter; ++i) {
            const int code = 10000 + writer * 100 + i;
            auto connection = db.connect();
            connection->startTransaction();
            connection->execute(QStringLiteral("insert into velko_mat.forma_pagamento (codigo_forma_pagamento, descricao) "
                                               "values (:c, 'ESCRITOR')"),
                                [code](const QString&) { return QVariant(code); });
            connection->commit();
        }
        return 0;
    } catch (const std::exception& e) {
        fprintf(stderr, "writer %d: %s\n", writer, e.what());
        return 1;
    }
}

TEST(SqliteWritersTest, SixProcessesWritingAtOnceAllOpenTheFileAndWriteEveryRow)
{
    const TestDatabase db(Backend::SQLite);
    // As a file left by an older build: the writers switch it to write-ahead logging themselves.
    db.connect()->executeScript("PRAGMA journal_mode = DELETE");
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Every writer starts when the parent closes the pipe: all open the file at once.
            close(go[1]);
            char ignored;
            [[maybe_unused]] const auto closed = read(go[0], &ignored, 1);
            _exit(writeRows(db, writer));
        }
        children.push_back(child);
    }
    close(go[0]);
    close(go[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed; see its message above";
    }

    auto reader = db.connect();
    EXPECT_EQ(countOf(*reader, QStringLiteral("select count(*) from velko_mat.forma_pagamento where descricao = 'ESCRITOR'")),
              writers * rowsPerWriter);
    EXPECT_TRUE(QFile::exists(db.params().value(QStringLiteral("DATABASE NAME")) + QStringLiteral("-wal")))
        << "the file is not in write-ahead-log mode";
}

} // namespace
