// The payment forms of a new set: each posted row checked and written at once.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <functional>

#include "DBGrid.h"
#include "ParametroScreenTest.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_Erro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using platform::db::DataSetState;

const QString percentageRequired = QStringLiteral("Atenção, Porcentagem é um campo necessário");
const QString sumExceeded = QStringLiteral("Soma da Porcentagem não deve ultrapassar 100%");
// Positions in the payment grid, counted from 0; column 1 is the description, which the code
// fills.
const int codeColumn = 0;
const int percentageColumn = 4;

// Runs each test inside the window of a new set, because payment forms can be entered only while
// their set is being created.
class PaymentFormsTest : public ParametroScreenTest {
protected:
    /// Creates the set of company 5 and runs `steps` in its window once "+" has saved the set
    /// and started its first payment form.
    void withNewSet(const std::function<void(TF_ParametroDetalhe&)>& steps)
    {
        // The steps run while the window is modal, so they must end by closing it: the click on
        // B_Novo returns only then.
        openList();
        script.then([steps](QWidget* modal) {
            auto* detalhe = qobject_cast<TF_ParametroDetalhe*>(modal);
            ASSERT_NE(detalhe, nullptr);
            // A payment form refers to its set by key, so the set must be stored before the first
            // form can be. That is why one click leaves the set in Edit and the form in Insert.
            person::click(detalhe->SpeedButton4);
            ASSERT_EQ(detalhe->MainTable->state(), DataSetState::Edit) << "the new set is saved first";
            ASSERT_EQ(detalhe->Q_Pagamento->state(), DataSetState::Insert);
            steps(*detalhe);
        });
        person::click(lista->B_Novo);
    }

    /// Types into the row being added; an empty text leaves the cell alone.
    static void fill(TF_ParametroDetalhe& detalhe, const QString& code, const QString& percentage)
    {
        // Both cells are addressed by the dataset's current row, so the row to fill must be the
        // current one when this is called.
        const int row = detalhe.Q_Pagamento->currentRow();
        if (!code.isEmpty())
            person::typeInCell(*detalhe.DBGrid1, row, codeColumn, code);
        if (!percentage.isEmpty())
            person::typeInCell(*detalhe.DBGrid1, row, percentageColumn, percentage);
    }

    /// "+": posts the row being edited (and starts the next one when the row is accepted).
    static void post(TF_ParametroDetalhe& detalhe) { person::click(detalhe.SpeedButton4); }

    /// Posts and answers the message that refuses the row; the row stays in editing.
    ModalScript::Message refusedPost(TF_ParametroDetalhe& detalhe)
    {
        // The count before the click shows whether this post raised a message. Without it an older
        // refusal still at the back would pass for the new one; with no new message an empty one
        // is returned and the text check fails.
        const std::size_t before = script.messages.size();
        script.answer(QStringLiteral("mbOK"));
        post(detalhe);
        EXPECT_NE(detalhe.Q_Pagamento->state(), DataSetState::Browse) << "the refused row stays in editing";
        return script.messages.size() > before ? script.messages.back() : ModalScript::Message{};
    }

    /// "-" answered with `answer`.
    void deleteCurrent(TF_ParametroDetalhe& detalhe, const QString& answer)
    {
        script.answer(answer);
        person::click(detalhe.SpeedButton6);
    }

    QVariant storedForms(const QString& aggregate)
    {
        // Finds the set through company 5, which has no other set. With no forms stored, sum() is
        // null and reads as 0.
        return stored(QStringLiteral("select %1 from VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO where ID_PARAMETRO_ORDEM_COMPRA_GADO = "
                                     "(select ID_PARAMETRO_ORDEM_COMPRA_GADO from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                                     "where CODIGO_EMPRESA = 5)")
                          .arg(aggregate));
    }
};

