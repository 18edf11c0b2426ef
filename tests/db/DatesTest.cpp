// Oracle's DATE on both databases: a clock that moves inside a transaction, and a date and time
// as written whatever the time zone's clock changes.
#include <gtest/gtest.h>

#include <QThread>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "Connection.h"
#include "Query.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

/// Runs the client, and the PostgreSQL session, in São Paulo's time zone, whose clocks jumped
/// from 00:00 to 01:00 on 04/11/2018.
class SaoPauloTime {
public:
    explicit SaoPauloTime(Connection& connection)
    {
        const char* zone = std::getenv("TZ");
        previous_ = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "America/Sao_Paulo", 1);
        tzset();
        if (connection.dialect() == sql::Dialect::PostgreSQL)
            connection.executeScript("SET TimeZone = 'America/Sao_Paulo'");
    }
    ~SaoPauloTime()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    SaoPauloTime(const SaoPauloTime&) = delete;
    SaoPauloTime& operator=(const SaoPauloTime&) = delete;

private:
    std::optional<std::string> previous_;
};

class DatesTest : public BoundDatabaseTest {
protected:
    Field& selectOne(Query& query, const QString& expression)
    {
        query.close();
        query.setSqlText(QStringLiteral("SELECT ") + expression + QStringLiteral(" D FROM DUAL"));
        query.open();
        return query.fieldByName(QStringLiteral("D"));
    }
};

// DataHoraServidor inside the host's transaction must answer the server's clock, not the
// transaction's start.
TEST_P(DatesTest, SysdateMovesOnInsideATransaction)
{
    Query clock(QStringLiteral("Data_Base"));
    database.startTransaction();
    const QDateTime first = selectOne(clock, QStringLiteral("SYSDATE")).asDateTime();
    QThread::msleep(1100);
    const QDateTime second = selectOne(clock, QStringLiteral("SYSDATE")).asDateTime();
    database.rollback();
    EXPECT_GE(first.secsTo(second), 1);
}

TEST_P(DatesTest, MidnightThatTheLocalClockSkippedIsStillMidnight)
{
    const SaoPauloTime saoPaulo(*host);
    Query query(QStringLiteral("Data_Base"));
    Field& date = selectOne(query, QStringLiteral("TO_DATE('04/11/2018', 'DD/MM/YYYY')"));
    EXPECT_EQ(date.asString(), QStringLiteral("04/11/2018"));
    EXPECT_EQ(date.asDateTime().date(), QDate(2018, 11, 4));
    EXPECT_EQ(date.asDateTime().time(), QTime(0, 0));
    EXPECT_EQ(selectOne(query, QStringLiteral("TO_CHAR(TO_DATE('04/11/2018', 'DD/MM/YYYY') + 0.5, 'DD/MM/YYYY HH24:MI')")).asString(),
              QStringLiteral("04/11/2018 12:00"));
}

// A user types that day into a date field and it is stored as typed.
TEST_P(DatesTest, ADateTypedOnTheDayOfTheClockChangeIsStored)
{
    const SaoPauloTime saoPaulo(*host);
    Query pending(QStringLiteral("Data_Base"));
    pending.setSqlText(QStringLiteral("insert into velko_fis.inconsistencia_contabil_pendente (chave, data) values (1, :data)"));
    Query typed(QStringLiteral("Data_Base"));
    Field& date = selectOne(typed, QStringLiteral("TO_DATE('01/01/2018', 'DD/MM/YYYY')"));
    typed.edit();
    date.setAsString(QStringLiteral("04/11/2018"));
    pending.paramByName(QStringLiteral("data")).setValue(date.value());
    pending.execSql();
    Query stored(QStringLiteral("Data_Base"));
    stored.setSqlText(QStringLiteral("select to_char(data, 'DD/MM/YYYY HH24:MI') D from velko_fis.inconsistencia_contabil_pendente"));
    stored.open();
    EXPECT_EQ(stored.fieldByName(QStringLiteral("D")).asString(), QStringLiteral("04/11/2018 00:00"));
}

VELKO_DATABASE_TEST_SUITE(DatesTest);

} // namespace
