// The detail window's save, delete, "Novo", close question and read-only switch, driven from
// the list window of the suite as a person would, with what the database holds read back.
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "DBEdit.h"
#include "DBGrid.h"
#include "FormaPagamentoDetalhe.h"
#include "FormaPagamentoLista.h"
#include "FrameworkTest.h"
#include "GridClicks.h"
#include "Query.h"
#include "SpeedButton.h"

using platform::db::DataSetState;

namespace {

// The detail window is modal, so each test registers what to do in it first and then makes the
// click or call that opens it. That call returns only when the window has closed, which is why the
// steps may capture locals by reference and why checks on the open window stand inside the step.
class DetailGrid5Test : public FrameworkTest {
protected:
    void SetUp() override
    {
        // A skip in the base SetUp leaves only that function, so this one has to look at IsSkipped
        // itself before it opens a window on the database.
        FrameworkTest::SetUp();
        if (IsSkipped())
            return;
        openList();
    }

    void openList()
    {
        // On a second call, as after connectAs, the new list is built before the assignment
        // destroys the old one. Pointers taken from the earlier list are invalid from then on.
        lista = std::make_unique<FormaPagamentoLista>();
        lista->show();
    }

    /// Runs `step` in the detail window once the list has opened it.
    void inDetail(std::function<void(FormaPagamentoDetalhe&)> step)
    {
        // The cast is unchecked and goes by the object name alone. A window that bears this name
        // without being a FormaPagamentoDetalhe must be handled through whenModal directly.
        person.whenModal(QStringLiteral("F_FormaPagamentoDetalhe"),
                         [step](QWidget* window) { step(*static_cast<FormaPagamentoDetalhe*>(window)); });
    }

    // Typing ends in DBEdit3 and nothing is saved. That edit still has the focus, so its value
    // reaches the field only when a later click or key takes the focus away.
    void fill(FormaPagamentoDetalhe& d, const QString& codigo, const QString& descricao, const QString& dias)
    {
        Person::type(d.DBEdit1, codigo);
        Person::type(d.DBEdit2, descricao);
        Person::type(d.DBEdit3, dias);
    }

    // Reads the row the list's table stands on, including values not yet saved. Use
    // storedDescricao to see what the database holds.
    QString field(const char* name) const
    {
        return lista->MainTable->fieldByName(QString::fromLatin1(name)).asString();
    }

    /// Puts the list on the row of `codigo` by clicking it in the grid.
    void selectRow(int codigo)
    {
        // The search reads cells through a const reference, so it leaves the current row alone;
        // only the click moves it. If no row has the code, nothing is clicked and the list stays
        // where it was.
        const platform::db::Query& table = *lista->MainTable;
        const int column = table.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).index();
        for (int row = 0; row < table.recordCount(); ++row)
            if (platform::db::Field::toVariant(table.cellAt(row, column), platform::db::FieldType::Float).toInt() == codigo)
                clickCell(*lista->DBGrid1, row, 0);
    }

    // Destroyed with the fixture, before the members of the FrameworkTest base, so the window can
    // still use them while it goes away.
    std::unique_ptr<FormaPagamentoLista> lista;
};