// The accepted range is above 0 up to and including 100. The same row is refused three times and
// then accepted, which also shows that a refusal does not spoil it.
TEST_P(PaymentFormsTest, PercentageMustLieAboveZeroUpTo100)
{
    withNewSet([this](TF_ParametroDetalhe& d) {
        fill(d, QStringLiteral("1"), {});
        EXPECT_EQ(d.Q_Pagamento->fieldByName(QStringLiteral("Descrição")).asString(), QStringLiteral("À Vista"))
            << "the code fills the description";
        // One value at the lower limit, one missing and one just past the upper limit.
        for (const char* percentage : {"0", "", "100.01"}) {
            SCOPED_TRACE(percentage);
            // Typed directly, because fill leaves the cell alone when the text is empty and the
            // case "" would keep the 0 from the round before.
            person::typeInCell(*d.DBGrid1, d.Q_Pagamento->currentRow(), percentageColumn, QString::fromUtf8(percentage));
            const ModalScript::Message refused = refusedPost(d);
            EXPECT_EQ(refused.text, percentageRequired);
            EXPECT_EQ(refused.icon, QMessageBox::Question);
        }
        fill(d, {}, QStringLiteral("100"));
        post(d);
        EXPECT_EQ(storedForms(QStringLiteral("sum(PORCENTAGEM)")).toDouble(), 100) << "100 alone is accepted";

        // The accepted post has already started a new row, so this one posts an untouched row: one
        // form stays stored and the grid still shows two rows.
        post(d);
        EXPECT_EQ(storedForms(QStringLiteral("count(*)")).toInt(), 1) << "a row left empty is not written";
        EXPECT_EQ(d.Q_Pagamento->recordCount(), 2) << "the stored row and the next new one";

        // The current row is the unsaved one, so nothing stored is deleted. The next two deletions
        // meet the stored row: "No" keeps it, "Yes" takes the count to 0.
        deleteCurrent(d, QStringLiteral("mbYes"));
        EXPECT_EQ(d.Q_Pagamento->recordCount(), 1) << "the row being added is given up";
        deleteCurrent(d, QStringLiteral("mbNo"));
        EXPECT_EQ(storedForms(QStringLiteral("count(*)")).toInt(), 1) << "answered No";
        deleteCurrent(d, QStringLiteral("mbYes"));
        EXPECT_EQ(storedForms(QStringLiteral("count(*)")).toInt(), 0) << "answered Yes";
        // The detail window works on the list's own dataset, and saving payment forms must not put
        // another in its place.
        EXPECT_TRUE(d.MainTable == lista->MainTable) << "the window still works on its set";
        person::click(d.B_Sair);
    });
}

TEST_P(PaymentFormsTest, StoredPercentagesNeverAddUpToMoreThan100)
{
    withNewSet([this](TF_ParametroDetalhe& d) {
        fill(d, QStringLiteral("1"), QStringLiteral("60"));
        post(d);
        fill(d, QStringLiteral("2"), QStringLiteral("40"));
        post(d);
        fill(d, QStringLiteral("3"), QStringLiteral("1"));
        const ModalScript::Message refused = refusedPost(d);
        EXPECT_EQ(refused.text, sumExceeded);
        EXPECT_EQ(refused.icon, QMessageBox::Critical);
        // Gives up the refused row, so that the stored rows can be edited next.
        deleteCurrent(d, QStringLiteral("mbYes"));

        // A stored row's change replaces what it stored.
        person::typeInCell(*d.DBGrid1, 0, percentageColumn, QStringLiteral("70"));
        EXPECT_EQ(refusedPost(d).text, sumExceeded) << "60 changed to 70 makes 110";
        person::typeInCell(*d.DBGrid1, 0, percentageColumn, QStringLiteral("55"));
        post(d);
        EXPECT_EQ(storedForms(QStringLiteral("sum(PORCENTAGEM)")).toDouble(), 95);

        // Moving between columns before posting must not hide the stored value.
        person::typeInCell(*d.DBGrid1, 0, percentageColumn, QStringLiteral("65"));
        // Leaving the cell puts 65 into the row before it is posted. A check that then took 65 for
        // the stored value would reckon 95 - 65 + 65 = 95 and accept; with the stored 55 it is 95
        // - 55 + 65 = 105.
        person::clickCell(*d.DBGrid1, 0, codeColumn);
        EXPECT_EQ(refusedPost(d).text, sumExceeded) << "55 changed to 65 makes 105";
        person::typeInCell(*d.DBGrid1, 0, percentageColumn, QStringLiteral("60"));
        post(d);

        // Form 1 is already listed with 60. The new row adds to it and does not replace it, so 100
        // + 0.5 is too much.
        fill(d, QStringLiteral("1"), QStringLiteral("0.5"));
        EXPECT_EQ(refusedPost(d).text, sumExceeded) << "the same form listed twice still counts";
        deleteCurrent(d, QStringLiteral("mbYes"));
        person::click(d.B_Sair);
    });
    // Read after the window has closed, so these are the values that stayed: 60 and 40.
    EXPECT_EQ(storedForms(QStringLiteral("sum(PORCENTAGEM)")).toDouble(), 100);
    EXPECT_EQ(storedForms(QStringLiteral("count(*)")).toInt(), 2);
}

