// The windows survive the ways people leave them: a new set given up, a second list window
// closed before the first, a new set whose save the database refuses.
#include <QScopeGuard>
#include <QTest>

#include "DBCheckBox.h"
#include "DBComboBox.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "Database.h"
#include "ParametroScreenTest.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using platform::db::DataSetState;

// Lets a test move the module to a second connection, so that a window can be tried under another
// user's rights. The `database` object then points at `other` instead of `host`, and TearDown has
// to undo this before `other` is destroyed.
class WindowLifetimeTest : public ParametroScreenTest {
protected:
    /// Binds the module to a connection of `user` until the test ends.
    void workAs(const QString& user)
    {
        other = db->connect(user);
        database.setHandle(nullptr);
        database.setHandle(other.get());
    }

    void TearDown() override
    {
        // The list goes first, while the connection it worked on is still bound. The host's
        // connection is bound again before the base class tears down.
        lista.reset();
        if (other) {
            database.setHandle(nullptr);
            database.setHandle(host.get());
        }
        ParametroScreenTest::TearDown();
    }

    // Null unless workAs was called. The module gets only the bare pointer, so it must be detached
    // before this owner lets the connection go.
    std::unique_ptr<platform::db::Connection> other;
};

// Both ways of leaving run in one test, and their order matters: workAs lasts until TearDown, so
// the DEMO case has to come first.
TEST_P(WindowLifetimeTest, AGivenUpNewSetLeavesTheListOnOneOfItsRows)
{
    // `asked` tells whether Sair is expected to raise a question; where it is false, no answer is
    // queued.
    const struct {
        const char* how;
        const char* user;
        bool asked;
    } cases[] = {
        {"Sair, answered Não", "DEMO", true},
        {"Sair by a user without the update right", "CONSULTA", false},
    };
    const QString countSets = QStringLiteral("select count(*) from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO");
    // Counted once before both cases, so the check at the end covers them together.
    const int storedSets = stored(countSets).toInt();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (QString::fromUtf8(c.user) != QStringLiteral("DEMO"))
            workAs(QString::fromUtf8(c.user));
        openList();
        // Taken before B_Novo is clicked, so the equal count afterwards shows that the new row is
        // gone from the list's own query too, and not only from the table.
        const int rows = lista->MainTable->recordCount();
        script.then([this, &c](QWidget* modal) {
            TF_ParametroDetalhe* detalhe = detailWindow(modal);
            ASSERT_TRUE(detalhe);
            person::tick(detalhe->DBCheckBox1);
            // The answer has to be queued before the click that raises the question.
            if (c.asked)
                script.answer(QStringLiteral("mbNo"));
            person::click(detalhe->B_Sair);
        });
        person::click(lista->B_Novo);

        const platform::db::Query& sets = *lista->MainTable;
        EXPECT_EQ(sets.recordCount(), rows);
        EXPECT_EQ(sets.state(), DataSetState::Browse);
        // Rows count from 0: with 4 rows, an index of 4 would point past the last one and -1 at
        // none.
        EXPECT_TRUE(sets.currentRow() >= 0 && sets.currentRow() < rows) << sets.currentRow();
        EXPECT_EQ(lista->DBGrid1->model()->rowCount(), rows);
    }
    EXPECT_EQ(stored(countSets).toInt(), storedSets) << "nothing stored";
}

// F_Parametro names the newest list window only. Once that one is closed the pointer is null
// although the first list is still open, so the detail window must reach its set through the list
// that opened it.
TEST_P(WindowLifetimeTest, ADetailWindowWorksWithTheListThatOpenedIt)
{
    TF_Parametro& first = openList();
    {
        // The inner block destroys `second` at its end, which is what clears F_Parametro.
        TF_Parametro second;
        second.show();
        ASSERT_EQ(F_Parametro, &second) << "the newest list window is the designated one";
    }
    ASSERT_EQ(F_Parametro, nullptr);

    selectCompany(1);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        EXPECT_EQ(detalhe->DBCUnidade_Compra->currentText(), QStringLiteral("@")) << "bound to the set of company 1";
        detalhe->DBCUnidade_Compra->setFocus();
        // One Down moves the choice from "@" to the next unit, "KG", which is the value looked for
        // after the save.
        QTest::keyClick(detalhe->DBCUnidade_Compra, Qt::Key_Down);
        person::click(detalhe->B_Grava);
    });
    person::click(first.B_Altera);

    EXPECT_EQ(storedSet(1, QStringLiteral("UNIDADE_COMPRA")).toString(), QStringLiteral("KG"));
    EXPECT_EQ(listed(1, QStringLiteral("Unidade Compra")), QStringLiteral("KG")) << "the opening list read the sets again";
}

// The refused save is tried with company 1 and repeated in the same window with company 5. Had the
// window taken the set for a stored one after the refusal, the second save would not insert it.
TEST_P(WindowLifetimeTest, ANewSetTheDatabaseRefusesStaysNew)
{
    openList();
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        detalhe->DBLookupComboBox1->selectKey(1); // company 1 has a set already
        person::click(detalhe->B_Grava);
        ASSERT_EQ(errors.size(), 1) << "the unique key refuses the set";
        // The expected error is taken out, so anything found in `errors` later comes from the
        // steps below.
        errors.clear();
        EXPECT_TRUE(detalhe->isVisible());
        EXPECT_EQ(detalhe->MainTable->state(), DataSetState::Insert) << "the set is still a new one";

        detalhe->DBLookupComboBox1->selectKey(5);
        person::click(detalhe->SpeedButton4);
        EXPECT_EQ(detalhe->MainTable->state(), DataSetState::Edit) << "\"+\" saved the new set first";
        EXPECT_EQ(detalhe->Q_Pagamento->state(), DataSetState::Insert);
        person::click(detalhe->B_Sair);
    });
    person::click(lista->B_Novo);
    // The column argument also takes an aggregate. One set each means that the refused attempt
    // left nothing behind and that the later save stored the set once.
    EXPECT_EQ(storedSet(5, QStringLiteral("count(*)")).toInt(), 1);
    EXPECT_EQ(storedSet(1, QStringLiteral("count(*)")).toInt(), 1);
}

VELKO_DATABASE_TEST_SUITE(WindowLifetimeTest);

} // namespace
