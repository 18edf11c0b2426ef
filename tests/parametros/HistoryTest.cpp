// Every save of a set and of its payment forms leaves its change history, written in the save's
// own transaction: who, when, and each changed column with its old and new value.
#include <QTest>

#include <QAbstractButton>
#include <QAbstractItemModel>

#include "DBCheckBox.h"
#include "DBRadioGroup.h"
#include "DBGrid.h"
#include "ParametroScreenTest.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_HistoricoParametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

// Fixture for the history tests. It turns history rows into one text line each, so tests can
// compare whole histories as strings, and it creates the set of company 5 through the window, so
// the history under test comes from a real save.
class HistoryTest : public ParametroScreenTest {
protected:
    /// The history of the set of `company`, oldest first, one "TABELA OPERACAO CAMPO: old -> new" a row.
    QStringList history(const QString& where)
    {
        platform::db::Query rows(QStringLiteral("Data_Base"));
        // The where argument is an SQL condition without the keyword, inserted as it is. Oldest
        // first rests on the key growing with each row. The field(0) to field(4) reads below
        // follow this column order, so reordering the select changes the lines.
        rows.setSqlText(QStringLiteral("select TABELA, OPERACAO, CAMPO, VALOR_ANTERIOR, VALOR_NOVO, USUARIO, DATA_HORA "
                                       "from VELKO_PEC.HISTORICO_PARAMETRO_OC where %1 "
                                       "order by ID_HISTORICO_PARAMETRO_OC")
                            .arg(where));
        rows.open();
        QStringList lines;
        for (rows.first(); !rows.eof(); rows.next()) {
            // Every row read through this helper is checked for its user and time, whatever the
            // calling test looks for. EXPECT is needed here: ASSERT works only in functions
            // returning void.
            EXPECT_EQ(rows.fieldByName(QStringLiteral("USUARIO")).asString(), QStringLiteral("DEMO"));
            EXPECT_FALSE(rows.fieldByName(QStringLiteral("DATA_HORA")).isNull());
            // A null is written as the word null, so it stays distinct from an empty text. Passing
            // the five values in one arg() call keeps a % sequence inside a value from being
            // replaced in turn.
            lines << QStringLiteral("%1 %2 %3: %4 -> %5")
                         .arg(rows.field(0).asString(), rows.field(1).asString(), rows.field(2).asString(),
                              rows.field(3).isNull() ? QStringLiteral("null") : rows.field(3).asString(),
                              rows.field(4).isNull() ? QStringLiteral("null") : rows.field(4).asString());
        }
        return lines;
    }

    /// Novo: the set of company 5 with one payment form, "À Vista" at 100 %.
    void newSetOfCompany5()
    {
        script.then([](QWidget* modal) {
            TF_ParametroDetalhe* d = detailWindow(modal);
            ASSERT_TRUE(d);
            person::click(d->SpeedButton4); // "+" saves the new set first
            // Column 0 takes the payment form's code and column 4 its percentage. They come back
            // in the history as CODIGO_FORMA_PAGAMENTO 1 and PORCENTAGEM 100.
            person::typeInCell(*d->DBGrid1, d->Q_Pagamento->currentRow(), 0, QStringLiteral("1"));
            person::typeInCell(*d->DBGrid1, d->Q_Pagamento->currentRow(), 4, QStringLiteral("100"));
            person::click(d->B_Grava);
        });
        person::click(lista->B_Novo);
    }

    QStringList historyOfCompany(int company)
    {
        // The id is looked up in the stored set, so this works only while the set exists. After a
        // delete, a test must use an id it kept and call history() directly.
        return history(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO = %1")
                           .arg(storedSet(company, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).toString()));
    }

};

