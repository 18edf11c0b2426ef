// A query read in pages: the first page on open, the next ones when needed, every row where all
// are needed, no row read twice after a write, and other statements free to run between pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "Connection.h"
#include "Database.h"
#include "PaymentFormStatements.h"
#include "Query.h"
#include "TestDatabase.h"
#include "UpdateSql.h"

using namespace platform::db;

namespace {

// Small against the 21 added forms, which alone need six pages of 4, so reading to the end crosses
// several page boundaries.
constexpr int pageSize = 4;
constexpr int addedForms = 21;
const QString key = QStringLiteral("CODIGO_FORMA_PAGAMENTO");

// The forms are added and counted before the query opens, so `stored` is the number of rows a
// complete reading must give. Paging is also set before open(), with the column the statement is
// ordered by.
class PagedReadingTest : public BoundDatabaseTest {
protected:
    void SetUp() override
    {
        BoundDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        addPaymentForms(*host, 500, addedForms);
        stored = countOf(*host, QStringLiteral("select count(*) from velko_mat.forma_pagamento"));
        cachePaymentForms(forms, update);
        forms.readInPages({key}, pageSize);
        forms.open();
    }

    /// The keys of every row, read to the end.
    std::vector<int> allKeys()
    {
        // recordCount() is asked again on each pass, so the loop's bound is never an old one.
        std::vector<int> keys;
        for (int row = 0; row < forms.recordCount(); ++row) {
            forms.moveTo(row);
            keys.push_back(forms.fieldByName(key).asInteger());
        }
        return keys;
    }

    // The cache is cleared only after the database has committed; if applying or committing
    // throws, commitUpdates() is not reached and the changes stay pending.
    void save()
    {
        database.startTransaction();
        forms.applyUpdates();
        database.commit();
        forms.commitUpdates();
    }

    int stored = 0;
    UpdateSql update;
    Query forms{QStringLiteral("Data_Base")};
};

TEST_P(PagedReadingTest, OpenReadsOnePageAndTheRestComesWhenARowPastItIsNeeded)
{
    EXPECT_EQ(forms.fetchedCount(), pageSize);
    EXPECT_TRUE(forms.canFetchMore());
    EXPECT_FALSE(database.connection().inTransaction()) << "nothing stays open between pages";

    // Row 3 is the last of the first page; stepping to row 4 must fetch more instead of reporting
    // the end.
    forms.moveTo(pageSize - 1);
    forms.next();
    EXPECT_FALSE(forms.eof());
    EXPECT_EQ(forms.currentRow(), pageSize);
    EXPECT_GT(forms.fetchedCount(), pageSize);

    const std::vector<int> keys = allKeys();
    EXPECT_EQ(int(keys.size()), stored);
    EXPECT_FALSE(forms.canFetchMore());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // In a sorted list equal keys stand side by side, so comparing neighbours finds any row read
    // twice.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "a row read twice";
}

TEST_P(PagedReadingTest, LastAndTheEndOfNextSeeEveryRow)
{
    forms.last();
    EXPECT_EQ(forms.currentRow(), stored - 1);
    // The added codes run from 500 to 520, and 520 is the highest.
    EXPECT_EQ(forms.fieldByName(key).asInteger(), 500 + addedForms - 1);

    // Reopened, so that the walk starts again from a single page and next() has to fetch the
    // others.
    forms.close();
    forms.open();
    int visited = 0;
    for (forms.first(); !forms.eof(); forms.next())
        ++visited;
    EXPECT_EQ(visited, stored);
}

TEST_P(PagedReadingTest, OtherStatementsRunBetweenPagesAndLaterPagesSeeTheirWrites)
{
    // Code 990 sorts after 520, so the new row belongs to a page not yet read when it is written.
    host->startTransaction();
    host->execute(QStringLiteral("insert into velko_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) values (990, 'ÚLTIMA', 0)"),
                  [](const QString&) { return QVariant(); });
    host->commit();

    const std::vector<int> keys = allKeys();
    EXPECT_EQ(int(keys.size()), stored + 1);
    EXPECT_EQ(keys.back(), 990);
}

TEST_P(PagedReadingTest, ARowSavedPastThePagesReadIsNotReadAgain)
{
    // The first row moves to key 999, beyond the pages read. A later page would meet it again in
    // the database, though the query already holds it, so it must be left out there: 999 appears
    // once and the total stays at `stored`.
    forms.first();
    forms.edit();
    forms.fieldByName(key).setAsInteger(999);
    forms.post();
    save();
    EXPECT_TRUE(forms.canFetchMore());

    const std::vector<int> keys = allKeys();
    EXPECT_EQ(int(keys.size()), stored);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 999), 1);
    EXPECT_EQ(countOf(*host, QStringLiteral("select count(*) from velko_mat.forma_pagamento where codigo_forma_pagamento = 999")), 1);
}

