// What observers of a query see: whenever it signals, its current row is a row it holds (or
// none), so bound controls that refresh at once read valid data.
#include <gtest/gtest.h>

#include <functional>

#include "Database.h"
#include "DatabaseError.h"
#include "PaymentFormStatements.h"
#include "Query.h"
#include "TestDatabase.h"
#include "UpdateSql.h"

using namespace platform::db;

namespace {

// Reads the query from inside its own signals, as a bound control would. The handlers are
// connected after open(), so they see only what the tests do.
class ObserverOrderTest : public BoundDatabaseTest {
public: // the cases below act on the fixture through a reference to it
    void SetUp() override
    {
        BoundDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        cachePaymentForms(forms, update);
        forms.open();
        // With at least two rows, deleting the last one still leaves a row to stand on.
        ASSERT_GT(forms.recordCount(), 1);
        // These three signals have one signature and fit in one list; the two below carry a row
        // number and are connected by themselves.
        for (auto signal : {&Query::stateChanged, &Query::rowsReset, &Query::currentRowChanged})
            QObject::connect(&forms, signal, [this] { readAsAControlDoes(); });
        QObject::connect(&forms, &Query::rowRemoved, [this](int) { readAsAControlDoes(); });
        QObject::connect(&forms, &Query::rowChanged, [this](int) { readAsAControlDoes(); });
    }

    void readAsAControlDoes()
    {
        ++notices;
        const int row = forms.currentRow();
        // -1 is valid only for an empty query; otherwise the row lies between 0 and recordCount()
        // - 1. A failed assertion leaves this handler, not the test that caused the signal.
        ASSERT_TRUE(row == -1 ? forms.isEmpty() : row >= 0 && row < forms.recordCount())
            << "current row " << row << " of " << forms.recordCount();
        for (int i = 0; i < forms.fieldCount(); ++i)
            forms.field(i).asString();
    }

    // Leaves the new row unposted, in the insert state, so that the caller chooses how it is
    // posted or given up.
    void typeNewForm(int code)
    {
        forms.append();
        forms.fieldByName(QStringLiteral("codigo_forma_pagamento")).setAsInteger(code);
        forms.fieldByName(QStringLiteral("descricao")).setAsString(QStringLiteral("NOVA"));
    }

    // Declared before `forms`, which is given its address, so that it is destroyed after the
    // query.
    UpdateSql update;
    Query forms{QStringLiteral("Data_Base")};
    int notices = 0;
};

TEST_P(ObserverOrderTest, DiscardingTheLastRowSignalsOnlyOnceTheCurrentRowIsValid)
{
    const int rows = forms.recordCount();
    const struct {
        const char* name;
        std::function<void(ObserverOrderTest&)> discard;
    } cases[] = {
        {"cancel of a new row", [](ObserverOrderTest& t) { t.typeNewForm(9001); t.forms.cancel(); }},
        {"cancel of the cache after a posted new row",
         [](ObserverOrderTest& t) { t.typeNewForm(9001); t.forms.post(); t.forms.cancelUpdates(); }},
        {"cancel of the cache while a new row is typed", [](ObserverOrderTest& t) { t.typeNewForm(9001); t.forms.cancelUpdates(); }},
        {"delete of a new row", [](ObserverOrderTest& t) { t.typeNewForm(9001); t.forms.remove(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted afresh, so that signals of an earlier case cannot satisfy the check below.
        notices = 0;
        c.discard(*this);
        EXPECT_GT(notices, 0);
        EXPECT_EQ(forms.recordCount(), rows);
        // The new row stood at index `rows`; once it is gone that index is past the end, and the
        // last stored row, `rows - 1`, must be current.
        EXPECT_EQ(forms.currentRow(), rows - 1);
        EXPECT_EQ(forms.state(), DataSetState::Browse);
    }

    // With 5 stored rows, index 4 is removed and index 3 becomes current.
    forms.last();
    forms.remove();
    EXPECT_EQ(forms.currentRow(), rows - 2) << "deleting the last stored row";
}

TEST_P(ObserverOrderTest, AFailedApplyOfANewRowLeavesItNew)
{
    // Posting goes only to the cache, so the duplicate key is not noticed until applyUpdates()
    // sends the insert.
    typeNewForm(1); // the key of a stored form
    forms.post();
    database.startTransaction();
    EXPECT_THROW(forms.applyUpdates(), EDatabaseError);
    database.rollback();

    // After the rollback the row must still count as new: resuming gives Insert, not Edit, and
    // cancelling drops it with nothing left to apply.
    forms.resumeInsert();
    EXPECT_EQ(forms.state(), DataSetState::Insert);
    EXPECT_EQ(forms.fieldByName(QStringLiteral("descricao")).asString(), QStringLiteral("NOVA")) << "what was typed is kept";
    forms.cancel();
    EXPECT_FALSE(forms.updatesPending()) << "given up, the row was never stored";

    forms.first();
    forms.resumeInsert();
    EXPECT_EQ(forms.state(), DataSetState::Edit) << "a stored row is edited";
}

VELKO_DATABASE_TEST_SUITE(ObserverOrderTest);

} // namespace
