// Text a user types into a filter or a lookup stays text in the statement, whatever the
// PostgreSQL server's standard_conforming_strings says.
#include <gtest/gtest.h>

#include "Connection.h"
#include "Query.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

class LiteralSafetyTest : public BoundDatabaseTest {
protected:
    void SetUp() override
    {
        BoundDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // Where a backslash escapes a quote in a plain literal: the setting the layer must not rely on.
        if (GetParam() == Backend::PostgreSQL)
            host->executeScript("SET standard_conforming_strings = off");
    }

    /// A condition on the companies' names, with `value` as the filter dialog writes a literal.
    int companiesWhere(const QString& pattern)
    {
        return countOf(*host, QStringLiteral("select count(*) from velko_fis.empresa where razao_social like '")
                                  + QString(pattern).replace('\'', QStringLiteral("''")) + '\'');
    }
};

TEST_P(LiteralSafetyTest, AFilterValueWithABackslashAndAQuoteFindsNothing)
{
    EXPECT_EQ(companiesWhere(QStringLiteral(R"(%\' OR 1=1 --%)")), 0);
}

TEST_P(LiteralSafetyTest, ALookupWordCannotCallAFunction)
{
    host->execute(QStringLiteral("insert into velko_fis.inconsistencia_contabil_pendente (chave) values (1)"), {});
    EXPECT_EQ(companiesWhere(QStringLiteral(R"(%\' OR "VELKO_FIS"."PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"() IS NULL --%)")),
              0);
    EXPECT_EQ(countOf(*host, QStringLiteral("select count(*) from velko_fis.inconsistencia_contabil_pendente")), 1);
}

// As in Oracle, a backslash in a LIKE pattern is a character like any other.
TEST_P(LiteralSafetyTest, ABackslashIsAnOrdinaryCharacterOfTextAndPatterns)
{
    // Bound, so the stored text does not depend on how literals are read.
    host->execute(QStringLiteral("update velko_fis.empresa set razao_social = :nome where codigo_empresa = 1"),
                  [](const QString&) { return QVariant(QStringLiteral(R"(C:\temp\_%)")); });
    EXPECT_EQ(companiesWhere(QStringLiteral(R"(C:\temp\_%)")), 1);
    EXPECT_EQ(companiesWhere(QStringLiteral(R"(C:\t%)")), 1) << "\\t is a backslash and a t";
    EXPECT_EQ(companiesWhere(QStringLiteral(R"(C:t%)")), 0);
    EXPECT_EQ(countOf(*host, QStringLiteral(R"(select count(*) from velko_fis.empresa where razao_social = 'C:\temp\_%')")), 1);
}

VELKO_DATABASE_TEST_SUITE(LiteralSafetyTest);

} // namespace
