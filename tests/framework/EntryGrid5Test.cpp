// The list window: buttons and menu items following rows and rights, ordering by a clicked
// title, the filter criteria kept between uses, printing, translations and guarded handlers.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "ClickBinding.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "FormaPagamentoLista.h"
#include "FrameworkTest.h"
#include "GridClicks.h"
#include "LangComponent.h"
#include "LangDispatcher.h"
#include "MessageDlg.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_FiltroGlobal2.h"

namespace {

// The language test creates its dispatcher under this name and the window's texts follow it; the
// test makes no other link between the two.
const QString dispatcherName = QStringLiteral("DataModule_Library.siLangDispatcher_Main");

// Each test drives a list window that the fixture owns. Most build it through show, while those
// that must prepare buttons or paging before the table opens build it themselves.
class EntryGrid5Test : public FrameworkTest {
protected:
    // Returns void because ASSERT_TRUE needs it. A failed assertion ends this helper only, not the
    // test that called it.
    void show(const QStringList& statement = FormaPagamentoLista::statement())
    {
        lista = std::make_unique<FormaPagamentoLista>();
        // Showing the window opens the main table, so the statement has to be replaced first.
        lista->MainTable->setSql(statement);
        lista->show();
        // Shortcuts and typed keys go to the active window, so the tests wait for it here.
        lista->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    }

    // Collects the column by moving the table itself, so afterwards the current row is the last
    // one. On an empty table the result is empty.
    QStringList descricoes() const
    {
        QStringList result;
        platform::db::Query& table = *lista->MainTable;
        for (int row = 0; row < table.recordCount(); ++row) {
            table.moveTo(row);
            result << table.fieldByName(QStringLiteral("DESCRICAO")).asString();
        }
        return result;
    }

    qsizetype orderByLines() const
    {
        const QStringList& sql = lista->MainTable->sql();
        return std::count_if(sql.begin(), sql.end(), [](const QString& line) { return line.startsWith(QLatin1String("ORDER BY")); });
    }