TEST_P(DetailGrid5Test, ANewRowTypedAndSavedIsInTheDatabase)
{
    bool focusedFirstField = false;
    inDetail([&](FormaPagamentoDetalhe& d) {
        // Noted before any typing, because fill moves the focus. It starts as false, so the test
        // also fails if the detail window never opens.
        focusedFirstField = d.focusWidget() == d.DBEdit1;
        fill(d, QStringLiteral("9"), QStringLiteral("Boleto 90"), QStringLiteral("90"));
        Person::click(d.B_Grava);
    });
    Person::click(lista->B_Novo);

    EXPECT_TRUE(focusedFirstField) << "FirstTabField was not focused at show";
    EXPECT_EQ(storedDescricao(9), QStringLiteral("Boleto 90"));
    // A finished save leaves nothing half done: the table is out of insert mode, its cache is
    // empty and no transaction is open.
    EXPECT_EQ(lista->MainTable->state(), DataSetState::Browse);
    EXPECT_FALSE(lista->MainTable->updatesPending()) << "the cache was not cleared after success";
    EXPECT_FALSE(database.inTransaction());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(DetailGrid5Test, ANumberEditTakesANumberOnlyAndATextEditNoMoreThanItsColumnHolds)
{
    inDetail([&](FormaPagamentoDetalhe& d) {
        Person::type(d.DBEdit1, QStringLiteral("9"));
        // Seventy characters are typed and the first 60 are kept, so the save further down is not
        // refused for its length.
        Person::type(d.DBEdit2, QString(70, QLatin1Char('d')));
        EXPECT_EQ(d.DBEdit2->text(), QString(60, QLatin1Char('d'))) << "the column holds 60";
        // The space and the letters of \"dias\" are dropped as they are typed, which leaves
        // \"2,5\".
        Person::type(d.DBEdit3, QStringLiteral("2,5 dias"));
        EXPECT_EQ(d.DBEdit3->text(), QStringLiteral("2,5")) << "a sign, digits and one separator";
        // The focus is still in DBEdit3 here, so the field has no value yet. The click on B_Grava
        // moves the focus and hands the number over before the row is saved.
        EXPECT_TRUE(lista->MainTable->fieldByName(QStringLiteral("DIAS")).isNull()) << "taken when the edit is left";
        Person::click(d.B_Grava);
    });
    Person::click(lista->B_Novo);
    EXPECT_EQ(storedDescricao(9), QString(60, QLatin1Char('d')));
    selectRow(9);
    // The comma typed by the user is only a matter of display: the field gives the same number
    // back with a point, as \"2.5\".
    EXPECT_EQ(field("DIAS"), QStringLiteral("2.5"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(DetailGrid5Test, AFailedApplyRollsBackKeepsTheRowInEditingAndASecondSaveSucceeds)
{
    inDetail([&](FormaPagamentoDetalhe& d) {
        // Code 1 already belongs to \"À Vista\", so the database refuses the row when the save
        // applies it.
        fill(d, QStringLiteral("1"), QStringLiteral("Duplicada"), QStringLiteral("5"));
        Person::click(d.B_Grava);

        EXPECT_TRUE(d.isVisible()) << "the window closed after a failed save";
        EXPECT_EQ(errors.size(), 1) << "the unique-key violation did not reach the exception handler";
        EXPECT_FALSE(database.inTransaction()) << "the failed save left its transaction open";
        EXPECT_EQ(lista->MainTable->state(), DataSetState::Insert) << "a new row stays new";
        EXPECT_EQ(field("DESCRICAO"), QStringLiteral("Duplicada"));
        EXPECT_EQ(d.DBEdit2->text(), QStringLiteral("Duplicada"));

        // The window is still open on the same unsaved row, so changing the code to the free 6 is
        // enough for the second save. The description typed before must survive, as it is not
        // typed again.
        Person::type(d.DBEdit1, QStringLiteral("6"));
        Person::click(d.B_Grava);
    });
    Person::click(lista->B_Novo);

    EXPECT_EQ(storedDescricao(1), QStringLiteral("À Vista"));
    EXPECT_EQ(storedDescricao(6), QStringLiteral("Duplicada"));
    // Still the one error of the first attempt, so the second save raised none.
    EXPECT_EQ(errors.size(), 1);
}

TEST_P(DetailGrid5Test, ASaveJoinsTheActiveTransactionInsteadOfNestingOne)
{
    // Inserts a row through a query of its own on the same database name, so the row belongs to
    // whatever transaction is open there and shares its fate.
    const auto insertOutside = [&](int codigo) {
        platform::db::Query outside(QStringLiteral("Data_Base"));
        outside.setSql({QStringLiteral("INSERT INTO VELKO_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO) "
                                       "VALUES (:codigo, 'Fora da tela')")});
        outside.paramByName(QStringLiteral("codigo")).setAsFloat(codigo);
        outside.execSql();
    };
    // Opened before the detail window, so the save finds a transaction already active. Code 2 is
    // taken, the save fails, and the rollback takes row 70 with it.
    database.startTransaction();
    insertOutside(70);
    inDetail([&](FormaPagamentoDetalhe& d) {
        fill(d, QStringLiteral("2"), QStringLiteral("Duplicada"), QStringLiteral("1"));
        Person::click(d.B_Grava);
        EXPECT_EQ(storedDescricao(70), QStringLiteral("<none>")) << "the failure did not roll back the joined transaction";

        // The failed save ended the first transaction, so a second one is needed for the good
        // case. Row 71 is inserted outside the window and row 72 by it, and one commit must store
        // both.
        database.startTransaction();
        insertOutside(71);
        Person::type(d.DBEdit1, QStringLiteral("72"));
        Person::click(d.B_Grava);
    });
    Person::click(lista->B_Novo);

    EXPECT_FALSE(database.inTransaction()) << "the joined transaction was not committed";
    EXPECT_EQ(storedDescricao(71), QStringLiteral("Fora da tela"));
    EXPECT_EQ(storedDescricao(72), QStringLiteral("Duplicada"));
}

TEST_P(DetailGrid5Test, AFailingCommitHookUndoesTheAppliedRow)
{
    inDetail([&](FormaPagamentoDetalhe& d) {
        // The hook runs once the row is applied but before the commit, so an exception here must
        // undo a row the database had already accepted.
        d.OnCommit = [](bool) { throw std::runtime_error("dados relacionados recusados"); };
        fill(d, QStringLiteral("9"), QStringLiteral("Nove"), QStringLiteral("9"));
        Person::click(d.B_Grava);
        EXPECT_EQ(storedDescricao(9), QStringLiteral("<none>")) << "the applied row outlived the failed commit hook";
        EXPECT_EQ(lista->MainTable->state(), DataSetState::Insert) << "a new row stays new";

        // Starts as true so that the check below can pass only if the hook ran and was told that
        // this is not a delete.
        bool deleting = true;
        // The parameter d is the hook's flag and hides the window d inside this lambda.
        d.OnCommit = [&](bool d) { deleting = d; };
        Person::click(d.B_Grava);
        EXPECT_FALSE(deleting);
    });
    Person::click(lista->B_Novo);

    // Comparing the whole list shows both that the hook's own message arrived and that the second
    // save added no error.
    EXPECT_EQ(errors, QStringList{QStringLiteral("dados relacionados recusados")});
    EXPECT_EQ(storedDescricao(9), QStringLiteral("Nove"));
}

TEST_P(DetailGrid5Test, DeleteAsksAndOnlyYesDeletes)
{
    selectRow(3);
    QString question;
    // The answer has to be registered before the click, because the question opens and closes
    // within it.
    person.answer(QStringLiteral("mbNo"), &question);
    Person::click(lista->B_Exclui);
    EXPECT_EQ(question, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(storedDescricao(3), QStringLiteral("15 Dias")) << "No deleted the row";
    // The table starts with five rows. After No all five remain, and after Yes four do, both in
    // the list and in the database.
    EXPECT_EQ(lista->MainTable->recordCount(), 5);

    person.answer(QStringLiteral("mbYes"));
    Person::click(lista->B_Exclui);
    EXPECT_EQ(storedDescricao(3), QStringLiteral("<none>"));
    EXPECT_EQ(lista->MainTable->recordCount(), 4);
    EXPECT_FALSE(lista->MainTable->updatesPending());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(DetailGrid5Test, DeleteWithoutAQuestionTakesTheGivenAnswer)
{
    // The order of the cases matters: 7 leaves row 1 in place, so the second case still finds it
    // to delete with 6.
    const struct {
        const char* name;
        int retorno;
        const char* expected;
    } cases[] = {
        {"7 is No: nothing happens", 7, "À Vista"},
        {"6 is Yes: deleted without asking", 6, "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectRow(1);
        FormaPagamentoDetalhe detalhe(lista.get());
        // With false no question is shown and the third argument is taken as the answer. The
        // window itself need not be shown for this.
        detalhe.ExcluiRegistro(lista->MainTable, false, c.retorno);
        EXPECT_EQ(storedDescricao(1), QString::fromUtf8(c.expected));
    }
}

TEST_P(DetailGrid5Test, AFailedDeleteRollsBackAndDiscardsTheCachedChanges)
{
    selectRow(4);
    // The row leaves the cached table first and the statement fails when the change is applied, so
    // the test sees whether the cached delete is undone too.
    lista->UPD_MainTable.deleteSql = {QStringLiteral("DELETE FROM VELKO_MAT.TABELA_QUE_NAO_EXISTE")};
    FormaPagamentoDetalhe detalhe(lista.get());
    // Called directly and not through a button, so the exception comes back to the test and does
    // not end in errors.
    EXPECT_ANY_THROW(detalhe.ExcluiRegistro(lista->MainTable, false, 6));
    EXPECT_FALSE(database.inTransaction());
    EXPECT_FALSE(lista->MainTable->updatesPending());
    EXPECT_EQ(lista->MainTable->recordCount(), 5) << "the deleted row did not come back";
    EXPECT_EQ(storedDescricao(4), QStringLiteral("30 Dias"));
}

TEST_P(DetailGrid5Test, NovoSavesAValidRowStartsTheNextAndRerunsTheShowStep)
{
    inDetail([&](FormaPagamentoDetalhe& d) {
        EXPECT_EQ(d.showCount, 1);
        fill(d, QStringLiteral("9"), QStringLiteral("Nove"), QStringLiteral("9"));
        // One click saves row 9 and puts the table on a new empty row while the same window stays
        // open.
        Person::click(d.B_Novo);

        EXPECT_EQ(storedDescricao(9), QStringLiteral("Nove"));
        EXPECT_EQ(lista->MainTable->state(), DataSetState::Insert);
        EXPECT_TRUE(d.DBEdit1->text().isEmpty()) << "the fresh row is not empty";
        // The first show counted 1. Novo runs the show step again without closing the window, so
        // the count is 2 and the sender is the button.
        EXPECT_EQ(d.showCount, 2) << "the derived show step did not run again";
        EXPECT_EQ(d.lastShowSender, d.B_Novo);
        // The fresh row is untouched, so closing asks nothing and drops it, which brings the table
        // back to Browse.
        Person::click(d.B_Sair);
    });
    Person::click(lista->B_Novo);
    EXPECT_EQ(lista->MainTable->state(), DataSetState::Browse);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(DetailGrid5Test, NovoOnAnInvalidRowSavesNothingAndStaysOnTheRow)
{
    QString message;
    inDetail([&](FormaPagamentoDetalhe& d) {
        // The empty description makes the row invalid. The message opens inside the click on
        // B_Novo, so its answer is registered just before.
        fill(d, QStringLiteral("11"), QString(), QStringLiteral("1"));
        person.answer(QStringLiteral("mbOK"), &message);
        Person::click(d.B_Novo);

        EXPECT_EQ(message, QStringLiteral("Informe a descrição!"));
        EXPECT_EQ(storedDescricao(11), QStringLiteral("<none>"));
        EXPECT_EQ(lista->MainTable->state(), DataSetState::Insert);
        EXPECT_EQ(field("CODIGO_FORMA_PAGAMENTO"), QStringLiteral("11"));
        EXPECT_EQ(d.showCount, 1) << "the show step ran for a row that was not saved";
        EXPECT_TRUE(d.isVisible());
        // The rejected row still holds typed data, so B_Sair asks whether to save it. Without this
        // answer the question would be left open.
        person.answer(QStringLiteral("mbNo"));
        Person::click(d.B_Sair);
    });
    Person::click(lista->B_Novo);
    EXPECT_EQ(lista->MainTable->recordCount(), 5);
    EXPECT_TRUE(errors.isEmpty()) << "the silent abort reached the exception handler";
}

TEST_P(DetailGrid5Test, AnExitValidationStopsTheSaveAndTheEditKeepsTheFocus)
{
    QString message;
    inDetail([&](FormaPagamentoDetalhe& d) {
        // The -3 is typed last, so DBEdit3 has the focus and its exit validation runs when B_Grava
        // is clicked.
        fill(d, QStringLiteral("9"), QStringLiteral("Nove"), QStringLiteral("-3"));
        person.answer(QStringLiteral("mbOK"), &message);
        Person::click(d.B_Grava);

        EXPECT_EQ(message, QStringLiteral("Dias inválidos!"));
        EXPECT_EQ(storedDescricao(9), QStringLiteral("<none>"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.DBEdit3) << "the edit lost the focus";
        // The handler must be in place again after the refused save, or the next exit from this
        // edit would go unchecked.
        EXPECT_TRUE(bool(d.DBEdit3->onExit)) << "the exit handler was not given back";

        // A valid value in the same edit shows that the refusal left the window usable: the same
        // button now saves.
        Person::type(d.DBEdit3, QStringLiteral("3"));
        Person::click(d.B_Grava);
    });
    Person::click(lista->B_Novo);
    EXPECT_EQ(storedDescricao(9), QStringLiteral("Nove"));
}

TEST_P(DetailGrid5Test, TheCloseQuestionSavesDiscardsOrKeepsTheWindowOpen)
{
    const struct {
        const char* name;
        const char* answer;
        int codigo;
        const char* stored;
    } cases[] = {
        {"Yes saves", "mbYes", 21, "Vinte e um"},
        {"No discards", "mbNo", 22, "<none>"},
        {"Cancel keeps the window open with the edits", "mbCancel", 23, "Vinte e três"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString descricao = QString::fromUtf8(c.stored);
        QString question;
        inDetail([&](FormaPagamentoDetalhe& d) {
            fill(d, QString::number(c.codigo), descricao, QStringLiteral("1"));
            person.answer(QString::fromLatin1(c.answer), &question);
            Person::click(d.B_Sair);
            // Yes and No close the window within the click. After Cancel it is still visible, so
            // code 23 is saved with B_Grava, which also closes the window and lets the outer click
            // return.
            if (d.isVisible()) {
                // After Cancel the user saves after all.
                EXPECT_EQ(d.DBEdit2->text(), descricao);
                Person::click(d.B_Grava);
            }
        });
        Person::click(lista->B_Novo);
        EXPECT_EQ(question, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(storedDescricao(c.codigo), descricao);
        EXPECT_EQ(lista->MainTable->state(), DataSetState::Browse);
    }
}

TEST_P(DetailGrid5Test, ClosingAnUntouchedNewRowAsksNothing)
{
    int asked = 0;
    inDetail([&](FormaPagamentoDetalhe& d) {
        // No question is expected, so the watch would stay registered after the click. It is
        // forgotten by its number to keep it from catching a later window.
        const int watch = person.refuse(&asked);
        Person::click(d.B_Sair);
        person.forget(watch);
    });
    Person::click(lista->B_Novo);
    EXPECT_EQ(asked, 0);
    // Five rows as at the start: the new row opened by B_Novo was dropped on close.
    EXPECT_EQ(lista->MainTable->recordCount(), 5);
}

TEST_P(DetailGrid5Test, EnterInTheDetailWindowFollowsItsOwnRuleWhileTheListPreviewsKeys)
{
    // The detail window is opened from the list, so with key preview on in the list both have a
    // rule for Enter. The keys typed in the detail window must follow its own.
    lista->setKeyPreview(true);
    inDetail([&](FormaPagamentoDetalhe& d) {
        Person::click(d.DBEdit1);
        Person::press(Qt::Key_Return);
        // In a single-line edit Enter moves on to the next field, while in the memo further down
        // it has to insert a line break.
        EXPECT_EQ(d.focusWidget(), d.DBEdit2);
        Person::click(d.Memo1);
        Person::press(Qt::Key_Return);
        EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("\n")) << "the list's rule, which does not exempt memos, took the key";
        Person::click(d.B_Sair);
    });
    Person::click(lista->B_Novo);
}

TEST_P(DetailGrid5Test, WithoutTheUpdateRightTheWindowTurnsReadOnlyAndClosesWithoutAsking)
{
    connectAs(QStringLiteral("CONSULTA"));
    // The list is opened anew so that it and the detail window work under the rights of CONSULTA,
    // which may insert but not update.
    openList();
    int asked = 0;
    inDetail([&](FormaPagamentoDetalhe& d) {
        // The casts give the list one element type, as the two buttons are reached through a
        // derived class.
        for (QWidget* button : {static_cast<QWidget*>(d.B_Novo), static_cast<QWidget*>(d.B_Grava)})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_TRUE(d.B_Sair->isEnabled());
        for (QAction* item : {d.Novo1, d.Grava1, d.Modifica1, d.Exclui1})
            EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_TRUE(d.Sair1->isEnabled());
        EXPECT_TRUE(d.Adiciona1->isEnabled()) << "CONSULTA may insert: Adiciona1 follows the insert right";
        EXPECT_TRUE(d.DBGrid1->isReadOnly());
        EXPECT_FALSE(bool(d.OnShow)) << "the show handler was not detached";

        // The typing must have no effect: Escape then closes without a question and the row still
        // reads \"7 Dias\" in the table and in the database.
        Person::type(d.DBEdit2, QStringLiteral("Alterada"));
        const int watch = person.refuse(&asked);
        Person::press(Qt::Key_Escape);
        person.forget(watch);
        EXPECT_FALSE(d.isVisible());
    });
    selectRow(2);
    Person::click(lista->B_Altera);

    EXPECT_EQ(asked, 0);
    EXPECT_EQ(lista->MainTable->state(), DataSetState::Browse);
    EXPECT_EQ(field("DESCRICAO"), QStringLiteral("7 Dias"));
    EXPECT_EQ(storedDescricao(2), QStringLiteral("7 Dias"));
}

TEST_P(DetailGrid5Test, AReusedWindowGetsEverythingBackAfterReadOnlyChanges)
{
    connectAs(QStringLiteral("CONSULTA"));
    openList();
    // One window object serves all three shows, so what a read-only show switches off has to be
    // undone for a later one.
    FormaPagamentoDetalhe detalhe(lista.get());
    // Only registers the closing step for the next show, so it is called before each
    // AlteraRegistro, which returns once the window is closed.
    const auto closeIt = [&] { inDetail([](FormaPagamentoDetalhe& d) { Person::click(d.B_Sair); }); };
    closeIt();
    detalhe.AlteraRegistro(lista->MainTable);
    closeIt();
    // The second read-only show begins with controls the first left disabled. Those must not be
    // taken for the states to give back, or the third show would stay locked.
    detalhe.AlteraRegistro(lista->MainTable);
    // Closing does not unlock the window. The earlier states come back when it is next opened.
    EXPECT_FALSE(detalhe.B_Grava->isEnabled());

    inDetail([&](FormaPagamentoDetalhe& d) {
        for (QWidget* button : {static_cast<QWidget*>(d.B_Novo), static_cast<QWidget*>(d.B_Grava)})
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        for (QAction* item : {d.Novo1, d.Grava1, d.Adiciona1, d.Modifica1, d.Exclui1})
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_FALSE(d.DBGrid1->isReadOnly());
        EXPECT_TRUE(bool(d.OnShow));
        Person::click(d.B_Sair);
    });
    // CONSULTA may insert, so a new row opens the window with everything enabled again.
    detalhe.NovoRegistro(lista->MainTable);
    // OnShow is detached while the window is read-only, so a count of 3 means it was put back
    // before each following show.
    EXPECT_EQ(detalhe.showCount, 3) << "the show handler did not run on each of the three shows";
}

TEST_P(DetailGrid5Test, ComponentsBeyondTheLastSavedEntryAreSwitchedAllTheSame)
{
    connectAs(QStringLiteral("CONSULTA"));
    openList();
    // The base window is used directly, so inDetail, which casts to the derived class, does not
    // fit. The object name is set by hand for whenModal to find it.
    TF_DetailGrid5 detalhe(lista.get());
    detalhe.setObjectName(QStringLiteral("F_FormaPagamentoDetalhe"));
    auto* extras = new QWidget(&detalhe);
    QList<QWidget*> buttons;
    // Eight buttons more than the table of saved states has room for, placed one level below the
    // window so that nested controls are covered too.
    for (int i = 0; i < TF_DetailGrid5::maxSavedObjects + 8; ++i)
        buttons << new platform::ui::SpeedButton(QStringLiteral("B_Extra%1").arg(i), QStringLiteral("&X"), QString(), extras);
    person.whenModal(QStringLiteral("F_FormaPagamentoDetalhe"), [](QWidget* d) { static_cast<TF_DetailGrid5*>(d)->close(); });
    detalhe.AlteraRegistro(lista->MainTable);

    // The count stops here although there are more buttons. The ones without a saved entry must be
    // disabled as well.
    EXPECT_EQ(detalhe.SavedObjectsCount, TF_DetailGrid5::maxSavedObjects + 1);
    EXPECT_TRUE(std::none_of(buttons.begin(), buttons.end(), [](QWidget* b) { return b->isEnabled(); }))
        << "a read-only window kept an enabled button";
}

TEST_P(DetailGrid5Test, ViewingOnlyLocksSavingAndInsertingAndGivesTheStatesBack)
{
    FormaPagamentoDetalhe detalhe(lista.get());
    // Disabled beforehand so that giving back each item's own state can be told from simply
    // enabling everything at the end.
    detalhe.Novo1->setEnabled(false);
    inDetail([&](FormaPagamentoDetalhe& d) {
        // Buttons and actions share only QObject as a base, so their state is read through the
        // \"enabled\" property.
        for (QObject* locked : {static_cast<QObject*>(d.B_Grava), static_cast<QObject*>(d.B_Novo),
                                static_cast<QObject*>(d.Grava1), static_cast<QObject*>(d.Novo1)})
            EXPECT_FALSE(locked->property("enabled").toBool()) << locked->objectName().toStdString();
        EXPECT_EQ(lista->MainTable->state(), DataSetState::Browse);
        Person::click(d.B_Sair);
    });
    detalhe.ConsultaRegistro(lista->MainTable);
    // Unlike the read-only case, the states are back as soon as ConsultaRegistro returns, with no
    // further show needed.
    EXPECT_TRUE(detalhe.B_Grava->isEnabled());
    EXPECT_TRUE(detalhe.Grava1->isEnabled());
    EXPECT_FALSE(detalhe.Novo1->isEnabled()) << "Novo1 did not get its own earlier state back";
}

// TEST_P only defines patterns. This line instantiates them, and without it none of the tests
// above would run.
VELKO_DATABASE_TEST_SUITE(DetailGrid5Test);

} // namespace
