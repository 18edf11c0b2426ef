// Cached updates of a query: modify through OLD_ parameters, insert, delete, failed applies.
#include <gtest/gtest.h>

#include "Connection.h"
#include "Database.h"
#include "DatabaseError.h"
#include "PaymentFormStatements.h"
#include "Query.h"
#include "TestDatabase.h"
#include "UpdateSql.h"

using namespace platform::db;

namespace {

// Checks that edits, inserts and deletes posted to an open query stay in its cache until they are
// applied. Each test finds `forms` already open, set up by cachePaymentForms together with
// `update`; it changes rows and then calls save(), which applies them in one transaction on
// `database`. storedDescription reads through a separate connection, so it shows what was
// committed and not what the cache holds. save() calls commitUpdates only after the commit, so a
// failed save leaves the changes pending, to be corrected or cancelled.
class CachedUpdatesTest : public BoundDatabaseTest {
protected:
    void SetUp() override
    {
        BoundDatabaseTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so this one has to stop by
        // itself before it opens a query.
        if (IsSkipped())
            return;
        cachePaymentForms(forms, update);
        forms.open();
    }

    /// What another connection reads: the committed state.
    QString storedDescription(int code)
    {
        auto other = db->connect();
        auto rows = other->query(QStringLiteral("select descricao from velko_mat.forma_pagamento where codigo_forma_pagamento = :c"),
                                 [code](const QString&) { return QVariant(code); });
        std::vector<Value> row;
        if (!rows->fetch(row))
            return QStringLiteral("<none>");
        return isNull(row[0]) ? QString() : QString::fromStdString(std::get<std::string>(row[0]));
    }

    void save()
    {
        // Apply and commit are both inside the try: an exception from either one rolls back, then
        // goes on to the caller, where the tests expect it.
        database.startTransaction();
        try {
            forms.applyUpdates();
            database.commit();
        } catch (...) {
            database.rollback();
            throw;
        }
        // Reached only once the commit has succeeded. Called any earlier, it would give up the
        // pending changes although the database might still refuse them.
        forms.commitUpdates();
    }

    // Declared before `forms` and therefore destroyed after it, so the query does not outlive the
    // UpdateSql it was set up with.
    UpdateSql update;
    Query forms{QStringLiteral("Data_Base")};
};

// The key changes from `code` to 9001 in the same post as the description. The update has to look
// for the row under the key it was read with, as a search for 9001 would miss it. Afterwards the
// row must be found under 9001 and no longer under `code`.
TEST_P(CachedUpdatesTest, ModifyFindsTheRowByItsOldKeyEvenWhenTheKeyChanges)
{
    forms.first();
    const int code = forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).asInteger();
    forms.edit();
    forms.fieldByName(QStringLiteral("codigo_forma_pagamento")).setAsInteger(9001);
    forms.fieldByName(QStringLiteral("Descricao")).setAsString(QStringLiteral("À VISTA ALTERADA"));
    forms.post();
    EXPECT_TRUE(forms.updatesPending());
    // The value read from the database survives post(), because the later apply still needs it to
    // find the row.
    EXPECT_EQ(forms.fieldByName(QStringLiteral("codigo_forma_pagamento")).oldValue().toInt(), code);

    save();

    EXPECT_FALSE(forms.updatesPending());
    EXPECT_EQ(storedDescription(9001), QStringLiteral("À VISTA ALTERADA"));
    EXPECT_EQ(storedDescription(code), QStringLiteral("<none>"));
}

// Both changes are made before the first look at the table. The two reads before save() show that
// post() and remove() wrote nothing, the two after it that a single apply carried both.
TEST_P(CachedUpdatesTest, InsertAndDeleteReachTheDatabaseOnlyWhenApplied)
{
    forms.append();
    forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).setAsInteger(9100);
    forms.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("NOVA"));
    forms.fieldByName(QStringLiteral("DIAS")).setAsFloat(45);
    forms.post();
    forms.first();
    // Taken before remove(), after which the current record is no longer this one.
    const int deletedCode = forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).asInteger();
    forms.remove();
    EXPECT_EQ(storedDescription(9100), QStringLiteral("<none>"));
    EXPECT_NE(storedDescription(deletedCode), QStringLiteral("<none>"));

    save();

    EXPECT_EQ(storedDescription(9100), QStringLiteral("NOVA"));
    EXPECT_EQ(storedDescription(deletedCode), QStringLiteral("<none>"));
}

