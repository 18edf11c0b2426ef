// A number travels exactly from the field to the database and back, and sums as Oracle sums.
#include <gtest/gtest.h>

#include <limits>

#include "Database.h"
#include "DatabaseError.h"
#include "EInexactNumber.h"
#include "Decimal.h"
#include "ParametroSql.h"
#include "Query.h"
#include "TestDatabase.h"
#include "UpdateSql.h"

using namespace platform::db;

namespace {

// The parse result is dereferenced without a check, so pass only text that is a valid number.
Decimal number(const char* text) { return *Decimal::parse(text); }

/// The payment forms of set 1 (30, 30 and 40 % in the seed) in the payment screen's query.
class ExactNumbersTest : public BoundDatabaseTest {
protected:
    void SetUp() override
    {
        BoundDatabaseTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would run without a prepared database.
        if (IsSkipped())
            return;
        update.modifySql = ParametroSql::pagamentoModify();
        update.insertSql = ParametroSql::pagamentoInsert();
        update.deleteSql = ParametroSql::pagamentoDelete();
        openForms(forms);
    }

    // Also opens the fresh query of storedPercentages(). The ORDER BY fixes which row each typed
    // percentage lands in and which one first() means.
    void openForms(Query& query)
    {
        query.setCachedUpdates(true);
        query.setUpdateObject(&update);
        query.setSql(ParametroSql::pagamentos() << QStringLiteral("ORDER BY ID_PARAMETRO_FORMA_PAGAMENTO"));
        query.paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO")).setAsFloat(1);
        query.open();
    }

    /// Types the percentages into the rows as a user does, with a decimal comma, and saves.
    void typeAndSave(const QStringList& percentages)
    {
        // The nth percentage goes to the nth row by ID, so three values replace the whole set (30,
        // 30, 40) and a shorter list would leave the last rows as they were.
        forms.first();
        for (const QString& percentage : percentages) {
            forms.edit();
            forms.fieldByName(QStringLiteral("Porcentagem")).setAsString(percentage);
            forms.post();
            forms.next();
        }
        // post() above only fills the cache; applyUpdates() sends the statements. The cache is
        // cleared after the commit, so a failure before that point leaves the edits pending.
        database.startTransaction();
        forms.applyUpdates();
        database.commit();
        forms.commitUpdates();
    }

    /// The percentages as a new reading of the database gives them.
    QStringList storedPercentages()
    {
        // A separate query has to run its own select, so the result cannot come from the edits
        // cached in forms.
        Query fresh(QStringLiteral("Data_Base"));
        openForms(fresh);
        QStringList percentages;
        for (fresh.first(); !fresh.eof(); fresh.next())
            percentages << fresh.fieldByName(QStringLiteral("Porcentagem")).asString();
        return percentages;
    }

    // Declared before forms because forms keeps its address: members are destroyed in reverse
    // order, so the query goes first.
    UpdateSql update;
    Query forms{QStringLiteral("Data_Base")};
};

TEST_P(ExactNumbersTest, TypedPercentagesAreStoredAsTypedAndFoundByTheirValue)
{
    // Comma, point and trailing zero are mixed on purpose: the first two spellings are the same
    // value, so the count below finds 2 rows and leaves out 33.4.
    typeAndSave({QStringLiteral("33,3"), QStringLiteral("33.30"), QStringLiteral("33.4")});

    EXPECT_EQ(storedPercentages(), (QStringList{"33.3", "33.3", "33.4"})) << "no binary neighbour, no trailing zero";
    EXPECT_EQ(countOf(*host, QStringLiteral("select count(*) from velko_pec.parametro_forma_pagamento "
                                            "where id_parametro_ordem_compra_gado = 1 and porcentagem = 33.3")),
              2);
}

// The payment screen checks that the forms of a set make exactly 100 %.
TEST_P(ExactNumbersTest, PercentagesSumToExactly100InTheDatabaseAndInTheFields)
{
    // 0.01 + 65.4 + 34.59 is exactly 100, yet none of the three has an exact binary form, so a sum
    // through doubles would depend on rounding.
    typeAndSave({QStringLiteral("0,01"), QStringLiteral("65,4"), QStringLiteral("34,59")});

    Query total(QStringLiteral("Data_Base"));
    total.setSql(ParametroSql::porcentagemTotal());
    total.paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO")).setAsFloat(1);
    total.open();
    EXPECT_EQ(total.fieldByName(QStringLiteral("TOTAL")).asDecimal(), number("100"));
    EXPECT_EQ(total.fieldByName(QStringLiteral("TOTAL")).asString(), QStringLiteral("100"));

    Decimal sum;
    for (forms.first(); !forms.eof(); forms.next())
        sum = sum + forms.fieldByName(QStringLiteral("Porcentagem")).asDecimal();
    EXPECT_EQ(sum, number("100"));
    // The loop has run to the end, where the fields still show the last row, 34.59.
    EXPECT_DOUBLE_EQ(forms.fieldByName(QStringLiteral("Porcentagem")).asFloat(), 34.59) << "a double where one is asked for";
}

// 38 digits are Oracle's; SQLite keeps 15 and refuses more rather than storing another number.
TEST_P(ExactNumbersTest, ANumberOfTwentyDigitsIsKeptOrRefusedNeverChanged)
{
    forms.first();
    forms.edit();
    forms.fieldByName(QStringLiteral("Porcentagem")).setAsDecimal(number("12345678901234567890"));
    forms.post();
    database.startTransaction();
    // The refusal comes while the transaction is open, so it is rolled back before the stored
    // value, still the seed's 30, is read again.
    if (GetParam() == Backend::SQLite) {
        EXPECT_THROW(forms.applyUpdates(), EInexactNumber);
        database.rollback();
        EXPECT_EQ(storedPercentages().first(), QStringLiteral("30"));
        return;
    }
    forms.applyUpdates();
    database.commit();
    EXPECT_EQ(storedPercentages().first(), QStringLiteral("12345678901234567890"));
}

TEST_P(ExactNumbersTest, NanAndInfinityAreRefusedWithAClearError)
{
    for (const double notStorable : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Query insert(QStringLiteral("Data_Base"));
        insert.setSqlText(QStringLiteral("insert into velko.velko_session (name, n_value) values ('X', :v)"));
        // Outside the try block: setting the parameter must succeed, and the error is expected
        // only from execSql().
        insert.paramByName(QStringLiteral("v")).setAsFloat(notStorable);
        try {
            insert.execSql();
            // Records the failure without leaving the loop, so infinity is still tried when NaN
            // was wrongly accepted.
            ADD_FAILURE() << notStorable << " was stored";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("not a finite number"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(countOf(*host, QStringLiteral("select count(*) from velko.velko_session")), 0);
}

VELKO_DATABASE_TEST_SUITE(ExactNumbersTest);

} // namespace
