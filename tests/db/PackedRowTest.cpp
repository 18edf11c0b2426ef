// Each row a query reads is kept in one buffer whose sizes take two bytes, or four in a row of
// 64 KiB and more: every cell reads back as selected, on both sides of that line.
#include <gtest/gtest.h>

#include "Query.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

using PackedRowTest = BoundDatabaseTest;

TEST_P(PackedRowTest, EveryCellOfAShortOrALongRowReadsBackAsSelected)
{
    for (const int length : {0, 10, 65'400, 65'600, 70'000}) {
        SCOPED_TRACE(length);
        const QString text(length, QLatin1Char('x'));
        Query query(QStringLiteral("Data_Base"));
        query.setSqlText(QStringLiteral("SELECT 'Frigorífico' ANTES, :LONGO LONGO, 'São João' DEPOIS, 33.3 PERCENTUAL, "
                                        "-7 DIAS, NULL NADA FROM DUAL"));
        query.paramByName(QStringLiteral("LONGO")).setAsString(text);
        query.open();
        ASSERT_EQ(query.recordCount(), 1);
        EXPECT_EQ(query.fieldByName(QStringLiteral("ANTES")).asString(), QStringLiteral("Frigorífico"));
        // An empty text is a null, as in Oracle.
        EXPECT_EQ(query.fieldByName(QStringLiteral("LONGO")).isNull(), length == 0);
        EXPECT_EQ(query.fieldByName(QStringLiteral("LONGO")).asString(), text);
        EXPECT_EQ(query.fieldByName(QStringLiteral("DEPOIS")).asString(), QStringLiteral("São João"));
        EXPECT_EQ(query.fieldByName(QStringLiteral("PERCENTUAL")).asDecimal(), *Decimal::parse("33.3"));
        EXPECT_EQ(query.fieldByName(QStringLiteral("DIAS")).asInteger(), -7);
        EXPECT_TRUE(query.fieldByName(QStringLiteral("NADA")).isNull());
    }
}

VELKO_DATABASE_TEST_SUITE(PackedRowTest);

} // namespace