// Pairs a change the database accepts with one it refuses, so that the failed save has something
// to undo. The table must then show the old description while the cache still holds both MUDOU and
// DUPLICADA.
TEST_P(CachedUpdatesTest, AFailedApplyRollsBackAndKeepsTheCacheAndTheRow)
{
    forms.first();
    const int firstCode = forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).asInteger();
    const QString firstDescription = storedDescription(firstCode);
    forms.edit();
    forms.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("MUDOU"));
    forms.post();
    // A second row taking the first row's key breaks the primary key while applying.
    forms.append();
    forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).setAsInteger(firstCode);
    forms.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("DUPLICADA"));
    forms.post();

    EXPECT_THROW(save(), EDatabaseError);

    EXPECT_TRUE(forms.updatesPending());
    EXPECT_EQ(storedDescription(firstCode), firstDescription) << "the first statement was not rolled back";
    // The failed apply also leaves the cursor on the appended row. Moving to the first one then
    // shows that the earlier edit is still cached as well.
    EXPECT_EQ(forms.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("DUPLICADA"));
    forms.first();
    EXPECT_EQ(forms.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("MUDOU"));

    // Corrected, the same cache saves.
    forms.last();
    // The insert of this row is still pending, so the edit must change the key that gets inserted.
    // An update would find nothing, as the row was never stored.
    forms.edit();
    forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).setAsInteger(9200);
    forms.post();
    save();
    EXPECT_EQ(storedDescription(firstCode), QStringLiteral("MUDOU"));
    EXPECT_EQ(storedDescription(9200), QStringLiteral("DUPLICADA"));
}

// A statement that matches no row is not an error to the database itself, so the apply has to
// notice it and raise. The test covers the update first and, after cancelling it, the delete.
TEST_P(CachedUpdatesTest, ModifyOrDeleteOfARowDeletedMeanwhileRaises)
{
    forms.first();
    const int code = forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).asInteger();
    auto otherUser = db->connect();
    otherUser->execute(QStringLiteral("delete from velko_mat.forma_pagamento where codigo_forma_pagamento = :c"),
                       [code](const QString&) { return QVariant(code); });

    forms.edit();
    forms.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("PERDIDA"));
    forms.post();
    EXPECT_THROW(save(), ERecordChanged);
    EXPECT_TRUE(forms.updatesPending());

    // Cancelling drops the edit but does not read the table again: the deleted row is still in the
    // cache, so first() lands on it and remove() can queue a delete for it.
    forms.cancelUpdates();
    forms.first();
    forms.remove();
    EXPECT_THROW(save(), ERecordChanged);
}

// Queues one change of each kind, an edit on the first row, a delete of the last and a new row,
// and never saves. One cancelUpdates() has to undo all three.
TEST_P(CachedUpdatesTest, CancelUpdatesRestoresWhatWasRead)
{
    const int count = forms.recordCount();
    forms.first();
    const QString description = forms.fieldByName(QStringLiteral("DESCRICAO")).asString();
    forms.edit();
    forms.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("X"));
    forms.post();
    forms.last();
    forms.remove();
    forms.append();
    forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).setAsInteger(9300);
    forms.post();

    forms.cancelUpdates();

    EXPECT_FALSE(forms.updatesPending());
    EXPECT_EQ(forms.recordCount(), count);
    forms.first();
    EXPECT_EQ(forms.fieldByName(QStringLiteral("DESCRICAO")).asString(), description);
}

TEST_P(CachedUpdatesTest, EditingStatesAndEvents)
{
    std::vector<std::string> events;
    forms.beforePost = [&](Query&) { events.push_back("beforePost"); };
    forms.afterPost = [&](Query&) { events.push_back("afterPost"); };
    // Runs before append() returns, with the new row already open for writing, so a handler can
    // fill in defaults: DIAS reads 30 right after the append.
    forms.afterInsert = [&](Query& q) {
        events.push_back("afterInsert");
        q.fieldByName(QStringLiteral("DIAS")).setAsFloat(30);
    };
    forms.append();
    EXPECT_EQ(forms.state(), DataSetState::Insert);
    EXPECT_DOUBLE_EQ(forms.fieldByName(QStringLiteral("DIAS")).asFloat(), 30);
    forms.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).setAsInteger(9400);
    forms.post();
    EXPECT_EQ(forms.state(), DataSetState::Browse);
    EXPECT_EQ(events, (std::vector<std::string>{"afterInsert", "beforePost", "afterPost"}));

    // A before-post handler that throws keeps the row in editing.
    forms.beforePost = [](Query&) { throw EDatabaseError("recusado"); };
    forms.edit();
    forms.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Y"));
    // The exception leaves post() before the change is accepted, so the state stays Edit and the
    // typed value is kept for another try.
    EXPECT_THROW(forms.post(), EDatabaseError);
    EXPECT_EQ(forms.state(), DataSetState::Edit);
    EXPECT_EQ(forms.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Y"));
}

VELKO_DATABASE_TEST_SUITE(CachedUpdatesTest);

} // namespace
