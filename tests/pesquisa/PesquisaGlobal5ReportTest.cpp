// The multi-select lookup, driven as a user drives it, on both databases.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "DBGrid.h"
#include "LookupFixture.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_PesquisaGlobal5Report.h"

namespace {

using Report = TF_PesquisaGlobal5Report;

// SEL is a constant 0 that gives each row an unticked tick column. The order by fixes the rows by
// key, and the codes run from 1 to 5, so row n holds code n + 1: ticking row 4 ticks code 5. The
// expected lists below depend on that offset.
const QString formasComSel = QStringLiteral("select 0 SEL, CODIGO_FORMA_PAGAMENTO CODIGO, DESCRICAO from "
                                            "VELKO_MAT.FORMA_PAGAMENTO order by CODIGO_FORMA_PAGAMENTO");
// ATIVA is renamed to ATIVO because the lookup finds its flag column in the statement, not in a
// parameter set here. Codes 1 to 3 are active, 4 and 5 inactive.
const QString categorias = QStringLiteral("select SEQUENCIAL_CATEGORIA_ENTRADA CODIGO, DESCRICAO, ATIVA ATIVO from "
                                          "VELKO_MAT.CATEGORIA_NOTA_ENTRADA order by SEQUENCIAL_CATEGORIA_ENTRADA");

// Each test hands its user steps to whileShown before it calls Open, because Open returns only
// when the lookup has ended. Checks on what the user sees therefore stand inside the lambda, and
// checks on the result and the restored parameters after Open.
class PesquisaGlobal5ReportTest : public LookupTest {
protected:
    // Must be called again before each multi-select Open, since an ended lookup puts
    // parametrosPesquisa back to its defaults. Only these two parameters are touched; the others
    // keep their current values.
    void multiSelect(const QString& sql)
    {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
    QStringList codes() const { return columnTexts(dialog.cxGrid1DBTableView1, QStringLiteral("CODIGO")); }
    // Reads the tick column as text from the view's model, one entry per row in row order, so "1"
    // is a ticked row and "0" an unticked one.
    QStringList ticks() const
    {
        QStringList texts;
        const QAbstractItemModel* rows = dialog.cxGrid1DBTableView1->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            texts << rows->index(row, Report::grdColunSelecionado).data().toString();
        return texts;
    }
    void tick(int row) { clickCell(dialog.cxGrid1DBTableView1, row, Report::grdColunSelecionado); }
    QLineEdit* word() const { return dialog.Panel1->Word_Search; }

    Report dialog;
};

// Rows 4, 1 and 2 are ticked in that order, which are codes 5, 2 and 3. The list must come back as
// 2, 3, 5, so it is gathered by walking the rows and not by remembering the clicks.
TEST_P(PesquisaGlobal5ReportTest, TickedKeysComeBackInRowOrderNotInTickOrder)
{
    multiSelect(formasComSel);
    whileShown(&dialog, [&] {
        EXPECT_FALSE(dialog.cxGrid1DBTableView1->isColumnHidden(Report::grdColunSelecionado));
        EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(dialog.Panel1->ComboBox1->currentText(), QStringLiteral("DESCRICAO"));
        tick(4);
        tick(1);
        tick(2);
        dialog.B_OK->click();
    });
    // Open gives an optional list. An empty optional equals no list, so this comparison also
    // proves that the lookup was accepted.
    EXPECT_EQ(dialog.Open(), QStringList({"2", "3", "5"}));
    EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao) << "an accepted lookup restores the defaults";
    EXPECT_EQ(rowsOf(QStringLiteral("VELKO_MAT.FORMA_PAGAMENTO")), 5);
}

// With nothing ticked, a search that leaves a single row ends the lookup without a click on B_OK.
// The result is then the whole row, with SEL's "0" in front, and not a list of keys as after
// ticking.
TEST_P(PesquisaGlobal5ReportTest, ASearchLeavingOneRowReturnsEveryColumnOfIt)
{
    multiSelect(formasComSel);
    whileShown(&dialog, [&] {
        typeWord(word(), QStringLiteral("vista"));
        pressKey(word(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open(), QStringList({"0", "1", "À Vista"}));
}

// The bulk buttons have to visit each row to change it, which could leave the current row at the
// end. Row 3 is current before the inversion and must still be current after it.
TEST_P(PesquisaGlobal5ReportTest, TickAllUntickAllAndInvertWalkEveryRowAndKeepTheCurrentOne)
{
    multiSelect(formasComSel);
    whileShown(&dialog, [&] {
        clickCell(dialog.cxGrid1DBTableView1, 2, 1);
        dialog.b_SelecionarTodos->click();
        EXPECT_EQ(ticks(), QStringList({"1", "1", "1", "1", "1"}));
        dialog.b_DesmarcarTodos->click();
        EXPECT_EQ(ticks(), QStringList({"0", "0", "0", "0", "0"}));
        tick(1);
        // Clicking another column moves the current row without ticking it. Only row 1 is ticked
        // at this point, so the inversion gives 1, 0, 1, 1, 1, which is codes 1, 3, 4 and 5.
        clickCell(dialog.cxGrid1DBTableView1, 3, 2);
        dialog.b_InverterSelecao->click();
        EXPECT_EQ(ticks(), QStringList({"1", "0", "1", "1", "1"}));
        EXPECT_EQ(dialog.Query->currentRow(), 3);
        pressKey(dialog.cxGrid1DBTableView1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open(), QStringList({"1", "3", "4", "5"}));
}

TEST_P(PesquisaGlobal5ReportTest, TabFromTheSearchBoxGoesToTheGridFirst)
{
    multiSelect(formasComSel);
    QWidget* reached = nullptr;
    whileShown(&dialog, [&] {
        word()->setFocus();
        pressKey(word(), Qt::Key_Tab);
        // The focus has to be read while the lookup is still open, because closing it takes the
        // focus away from its widgets.
        reached = QApplication::focusWidget();
        dialog.B_Cancela->click();
    });
    dialog.Open();
    EXPECT_EQ(reached, dialog.cxGrid1DBTableView1) << (reached ? reached->objectName().toStdString() : "nothing");
}

// No row was ticked beforehand, so the double click must do both jobs: tick row 3 and accept. The
// list holds only the key 4, not the row's columns.
TEST_P(PesquisaGlobal5ReportTest, ADoubleClickTicksTheRowAndAccepts)
{
    multiSelect(formasComSel);
    whileShown(&dialog, [&] { doubleClickCell(dialog.cxGrid1DBTableView1, 3, 2); });
    EXPECT_EQ(dialog.Open(), QStringList({"4"}));
}

// Three parameters get values other than their defaults, so that a missing reset shows:
// ResultField goes from 2 back to 1, DefaultOperator from 1 back to 3. The second Open sets
// nothing but a new statement, which proves that multi-select does not linger in the dialog
// either.
TEST_P(PesquisaGlobal5ReportTest, CancellingReturnsNoListAndTheNextOpenStartsFromTheDefaults)
{
    multiSelect(formasComSel);
    dialog.parametrosPesquisa.ResultField = 2;
    dialog.parametrosPesquisa.DefaultOperator = 1;
    dialog.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    // An Open that fails before showing anything also returns no list. This flag makes sure the
    // empty result comes from the Escape key.
    bool shown = false;
    whileShown(&dialog, [&] {
        shown = true;
        pressKey(word(), Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.Open().has_value());
    ASSERT_TRUE(shown);

    const Report::TParametrosPesquisa& p = dialog.parametrosPesquisa;
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField, 1);
    EXPECT_EQ(p.DefaultOperator, 3);
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
    EXPECT_FALSE(p.EscondeCheckAtivoInativo);

    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "select CODIGO_FORMA_PAGAMENTO CODIGO, DESCRICAO from VELKO_MAT.FORMA_PAGAMENTO order by CODIGO_FORMA_PAGAMENTO");
    whileShown(&dialog, [&] {
        EXPECT_TRUE(dialog.cxGrid1DBTableView1->isColumnHidden(Report::grdColunSelecionado));
        EXPECT_FALSE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(dialog.Panel1->ComboBox1->currentText(), QStringLiteral("DESCRICAO"));
        EXPECT_EQ(dialog.Panel1->ComboBox2->currentText(), QStringLiteral("Contendo"));
        clickCell(dialog.cxGrid1DBTableView1, 1, 1);
        pressKey(dialog.cxGrid1DBTableView1, Qt::Key_Return);
    });
    // Without multi-select, Enter on the grid returns every column of the current row; row 1 holds
    // code 2.
    EXPECT_EQ(dialog.Open(), QStringList({"2", "7 Dias"}));
}

// The lookup starts with active rows only. Unticking chkAtivos leaves neither box ticked, which
// brings the message and leaves rows 1 to 3 as they were; ticking chkInativos afterwards shows 4
// and 5 alone.
TEST_P(PesquisaGlobal5ReportTest, BothFlagBoxesUntickedShowTheMessageAndKeepTheRows)
{
    dialog.parametrosPesquisa.Sql = categorias;
    QString message;
    whileShown(&dialog, [&] {
        EXPECT_TRUE(dialog.pnlAtivo->isVisible()) << "the flag column ATIVO is taken from the statement";
        EXPECT_EQ(visibleTitles(dialog.cxGrid1DBTableView1), QStringList({"CODIGO", "DESCRICAO"}));
        EXPECT_EQ(codes(), QStringList({"1", "2", "3"})) << "active rows only";
        // The answer is arranged before the key press, since that key press is what raises the
        // message.
        answerMessageBox("mbOK", &message);
        pressKey(dialog.chkAtivos, Qt::Key_Space);
        EXPECT_EQ(message, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        EXPECT_EQ(codes(), QStringList({"1", "2", "3"}));
        pressKey(dialog.chkInativos, Qt::Key_Space);
        EXPECT_EQ(codes(), QStringList({"4", "5"}));
        pressKey(dialog.cxGrid1DBTableView1, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.Open().has_value());
}

// The literal 'INATIVO' contains the letters ATIVO, and that is enough to bring up the flag panel
// and its filter although the statement selects no flag column.
TEST_P(PesquisaGlobal5ReportTest, AStatementMerelyMentioningInativoFiltersByAColumnNamedAtivo)
{
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "select CODIGO_FORMA_PAGAMENTO CODIGO, DESCRICAO from VELKO_MAT.FORMA_PAGAMENTO where DESCRICAO <> 'INATIVO'");
    // There is no such column: the filter keeps no row, or the database refuses it and the
    // lookup ends at once; either way no list comes back.
    whileShown(&dialog, [&] {
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        EXPECT_TRUE(codes().isEmpty());
    });
    EXPECT_FALSE(dialog.Open().has_value());
    EXPECT_TRUE(dialog.parametrosPesquisa.nomeCampoAtivo.isEmpty()) << "defaults restored";
}

TEST_P(PesquisaGlobal5ReportTest, AFailureReturnsNoListWithoutAMessageAndRestoresTheDefaults)
{
    multiSelect(QStringLiteral("select 0 SEL, CODIGO from VELKO_MAT.NO_SUCH_TABLE"));
    bool shownToUser = false;
    whileShown(&dialog, [&] { shownToUser = true; });
    EXPECT_FALSE(dialog.Open().has_value());
    // Gives any step still waiting in the event queue its chance to run, so that the flag is not
    // read too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shownToUser);
    EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao) << "defaults restored";
}

TEST_P(PesquisaGlobal5ReportTest, TheFocusedRowIsDarkBlueAndInactiveRowsAreRed)
{
    dialog.parametrosPesquisa.Sql = categorias;
    whileShown(&dialog, [&] {
        pressKey(dialog.chkInativos, Qt::Key_Space);
        ASSERT_EQ(codes().size(), 5);
        platform::ui::DBGrid* view = dialog.cxGrid1DBTableView1;
        // visualRect answers in viewport coordinates, so the viewport is grabbed, not the whole
        // view with its header. One image serves all the checks.
        const QImage image = view->viewport()->grab().toImage();
        const auto cell = [&](int row) { return view->visualRect(view->model()->index(row, 2)); };
        // Counts clearly red pixels instead of looking for one exact colour, because smoothed
        // letter edges blend the text colour with the background.
        const auto redPixels = [&](int row) {
            int count = 0;
            const QRect r = cell(row);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    count += c.red() > 150 && c.green() < 100 && c.blue() < 100;
                }
            return count;
        };
        // Two pixels in from the corner lies on the cell's background, clear of its border and its
        // text.
        EXPECT_EQ(image.pixelColor(cell(0).topLeft() + QPoint(2, 2)), QColor(10, 36, 106)) << "the focused row";
        EXPECT_EQ(redPixels(1), 0) << "an active row";
        EXPECT_GT(redPixels(3), 0) << "an inactive row";
        pressKey(view, Qt::Key_Escape);
    });
    dialog.Open();
}

// TEST_P bodies run only through an instantiation, so this line is what puts the tests above to
// work.
VELKO_DATABASE_TEST_SUITE(PesquisaGlobal5ReportTest);

} // namespace
