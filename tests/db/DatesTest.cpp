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

// Every way a date reaches the database and comes back, on the day São Paulo's clocks skipped
// midnight (04/11/2018) and on the evening they went back from 00:00 to 23:00 (16/02/2019, when
// 23:00 to 23:59 happened twice). Oracle's DATE has no time zone: each keeps the wall clock written.
TEST_P(DatesTest, EveryPathKeepsTheWallClockAtTheGapAndAtTheRepeatedHour)
{
    const SaoPauloTime saoPaulo(*host);
    const struct {
        const char* path;
        QString stored; // the Oracle expression inserted
        QVariant parameter;
        const char* oracle; // Oracle's TO_CHAR(value, 'DD/MM/YYYY HH24:MI:SS')
    } cases[] = {
        {"a date parameter on the skipped midnight", QStringLiteral(":d"), QDate(2018, 11, 4), "04/11/2018 00:00:00"},
        {"a date-time parameter in the skipped hour", QStringLiteral(":d"), QDateTime(QDate(2018, 11, 4), QTime(0, 30)),
         "04/11/2018 00:30:00"},
        {"a date-time parameter in the repeated hour", QStringLiteral(":d"),
         QDateTime(QDate(2019, 2, 16), QTime(23, 30)), "16/02/2019 23:30:00"},
        {"TO_DATE in the skipped hour", QStringLiteral("TO_DATE('04/11/2018 00:30', 'DD/MM/YYYY HH24:MI')"), {},
         "04/11/2018 00:30:00"},
        {"half a day added into the skipped midnight",
         QStringLiteral("TO_DATE('03/11/2018 12:00', 'DD/MM/YYYY HH24:MI') + 0.5"), {}, "04/11/2018 00:00:00"},
        {"an hour added across the repeated hour",
         QStringLiteral("TO_DATE('16/02/2019 23:30', 'DD/MM/YYYY HH24:MI') + 1/24"), {}, "17/02/2019 00:30:00"},
        {"a day taken from the day after the skipped midnight",
         QStringLiteral("TO_DATE('05/11/2018', 'DD/MM/YYYY') - 1"), {}, "04/11/2018 00:00:00"},
    };
    Query read(QStringLiteral("Data_Base"));
    int key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ++key;
        Query insert(QStringLiteral("Data_Base"));
        insert.setSqlText(QStringLiteral("insert into velko_fis.inconsistencia_contabil_pendente (chave, data) values (")
                          + QString::number(key) + QStringLiteral(", ") + c.stored + QStringLiteral(")"));
        if (c.parameter.isValid())
            insert.paramByName(QStringLiteral("d")).setValue(c.parameter);
        insert.execSql();

        const QString where = QStringLiteral(" from velko_fis.inconsistencia_contabil_pendente where chave = ") + QString::number(key);
        read.close();
        read.setSqlText(QStringLiteral("select to_char(data, 'DD/MM/YYYY HH24:MI:SS') texto, data") + where);
        read.open();
        EXPECT_EQ(read.fieldByName(QStringLiteral("TEXTO")).asString(), QString::fromUtf8(c.oracle)) << "as stored";
        const QDateTime back = read.fieldByName(QStringLiteral("DATA")).asDateTime();
        const QString oracle = QString::fromUtf8(c.oracle);
        EXPECT_EQ(back.date().toString(QStringLiteral("dd/MM/yyyy")) + back.time().toString(QStringLiteral(" HH:mm:ss")), oracle)
            << "as read back";

        // Compared with the same wall clock given as a parameter, the row is found.
        const QDate day = QDate::fromString(oracle.left(10), QStringLiteral("dd/MM/yyyy"));
        const QTime time = QTime::fromString(oracle.mid(11), QStringLiteral("HH:mm:ss"));
        read.close();
        read.setSqlText(QStringLiteral("select count(*) n") + where + QStringLiteral(" and data = :d"));
        read.paramByName(QStringLiteral("d")).setValue(time == QTime(0, 0) ? QVariant(day) : QVariant(QDateTime(day, time)));
        read.open();
        EXPECT_EQ(read.fieldByName(QStringLiteral("N")).asInteger(), 1) << "compared with a parameter";
    }

    // The difference of two dates across the skipped midnight is a whole day, as on the wall.
    Field& days = selectOne(read, QStringLiteral("TO_DATE('05/11/2018', 'DD/MM/YYYY') - TO_DATE('04/11/2018', 'DD/MM/YYYY')"));
    EXPECT_EQ(days.asString(), QStringLiteral("1"));
}

VELKO_DATABASE_TEST_SUITE(DatesTest);

} // namespace