    std::unique_ptr<FormaPagamentoLista> lista;
};

QStringList statementWith(const QString& condition)
{
    QStringList sql = FormaPagamentoLista::statement();
    // Index 2 makes the condition the third line, so the statement must have at least two. An
    // empty condition adds just a blank line, which does not change the result.
    sql.insert(2, condition);
    return sql;
}

TEST_P(EntryGrid5Test, ButtonsAndMenuItemsFollowRowsAndRights)
{
    const struct {
        const char* name;
        const char* user;
        const char* condition;
        bool hidePrint;
        bool novo, altera, exclui, imprime;
    } cases[] = {
        {"rows and every right: all on", "DEMO", "", false, true, true, true, true},
        {"rows without the delete right: Exclui off", "CONSULTA", "", false, true, true, false, true},
        {"no rows: Altera, Exclui, Imprime off, Novo by the insert right", "DEMO", "WHERE CODIGO_FORMA_PAGAMENTO < 0", false, true,
         false, false, false},
        {"a hidden Imprime keeps its own (disabled) state though rows are present", "DEMO", "", true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old window goes before the connection changes user, so it does not live on under
        // rights it was not opened with.
        lista.reset();
        connectAs(QString::fromLatin1(c.user));
        lista = std::make_unique<FormaPagamentoLista>();
        lista->MainTable->setSql(statementWith(QString::fromLatin1(c.condition)));
        // This has to happen before the window is shown, as the states are set from rows and
        // rights then. A hidden button is left out of that and its menu item follows it.
        if (c.hidePrint) {
            lista->B_Print->hide();
            lista->B_Print->setEnabled(false);
        }
        lista->show();
        const struct {
            QWidget* button;
            QAction* item;
            bool enabled;
        } expected[] = {{lista->B_Novo, lista->Novo1, c.novo},
                        {lista->B_Altera, lista->Altera1, c.altera},
                        {lista->B_Exclui, lista->Exclui1, c.exclui},
                        {lista->B_Print, lista->Imprime1, c.imprime}};
        // A button and its menu item must agree, so both are held against the same expected value.
        for (const auto& e : expected) {
            EXPECT_EQ(e.button->isEnabled(), e.enabled) << e.button->objectName().toStdString();
            EXPECT_EQ(e.item->isEnabled(), e.enabled) << e.item->objectName().toStdString();
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(EntryGrid5Test, DeletingTheLastRowTurnsTheRowButtonsOff)
{
    // The condition leaves one row, so deleting it empties the list without touching the other
    // rows of the table.
    show(statementWith(QStringLiteral("WHERE CODIGO_FORMA_PAGAMENTO = 5")));
    ASSERT_TRUE(lista->B_Exclui->isEnabled());
    person.answer(QStringLiteral("mbYes"));
    // The shortcut takes the same path as the button, including the question answered by the line
    // above.
    Person::press(Qt::Key_Delete, Qt::ControlModifier);

    EXPECT_EQ(storedDescricao(5), QStringLiteral("<none>")) << "Ctrl+Delete did not reach the rebound B_Exclui";
    for (QWidget* off : {static_cast<QWidget*>(lista->B_Altera), static_cast<QWidget*>(lista->B_Exclui),
                         static_cast<QWidget*>(lista->B_Print)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_FALSE(lista->Exclui1->isEnabled());
    // Adding needs no row, only the insert right, so B_Novo stays on in an empty list.
    EXPECT_TRUE(lista->B_Novo->isEnabled());
}

TEST_P(EntryGrid5Test, ALongListShowsItsFirstPageAndReadsTheRestAsTheUserGoesThere)
{
    constexpr int added = 80;
    // Adds codes 600 to 679, all through the host and before the list opens its table.
    addPaymentForms(*host, 600, added);
    // Counted in the database so that the rows already there are included in the total the list
    // must reach.
    const int stored = countOf(*host, QStringLiteral("select count(*) from velko_mat.forma_pagamento"));
    lista = std::make_unique<FormaPagamentoLista>();
    lista->MainTable->setSql(FormaPagamentoLista::statement());
    // Paging is set before the show, which then fetches only the first 10 rows, read by their key.
    lista->MainTable->readInPages({QStringLiteral("CODIGO_FORMA_PAGAMENTO")}, 10);
    lista->show();
    lista->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    platform::db::Query& table = *lista->MainTable;
    platform::ui::DBGrid& grid = *lista->DBGrid1;
    EXPECT_EQ(table.fetchedCount(), 10);
    EXPECT_EQ(grid.model()->rowCount(), 10);

    grid.scrollToBottom();
    // The further page is read in response to the scrolling, so pending events are handled before
    // the rows are counted.
    QApplication::processEvents();
    EXPECT_GT(grid.model()->rowCount(), 10) << "scrolling to the end of the page read no more rows";
    // Scrolling reads on only as far as needed; the whole table must not be loaded by it.
    EXPECT_LT(table.fetchedCount(), stored);

    grid.setFocus();
    // Ctrl+End asks for the last row, so all pages have to be read. The list then stands on code
    // 600 + 80 - 1 = 679, at grid row stored - 1.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table.fetchedCount(), stored);
    EXPECT_EQ(grid.model()->rowCount(), stored);
    EXPECT_EQ(table.fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).asInteger(), 600 + added - 1);
    EXPECT_EQ(grid.currentIndex().row(), stored - 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(EntryGrid5Test, ANewRowOfALongListIsScrolledIntoView)
{
    addPaymentForms(*host, 600, 80);
    // Size 0 skips readInPages, so the same checks run once with all rows loaded and once with
    // pages of 10.
    for (const int pageSize : {0, 10}) {
        SCOPED_TRACE(pageSize ? "read in pages" : "read at once");
        lista = std::make_unique<FormaPagamentoLista>();
        lista->MainTable->setSql(FormaPagamentoLista::statement());
        if (pageSize)
            lista->MainTable->readInPages({QStringLiteral("CODIGO_FORMA_PAGAMENTO")}, pageSize);
        lista->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
        platform::ui::DBGrid& grid = *lista->DBGrid1;

        lista->MainTable->append();
        // Lets the grid take in the appended row and scroll before its position is measured.
        QApplication::processEvents();
        const QModelIndex current = grid.currentIndex();
        ASSERT_EQ(current.row(), grid.model()->rowCount() - 1) << "the new row is not the grid's current row";
        // Being the current row is not enough: its rectangle must lie fully inside the viewport.
        EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(current))) << "the new row is out of sight";
        // Ends the insert so that the next round does not destroy a list with an open new row.
        lista->MainTable->cancel();
    }
}

TEST_P(EntryGrid5Test, TwoTitleClicksGiveOneOrderByLineAndKeepTheFilterBetweenTheMarkers)
{
    show(statementWith(QStringLiteral("WHERE DIAS > 0")));
    // Titles count from 0, so 1 is DESCRICAO. The second click must replace the ordering line, not
    // add another.
    clickTitle(*lista->DBGrid1, 1);
    clickTitle(*lista->DBGrid1, 1);

    EXPECT_EQ(orderByLines(), 1);
    EXPECT_EQ(lista->MainTable->sql().last(), QStringLiteral("ORDER BY \"DESCRICAO\""));
    EXPECT_TRUE(lista->MainTable->sql().contains(QStringLiteral("WHERE DIAS > 0")));
    const QStringList rows = descricoes();
    // The condition leaves four of the five rows. As text \"15 Dias\" sorts before \"30 Dias\" and
    // \"7 Dias\", so it comes first.
    EXPECT_EQ(rows.size(), 4) << "the filter was lost";
    EXPECT_EQ(rows.value(0), QStringLiteral("15 Dias")) << "not ordered by the description";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(EntryGrid5Test, TheFirstTitleClickOnAStatementWithoutMarkersAppendsThreeLines)
{
    const QString select = QStringLiteral("SELECT * FROM (SELECT CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS FROM VELKO_MAT.FORMA_PAGAMENTO)");
    show({select});
    clickTitle(*lista->DBGrid1, 2);

    // The two markers are added ahead of the ordering, so a later filter or title click has its
    // place in the statement. The original line stays as it was.
    EXPECT_EQ(lista->MainTable->sql(), (QStringList{select, QStringLiteral("/* Clausula WHERE */"),
                                                    QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"DIAS\"")}));
    EXPECT_TRUE(lista->MainTable->active());
    EXPECT_EQ(lista->MainTable->recordCount(), 5);
}

TEST_P(EntryGrid5Test, FilterCriteriaComeBackAtTheNextUseAndAreForgottenOnClose)
{
    show();
    // Adds one criterion with the value 3 and accepts it, which leaves the single row \"15 Dias\"
    // in the list.
    person.whenModal(QStringLiteral("F_FiltroGlobal2"), [](QWidget* dialog) {
        Person::click(dialog->findChild<QAbstractButton*>(QStringLiteral("nbInsert")));
        Person::type(dialog->findChild<platform::ui::DBEdit*>(QStringLiteral("DBEdit1")), QStringLiteral("3"));
        Person::click(dialog->findChild<QAbstractButton*>(QStringLiteral("B_OK")));
    });
    Person::click(lista->B_Filtro);
    ASSERT_EQ(descricoes(), QStringList{QStringLiteral("15 Dias")});
    EXPECT_EQ(lista->Q_Criterio_Filtro2->recordCount(), 1);

    // Starts at -1 so that a dialog that never opened is not mistaken for one that showed no
    // criteria.
    int criteriaShown = -1;
    person.whenModal(QStringLiteral("F_FiltroGlobal2"), [&](QWidget* dialog) {
        platform::db::Query* criteria = static_cast<TF_FiltroGlobal2*>(dialog)->Q_Criterio;
        criteriaShown = criteria->recordCount();
        EXPECT_EQ(criteria->fieldByName(QStringLiteral("VALOR1")).asString(), QStringLiteral("3"));
        // Leaving by Cancel must keep both the list's filter and its single saved criterion.
        Person::click(dialog->findChild<QAbstractButton*>(QStringLiteral("B_Cancela")));
    });
    Person::click(lista->B_Filtro);
    EXPECT_EQ(criteriaShown, 1) << "the saved criteria did not come back";
    EXPECT_EQ(lista->Q_Criterio_Filtro2->recordCount(), 1) << "Cancel changed the saved criteria";

    clickTitle(*lista->DBGrid1, 1);
    EXPECT_EQ(descricoes(), QStringList{QStringLiteral("15 Dias")}) << "the ordering dropped the filter";

    Person::click(lista->B_Sair);
    EXPECT_FALSE(lista->Q_Criterio_Filtro2->active());
    // Closing only hides the window object, so it can be shown again, now with an empty set of
    // criteria.
    lista->show();
    EXPECT_EQ(lista->Q_Criterio_Filtro2->recordCount(), 0) << "the criteria outlived the window's close";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(EntryGrid5Test, PrintPreviewsTheGridAndNothingHappensWithoutOne)
{
    show();
    bool previewed = false;
    person.whenModal(QStringLiteral("QPrintPreviewDialog"), [&](QWidget* preview) {
        previewed = true;
        static_cast<QDialog*>(preview)->reject();
    });
    Person::press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(previewed);

    // Without a grid there is nothing to print, and the click must pass without a preview and
    // without an error.
    lista->Grid = nullptr;
    previewed = false;
    const int watch = person.whenModal(QStringLiteral("QPrintPreviewDialog"), [&](QWidget* preview) {
        previewed = true;
        static_cast<QDialog*>(preview)->reject();
    });
    Person::click(lista->B_Print);
    // The step was never used, so it is removed by its number and cannot act on a later preview.
    person.forget(watch);
    EXPECT_FALSE(previewed);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(EntryGrid5Test, AFailingHandlerEndsInTheExceptionHandlerAndTheWindowGoesOn)
{
    // The table does not exist, so the query fails during the show. The error is reported and the
    // window opens all the same.
    show({QStringLiteral("SELECT * FROM VELKO_MAT.TABELA_QUE_NAO_EXISTE")});
    ASSERT_EQ(errors.size(), 1) << "the failing main-table query did not reach the exception handler";
    EXPECT_TRUE(lista->isVisible());

    // Replaces the button's handler by one that throws. The Insert key runs the same handler, so
    // the click and the key add one error each.
    bindClick(lista->B_Novo, [] { throw std::runtime_error("novo falhou"); });
    Person::click(lista->B_Novo);
    Person::press(Qt::Key_Insert);
    // mid(1) leaves out the first entry, the error of the failed query.
    EXPECT_EQ(errors.mid(1), (QStringList{QStringLiteral("novo falhou"), QStringLiteral("novo falhou")}));

    Person::click(lista->B_Localiza);
    // Still three errors, so this click added none.
    EXPECT_EQ(errors.size(), 3) << "a working handler failed after the failing ones";
    Person::click(lista->B_Sair);
    EXPECT_FALSE(lista->isVisible());
}

TEST_P(EntryGrid5Test, CaptionsListingTitleAndMessageBoxesFollowTheLanguage)
{
    // Created before the window is shown, and the language is then switched while the window stays
    // open.
    platform::lang::LangDispatcher dispatcher(dispatcherName);
    show();
    const struct {
        int language;
        const char *localiza, *sair, *listagem, *confirmation, *yes;
    } cases[] = {
        {1, "&Localiza", "&Sair", "Listagem ", "Confirmação", "&Sim"},
        {2, "En&contra", "&Salir", "Listado", "Confirm", "&Si"},
        {3, "&Find", "E&xit", "Report", "Confirm", "&Yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(lista->B_Localiza->text(), QString::fromUtf8(c.localiza));
        EXPECT_EQ(lista->Sair1->text(), QString::fromUtf8(c.sair));
        EXPECT_EQ(lista->siLang_F_EntryGrid5->text(QStringLiteral("IDS_0")), QString::fromUtf8(c.listagem));
        QString title, yes;
        person.whenModal(QStringLiteral("MessageDlg"), [&](QWidget* box) {
            // Title and caption are copied out before the click, because the click closes the box.
            title = box->windowTitle();
            auto* button = box->findChild<QAbstractButton*>(QStringLiteral("mbYes"));
            yes = button->text();
            Person::click(button);
        });
        // The call returns once the step above has clicked Yes, so title and yes are filled by the
        // time they are compared.
        platform::ui::MessageDlg(QStringLiteral("?"), platform::ui::MsgDlgType::Confirmation, platform::ui::mbYes | platform::ui::mbNo,
                                 lista->siLang_F_EntryGrid5, lista.get());
        EXPECT_EQ(title, QString::fromUtf8(c.confirmation));
        EXPECT_EQ(yes, QString::fromUtf8(c.yes));
    }
}

// Instantiates the patterns above; it stands in the same namespace as the fixture it names.
VELKO_DATABASE_TEST_SUITE(EntryGrid5Test);

} // namespace