// A row without a code is stored and takes its share of the 100, yet a new reading does not show
// it, so the grid's rows can add up to less than the checked sum.
TEST_P(PaymentFormsTest, RowWithoutCodeIsWrittenAndCountedButNotListed)
{
    withNewSet([this](TF_ParametroDetalhe& d) {
        fill(d, QStringLiteral("1"), QStringLiteral("60"));
        post(d);
        fill(d, {}, QStringLiteral("40"));
        post(d);
        EXPECT_EQ(storedForms(QStringLiteral("count(*)")).toInt(), 2) << "a row without code skips the checks";
        // 60 and the 40 without a code already make 100, so even 1 more is refused.
        fill(d, QStringLiteral("2"), QStringLiteral("1"));
        EXPECT_EQ(refusedPost(d).text, sumExceeded) << "the row without code counts";
        deleteCurrent(d, QStringLiteral("mbYes"));
        person::click(d.B_Sair);
    });

    selectCompany(5);
    script.then([](QWidget* modal) {
        auto* detalhe = qobject_cast<TF_ParametroDetalhe*>(modal);
        ASSERT_NE(detalhe, nullptr);
        // Two rows are stored, but the one without a code matches no payment form in the join and
        // drops out.
        EXPECT_EQ(detalhe->Q_Pagamento->recordCount(), 1) << "the list joins the payment forms";
        EXPECT_FALSE(detalhe->DBGrid1->isEnabled()) << "payment forms are chosen while the set is created";
        person::click(detalhe->B_Sair);
    });
    person::click(lista->B_Altera);
}

// Grava must deal with the row still being typed before it closes the window. A refused row keeps
// the window open; a good one is written and the window closes without B_Sair.
TEST_P(PaymentFormsTest, GravaWritesTheRowBeingTypedOrRefusesItWithItsMessage)
{
    withNewSet([this](TF_ParametroDetalhe& d) {
        fill(d, QStringLiteral("1"), QStringLiteral("0"));
        script.answer(QStringLiteral("mbOK"));
        person::click(d.B_Grava);
        // Exactly one message: saving the set with "+" asked nothing, and the refused row is
        // reported once.
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages.back().text, percentageRequired);
        EXPECT_TRUE(d.isVisible()) << "the window stays for the user to correct the row";

        // Only the percentage is typed again, as the code is still in the refused row.
        fill(d, {}, QStringLiteral("100"));
        person::click(d.B_Grava);
    });
    EXPECT_EQ(storedForms(QStringLiteral("count(*)")).toInt(), 1);
    EXPECT_EQ(storedForms(QStringLiteral("sum(PORCENTAGEM)")).toDouble(), 100);
}

// The typed row was never posted, so only the question on leaving stands between it and its loss.
// "Cancel" keeps window and row; "Yes" writes the row and closes.
TEST_P(PaymentFormsTest, ClosingAsksAboutTheRowBeingTyped)
{
    withNewSet([this](TF_ParametroDetalhe& d) {
        fill(d, QStringLiteral("1"), QStringLiteral("100"));
        script.answer(QStringLiteral("mbCancel"));
        person::click(d.B_Sair);
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages.back().text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_TRUE(d.isVisible());
        script.answer(QStringLiteral("mbYes"));
        person::click(d.B_Sair);
    });
    EXPECT_EQ(storedForms(QStringLiteral("sum(PORCENTAGEM)")).toDouble(), 100);
}

// A value still in the cell's editor must reach the row before the row is posted, whichever way
// the user goes on. Each way must store 100 once and start exactly one new row.
TEST_P(PaymentFormsTest, NoTypedPercentageIsLostOnTheWayToTheNextRow)
{
    const struct {
        const char* how;
        std::function<void(TF_ParametroDetalhe&)> leaveTheCell;
    } cases[] = {
        {"Tab, then \"+\"", [](TF_ParametroDetalhe& d) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); post(d); }},
        {"\"+\" with the editor still open", [](TF_ParametroDetalhe& d) { post(d); }},
        {"Insert with the editor still open",
         [](TF_ParametroDetalhe&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        withNewSet([&](TF_ParametroDetalhe& d) {
            fill(d, QStringLiteral("1"), {});
            // The editor is opened with F2 and left open with 100 in it, so that leaveTheCell
            // alone decides how the value gets into the row.
            person::clickCell(*d.DBGrid1, d.Q_Pagamento->currentRow(), percentageColumn);
            QTest::keyClick(d.DBGrid1, Qt::Key_F2);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
            c.leaveTheCell(d);
            // The text after << is evaluated only when the check fails, so back() is not called on
            // an empty container.
            EXPECT_TRUE(script.messages.empty()) << script.messages.back().text.toStdString();
            EXPECT_EQ(storedForms(QStringLiteral("sum(PORCENTAGEM)")).toDouble(), 100);
            EXPECT_EQ(d.Q_Pagamento->recordCount(), 2) << "the stored row and one new row";
            EXPECT_EQ(d.Q_Pagamento->state(), DataSetState::Insert);
            // No answer is queued, because leaving with an untouched new row must ask nothing.
            person::click(d.B_Sair);
        });
        // Each round creates the set of company 5 anew, so the last one is removed, the forms
        // first because they refer to their set.
        execute(QStringLiteral("delete from VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO"));
        execute(QStringLiteral("delete from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO where CODIGO_EMPRESA = 5"));
    }
}