TEST_P(PagedReadingTest, ANewRowComesAfterEveryRowOfTheStatement)
{
    // Appending first reads what remains, so the new row takes index `stored`, after the stored
    // rows.
    forms.append();
    EXPECT_FALSE(forms.canFetchMore());
    EXPECT_EQ(forms.fetchedCount(), stored + 1);
    EXPECT_EQ(forms.currentRow(), stored);
    forms.cancel();
}

TEST_P(PagedReadingTest, AWriteRolledBackIsForgottenSoAnotherUsersRowOfThatKeyIsRead)
{
    // The query writes key 997 and the write is undone. If it still remembered that key as its
    // own, it would skip the row another user then inserts under 997. The edited row is back under
    // its old key, hence `stored + 1`.
    forms.first();
    forms.edit();
    forms.fieldByName(key).setAsInteger(997);
    forms.post();
    database.startTransaction();
    forms.applyUpdates();
    database.rollback();
    forms.cancelUpdates();
    host->startTransaction();
    host->execute(QStringLiteral("insert into velko_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) values (997, 'OUTRO', 0)"),
                  [](const QString&) { return QVariant(); });
    host->commit();

    const std::vector<int> keys = allKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 997), 1) << "the other user's row was skipped";
    EXPECT_EQ(int(keys.size()), stored + 1);
}

TEST_P(PagedReadingTest, RowsThatShareTheFirstKeyAcrossAPageBoundaryAreAllRead)
{
    // Every added form falls due on the same day: the pages break inside that run of days.
    host->execute(QStringLiteral("update velko_mat.forma_pagamento set dias = 30 where codigo_forma_pagamento >= 500"),
                  [](const QString&) { return QVariant(); });
    // DIAS alone cannot tell where a page ended, since the 21 added forms share the value 30 and a
    // page holds 4. The code as second key gives each row a place of its own. Pairs compare by
    // days first and then by code, the order the check expects.
    Query byDays(QStringLiteral("Data_Base"));
    byDays.setSql(forms.sql());
    byDays.readInPages({QStringLiteral("DIAS"), key}, pageSize);
    byDays.open();
    std::vector<std::pair<int, int>> rows;
    for (byDays.first(); !byDays.eof(); byDays.next())
        rows.emplace_back(byDays.fieldByName(QStringLiteral("DIAS")).asInteger(), byDays.fieldByName(key).asInteger());
    EXPECT_EQ(int(rows.size()), stored);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "a row read twice";
}

TEST_P(PagedReadingTest, AnotherStatementReadsEveryRowAtOnce)
{
    // Paging is not switched off here: setting another statement, ordered by a column that is not
    // the page key, must be enough to make open() read it whole.
    forms.close();
    forms.setSql({QStringLiteral("select codigo_forma_pagamento, descricao, dias"),
                  QStringLiteral("from velko_mat.forma_pagamento order by descricao")});
    forms.open();
    EXPECT_EQ(forms.fetchedCount(), stored);
    EXPECT_FALSE(forms.canFetchMore());
}

VELKO_DATABASE_TEST_SUITE(PagedReadingTest);

} // namespace