// Toggles one box of set 2, saves, and compares the complete history with a single line, so an
// extra row for an untouched column fails the test.
TEST_P(HistoryTest, AChangeIsRecordedWithItsOldAndNewValue)
{
    openList();
    // The old value is the one the window read and showed.
    const QString before = listed(2, QStringLiteral("INFORMAR_GUIA_RECOLHIMENTO"));
    selectCompany(2);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* d = detailWindow(modal);
        ASSERT_TRUE(d);
        person::tick(d->CkB_InformarGuiaRecolhimento);
        person::click(d->B_Grava);
    });
    person::click(lista->B_Altera);

    const QString after = storedSet(2, QStringLiteral("INFORMAR_GUIA_RECOLHIMENTO")).toString();
    // Guards the comparison below: if the tick had not changed the value, there would be no change
    // to record.
    ASSERT_NE(after, before);
    EXPECT_EQ(historyOfCompany(2).join('\n').toStdString(),
              QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO A INFORMAR_GUIA_RECOLHIMENTO: %1 -> %2").arg(before, after).toStdString())
        << "only the changed column";
}

TEST_P(HistoryTest, ANewSetIsRecordedWholeWithItsPaymentFormsAndADeleteKeepsWhatItHeld)
{
    openList();
    newSetOfCompany5();

    const QStringList created = historyOfCompany(5);
    EXPECT_TRUE(created.contains(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO I CODIGO_EMPRESA: null -> 5")))
        << created.join('\n').toStdString();
    EXPECT_TRUE(created.contains(QStringLiteral("PARAMETRO_FORMA_PAGAMENTO I PORCENTAGEM: null -> 100")));
    EXPECT_TRUE(created.contains(QStringLiteral("PARAMETRO_FORMA_PAGAMENTO I CODIGO_FORMA_PAGAMENTO: null -> 1")));
    // The "+" button saves the set before the final Grava, so this also checks that the second
    // save records no A row for values that did not change.
    for (const QString& line : created)
        EXPECT_TRUE(line.contains(QStringLiteral(" I "))) << "a first version only: " << line.toStdString();
    // Kept before the delete, since afterwards there is no stored set left to look the id up from.
    const QString set = storedSet(5, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).toString();

    selectCompany(5);
    script.answer(QStringLiteral("mbYes"));
    person::click(lista->B_Exclui);
    ASSERT_TRUE(storedSet(5, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).isNull());
    const QStringList deleted = history(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO = %1 and OPERACAO = 'E'").arg(set));
    EXPECT_TRUE(deleted.contains(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO E CODIGO_EMPRESA: 5 -> null")))
        << deleted.join('\n').toStdString();
}

TEST_P(HistoryTest, AHistoryThatCannotBeWrittenFailsTheSaveAndAFailedSaveWritesNone)
{
    // The next history row's key is taken: its insert fails, and the save with it.
    execute(QStringLiteral("insert into VELKO_PEC.HISTORICO_PARAMETRO_OC (ID_HISTORICO_PARAMETRO_OC, "
                           "ID_PARAMETRO_ORDEM_COMPRA_GADO, TABELA, CHAVE, OPERACAO, CAMPO, USUARIO, DATA_HORA) "
                           "values (1, 0, 'X', 0, 'A', 'X', 'DEMO', SYSDATE)"));
    const QVariant before = storedSet(2, QStringLiteral("INFORMAR_GUIA_RECOLHIMENTO"));
    openList();
    selectCompany(2);
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* d = detailWindow(modal);
        ASSERT_TRUE(d);
        person::tick(d->CkB_InformarGuiaRecolhimento);
        person::click(d->B_Grava);
        EXPECT_EQ(errors.size(), 1) << "the save fails with the history's error";
        // The expected error is taken out once counted, so it does not mix with a later one.
        errors.clear();
        EXPECT_TRUE(d->isVisible()) << "the window stays open for the user";
        // The failed save leaves the user's change pending, so Sair still asks. No discards it,
        // and the two checks after the window closes confirm that neither the set nor its history
        // was written.
        script.answer(QStringLiteral("mbNo"));
        person::click(d->B_Sair);
    });
    person::click(lista->B_Altera);

    EXPECT_EQ(storedSet(2, QStringLiteral("INFORMAR_GUIA_RECOLHIMENTO")), before) << "nothing of the set written";
    EXPECT_EQ(historyOfCompany(2).join('\n').toStdString(), "") << "nothing of its history either";
}

/// The rows of the history window as it shows them: operation, field, old value, new value.
QStringList shownHistory(const TF_HistoricoParametro& window)
{
    QStringList lines;
    // Reads the grid's model through data(), whose default is the display text, so the lines hold
    // captions rather than stored codes. The first two columns are skipped.
    const QAbstractItemModel* rows = window.grdHistorico->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        lines << QStringLiteral("%1 | %2 | %3 -> %4")
                     .arg(rows->index(row, 2).data().toString(), rows->index(row, 3).data().toString(),
                          rows->index(row, 4).data().toString(), rows->index(row, 5).data().toString());
    return lines;
}

TEST_P(HistoryTest, TheHistoryWindowShowsTheChangesNewestFirstAsTheScreenShowsThemAndPrintsThem)
{
    openList();
    newSetOfCompany5();
    selectCompany(5);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* d = detailWindow(modal);
        ASSERT_TRUE(d);
        person::tick(d->CkB_InformarGuiaRecolhimento);
        person::tick(d->cxDBRadioGroupValidacaoPreco->button(2));
        person::click(d->B_Grava);
    });
    person::click(lista->B_Altera);
    // The first visit's handler must be used up before more are queued, or the next window would
    // meet the wrong one.
    ASSERT_TRUE(script.finished());

    QStringList shown;
    selectCompany(5);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* d = detailWindow(modal);
        ASSERT_TRUE(d);
        // Ctrl+H opens the history window on top of this one. Its handler is the one queued next,
        // and Sair here follows after that window has closed.
        QTest::keyClick(d, Qt::Key_H, Qt::ControlModifier);
        person::click(d->B_Sair);
    });
    // Tied to the window by name. The lines are copied into shown, captured by reference, because
    // the test compares them after the window is gone.
    script.then(QStringLiteral("F_HistoricoParametro"), [&shown, this](QWidget* modal) {
        auto* window = qobject_cast<TF_HistoricoParametro*>(modal);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Carnes Pantanal")));
        shown = shownHistory(*window);
        // Queued before B_Imprime is clicked, as the preview opens during that click and has to be
        // closed for the handler to go on.
        script.then([](QWidget* preview) { preview->close(); });
        person::click(window->B_Imprime);
        person::click(window->B_Sair);
    });
    person::click(lista->B_Altera);

    ASSERT_GE(shown.size(), 4) << shown.join('\n').toStdString();
    // Both changes come from one save, and their order is checked too: the price validation,
    // ticked second, stands first.
    EXPECT_EQ(shown.mid(0, 2).join('\n').toStdString(),
              QStringLiteral("Alteração | Validação Preço | Desativada -> Tabela de Preços\n"
                             "Alteração | Informar Guia de Recolhimento do ICMS | Desmarcado -> Marcado")
                  .toStdString())
        << "newest first, named and shown as on the screen";
    // Codes must appear as names: payment form 1 as À Vista, company 5 as its full name. The
    // double space before the arrow is the empty old value of an inserted row. Position is not
    // checked here.
    for (const QString& line : {QStringLiteral("Inclusão | Forma de Pagamento |  -> À Vista"),
                                QStringLiteral("Inclusão | Porcentagem (À Vista) |  -> 100"),
                                QStringLiteral("Inclusão | Empresa |  -> Carnes Pantanal Comércio e Indústria Ltda"),
                                QStringLiteral("Inclusão | Unidade Compra |  -> @"),
                                QStringLiteral("Inclusão | Assessor Pecuário |  -> Razão Social")})
        EXPECT_TRUE(shown.contains(line)) << line.toStdString() << " in\n" << shown.join('\n').toStdString();
    // The preview's handler would still be waiting if B_Imprime had opened nothing.
    EXPECT_TRUE(script.finished()) << "the listing was previewed";
}

// The tests above run only through this instantiation of the suite.
VELKO_DATABASE_TEST_SUITE(HistoryTest);

} // namespace