TEST_P(PaymentFormsTest, TheDescriptionColumnTakesNoTyping)
{
    withNewSet([](TF_ParametroDetalhe& d) {
        fill(d, QStringLiteral("1"), {});
        person::clickCell(*d.DBGrid1, d.Q_Pagamento->currentRow(), 1);
        QTest::keyClicks(d.DBGrid1, QStringLiteral("xyz"));
        // An opened editor would take the focus from the grid, so the grid still having it shows
        // that the letters went nowhere.
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1) << "no editor opens";
        EXPECT_EQ(d.Q_Pagamento->fieldByName(QStringLiteral("Descrição")).asString(), QStringLiteral("À Vista"));
        // The row has a code but no percentage. Dropping it here lets the window close without a
        // question or a refusal.
        d.Q_Pagamento->cancel();
        person::click(d.B_Sair);
    });
}

// A text that is no number must be refused with a readable message, shown only after the grid has
// finished its commit, and the row must still take a proper value afterwards.
TEST_P(PaymentFormsTest, APercentageTheFieldCannotReadIsRefusedInTheUsersWords)
{
    TF_Erro erro;
    // Replaces the handler set in SetUp, so the two expected refusals go to the error window and
    // not into errors, which TearDown wants empty.
    application.setOnException([&erro](const std::exception& e) { erro.Translate(e); });
    QStringList shown;
    withNewSet([&](TF_ParametroDetalhe& d) {
        fill(d, QStringLiteral("1"), {});
        for (const char* typed : {"12%", "abc"}) {
            script.then(QStringLiteral("F_Erro"), [&](QWidget*) {
                shown << erro.Memo1->toPlainText();
                // An editor still visible would mean that the error window opened in the middle of
                // the grid's commit.
                const QList<QLineEdit*> editors = d.DBGrid1->viewport()->findChildren<QLineEdit*>();
                EXPECT_TRUE(std::none_of(editors.begin(), editors.end(), [](QLineEdit* e) { return e->isVisible(); }))
                    << "no dialog inside the grid's commit";
                person::click(erro.SpeedButton1);
            });
            // The report comes through the event loop, so the test waits for it, up to 10 seconds,
            // before typing the next text.
            person::typeInCell(*d.DBGrid1, d.Q_Pagamento->currentRow(), percentageColumn, QString::fromUtf8(typed));
            // The refusal is reported once the grid's commit has returned.
            EXPECT_TRUE(QTest::qWaitFor([this] { return script.finished(); }, 10000)) << typed;
        }
        fill(d, {}, QStringLiteral("100"));
        post(d);
        person::click(d.B_Sair);
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("'12%' não é um valor numérico válido."),
                                  QStringLiteral("'abc' não é um valor numérico válido.")}));
    EXPECT_EQ(storedForms(QStringLiteral("sum(PORCENTAGEM)")).toDouble(), 100);
}

// These shares have no exact binary form, so adding them as doubles may miss 100 by a tiny amount
// and wrongly refuse the third row. As decimals they go 0.01, 65.41, 100.
TEST_P(PaymentFormsTest, SharesAddUpExactlyAsTyped)
{
    withNewSet([this](TF_ParametroDetalhe& d) {
        for (const auto& [code, percentage] : {std::pair{"1", "0.01"}, {"2", "65.4"}, {"3", "34.59"}}) {
            fill(d, QString::fromUtf8(code), QString::fromUtf8(percentage));
            post(d);
        }
        EXPECT_TRUE(script.messages.empty()) << "0.01 + 65.4 + 34.59 is exactly 100";
        // The other side of the same limit: the smallest share used here makes 100.01 and must
        // still be refused, so the sum cannot simply be rounded to whole numbers.
        fill(d, QStringLiteral("4"), QStringLiteral("0.01"));
        EXPECT_EQ(refusedPost(d).text, sumExceeded);
        deleteCurrent(d, QStringLiteral("mbYes"));
        person::click(d.B_Sair);
    });
    EXPECT_EQ(storedForms(QStringLiteral("count(*)")).toInt(), 3);
    EXPECT_LE(storedForms(QStringLiteral("sum(PORCENTAGEM)")).toDouble(), 100.0) << "the database's own sum";
    // Comparing in the database shows that the stored numbers equal the typed decimals, which a
    // sum of about 100 would not prove.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO "
                                    "where PORCENTAGEM in (0.01, 65.4, 34.59)"))
                  .toInt(),
              3)
        << "each share stored as typed";
}

VELKO_DATABASE_TEST_SUITE(PaymentFormsTest);

} // namespace
