// Copying a set to other companies (all or nothing, skipping or overwriting the companies
// that have one) and comparing two sets, driven from the list window.
#include <QAbstractButton>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include "DBGrid.h"
#include "ParametroScreenTest.h"
#include "ParametroSql.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_ComparaParametro.h"
#include "TF_Parametro.h"
#include "TF_PesquisaGlobal5Report.h"

namespace {

// Adds to the screen fixture what copying needs: the lookup window for choosing companies and two
// target companies without a set.
class CopyCompareTest : public ParametroScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the statements below need its database.
        ParametroScreenTest::SetUp();
        // A skip inside the base set-up returns only from that function, so it has to be checked
        // again here.
        if (IsSkipped())
            return;
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
        // Two more companies the user may change, without a set.
        for (int company : {6, 7}) {
            administer(QStringLiteral("insert into VELKO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA) "
                                      "values (%1, 'Empresa %1 Ltda', 'Empresa %1')")
                           .arg(company));
            // Gives the test user access to the company; the copies in the tests are aimed at
            // companies linked in this way.
            administer(QStringLiteral("insert into VELKO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) values ('DEMO', %1)").arg(company));
        }
    }
    void TearDown() override
    {
        // The lookup window is deleted only after the base class has finished its own clean-up.
        // This also runs after a skipped set-up.
        ParametroScreenTest::TearDown();
        delete F_PesquisaGlobal5Report;
        // The pointer is global, so it is cleared to keep later tests from reaching a deleted
        // window.
        F_PesquisaGlobal5Report = nullptr;
    }

    /// Every stored column of the set of `company` but its key and company, as "COLUMN=text" lines.
    QString storedValues(int company)
    {
        // Drops the first two columns, the key and the company, which are bound to differ between
        // a set and its copy.
        const QStringList columns = ParametroSql::storedColumns().mid(2);
        // A null guide flag shows, and is saved from the screen, as unticked.
        QStringList read = columns;
        // Only the list of expressions to read is changed. `columns` keeps the plain names at the
        // same positions, so the labels in the result still match. The anchors limit the
        // replacement to that one whole name.
        read.replaceInStrings(QRegularExpression(QStringLiteral("^INFORMAR_GUIA_RECOLHIMENTO$")),
                              QStringLiteral("NVL(INFORMAR_GUIA_RECOLHIMENTO, 0)"));
        platform::db::Query set(QStringLiteral("Data_Base"));
        set.setSqlText(QStringLiteral("select %1 from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO where CODIGO_EMPRESA = %2")
                           .arg(read.join(", "))
                           .arg(company));
        set.open();
        QStringList values;
        // A company without a set yields no values and so an empty string, which the failed-copy
        // test uses to show that nothing was stored.
        for (int i = 0; !set.isEmpty() && i < set.fieldCount(); ++i)
            values << columns[i] + '=' + set.field(i).asString();
        return values.join('\n');
    }

    /// The payment forms of the set of `company`: "code percentage species" in code order.
    QString storedForms(int company)
    {
        // Reads the forms through the company and not through the set's key, so a set and its copy
        // give equal text although their keys differ. The fixed order by code makes the comparison
        // independent of the order of insertion.
        platform::db::Query forms(QStringLiteral("Data_Base"));
        forms.setSqlText(QStringLiteral("select F.CODIGO_FORMA_PAGAMENTO, F.PORCENTAGEM, F.SEQUENCIAL_ESPECIE_TITULO "
                                        "from VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO F, VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P "
                                        "where F.ID_PARAMETRO_ORDEM_COMPRA_GADO = P.ID_PARAMETRO_ORDEM_COMPRA_GADO "
                                        "and P.CODIGO_EMPRESA = %1 order by F.CODIGO_FORMA_PAGAMENTO")
                             .arg(company));
        forms.open();
        QStringList lines;
        for (forms.first(); !forms.eof(); forms.next())
            lines << QStringLiteral("%1 %2 %3").arg(forms.field(0).asString(), forms.field(1).asString(), forms.field(2).asString());
        return lines.join('\n');
    }

    // The condition goes into the statement as plain SQL; "1 = 1" counts the whole history.
    int historyRows(const QString& where)
    {
        return stored(QStringLiteral("select count(*) from VELKO_PEC.HISTORICO_PARAMETRO_OC where %1").arg(where)).toInt();
    }

    /// In the list, on the set of `source`: "Copiar para empresas…" by its shortcut, the companies
    /// ticked in the lookup, then `meanwhile` and `answer` at the question about companies with a
    /// set; a copy that succeeds ends with a message.
    void copy(int source, const QList<int>& companies, const QString& answer, bool succeeds = true,
              const std::function<void()>& meanwhile = {})
    {
        // The copy takes the list's current set as its source, so the selection has to come before
        // the shortcut.
        selectCompany(source);
        // The steps are only queued here and run while the shortcut at the end is being handled,
        // as each window is modal. They must be queued in the order in which the windows appear.
        script.then(QStringLiteral("F_PesquisaGlobal5Report"), [companies](QWidget* modal) {
            auto* lookup = qobject_cast<TF_PesquisaGlobal5Report*>(modal);
            ASSERT_TRUE(lookup);
            // Down the list with the keyboard, Space on each company to copy to.
            platform::ui::DBGrid& grid = *lookup->cxGrid1DBTableView1;
            // Puts the focus and the current cell on the first row, from which the keys below
            // travel.
            person::clickCell(grid, 0, 1);
            for (int row = 0; row < grid.model()->rowCount(); ++row) {
                // Column 1 of the lookup holds the company code.
                if (companies.contains(grid.model()->index(row, 1).data().toInt()))
                    QTest::keyClick(&grid, Qt::Key_Space);
                // Pressed for ticked and unticked rows alike, so the current row stays in step
                // with `row`.
                QTest::keyClick(&grid, Qt::Key_Down);
            }
            person::click(lookup->B_OK);
        });
        // An empty answer means that no question is expected, so no step is queued for one.
        if (!answer.isEmpty())
            script.then([this, answer, meanwhile](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                ASSERT_TRUE(box);
                messages << box->text();
                // Runs after the program has put the question together but before it gets its
                // answer, which is where another user's change can slip in.
                if (meanwhile)
                    meanwhile();
                // The button is found by its object name, such as "mbYes", so the test does not
                // depend on the caption's language.
                person::click(question->findChild<QAbstractButton*>(answer));
            });
        // A failing copy must not end with the success message, so no step is queued for it.
        if (succeeds)
            script.answer(QStringLiteral("mbOK"));
        QTest::keyClick(lista.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // Also catches a window that never opened, because its step would still be waiting.
        EXPECT_TRUE(script.finished());
    }

    // The texts of the questions about companies with a set; the closing messages are kept in
    // script.messages.
    QStringList messages;
};

// Answering No keeps the existing set and still copies to the others: of companies 3, 6 and 7 only
// 6 and 7 are written, hence "2 empresa(s)" in the message.
TEST_P(CopyCompareTest, ACopyToThreeCompaniesSkipsTheOneThatHasASet)
{
    // Taken before the copy, so that the skipped company can be compared with its own earlier
    // state.
    const QString set3 = storedValues(3);
    const QString forms3 = storedForms(3);
    openList();
    copy(1, {3, 6, 7}, QStringLiteral("mbNo"));

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("(3) Abatedouro Conceição do Araguaia S.A."))) << messages[0].toStdString();
    // The question names only companies that already have a set, and company 6 has none.
    EXPECT_FALSE(messages[0].contains(QStringLiteral("(6)")));
    EXPECT_EQ(script.messages.back().text, QStringLiteral("Parâmetros copiados para 2 empresa(s)."));
    for (int company : {6, 7}) {
        EXPECT_EQ(storedValues(company).toStdString(), storedValues(1).toStdString()) << "company " << company;
        EXPECT_EQ(storedForms(company).toStdString(), storedForms(1).toStdString()) << "company " << company;
        // Each copy gets a key of its own, which is needed to find its rows in the history.
        const QString set = storedSet(company, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).toString();
        EXPECT_EQ(historyRows(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO = %1 and OPERACAO = 'I' and CAMPO = 'CODIGO_EMPRESA' "
                                             "and VALOR_NOVO = '%2'").arg(set).arg(company)),
                  1)
            << "each copy is recorded as a first version";
        // Payment forms are recorded too, three rows under the key of each copy.
        EXPECT_EQ(historyRows(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO = %1 and CAMPO = 'CODIGO_FORMA_PAGAMENTO'").arg(set)), 3);
    }
    EXPECT_EQ(storedValues(3).toStdString(), set3.toStdString()) << "skipped";
    EXPECT_EQ(storedForms(3).toStdString(), forms3.toStdString());
    // The list was opened before the copy, so it must have been refreshed to show company 6.
    EXPECT_NE(listed(6, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")), QString()) << "the list shows the copies";
}

// Answering Yes includes company 3, whose set must be changed in place. Deleting and inserting it
// again would give the same values under a new key and cut it off from its history.
TEST_P(CopyCompareTest, ACopyOverwritesTheSetOfACompanyThatHasOneAndKeepsItsKey)
{
    openList();
    copy(1, {3, 6, 7}, QStringLiteral("mbYes"));

    EXPECT_EQ(script.messages.back().text, QStringLiteral("Parâmetros copiados para 3 empresa(s)."));
    // The set of company 3 had key 3 before the copy and still has it.
    EXPECT_EQ(storedSet(3, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).toInt(), 3);
    for (int company : {3, 6, 7}) {
        EXPECT_EQ(storedValues(company).toStdString(), storedValues(1).toStdString()) << "company " << company;
        EXPECT_EQ(storedForms(company).toStdString(), storedForms(1).toStdString()) << "company " << company;
    }
    // One field stands for the change: it was 1 in set 3 and is 0 in set 1, so the history must
    // hold a row with operation 'A' and both values.
    EXPECT_EQ(historyRows(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO = 3 and OPERACAO = 'A' and CAMPO = 'ACEITE_NEGOCIACAO_FUTURA' "
                                         "and VALOR_ANTERIOR = '1' and VALOR_NOVO = '0'")),
              1)
        << "the overwrite is recorded as a change";
}

// The failure comes after companies 3 and 6 have been written, so both an overwrite and a new set
// have to be undone. A failure on the first company would not show whether the copy is one
// transaction.
TEST_P(CopyCompareTest, ACopyThatFailsHalfWayLeavesNothing)
{
    const QString set3 = storedValues(3);
    openList();
    // While the user reads the question, another user gives company 7 a set: its copy fails last.
    copy(1, {3, 6, 7}, QStringLiteral("mbYes"), false, [this] {
        const QStringList rest = ParametroSql::storedColumns().mid(2);
        // A connection of its own, so this insert is stored independently of the copy and survives
        // its rollback.
        const auto other = db->connect();
        // Gives company 7 a copy of set 4 under key 900. One arg() call fills both places marked
        // %1, so the columns written and the columns read are in the same order.
        other->execute(QStringLiteral("insert into VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, "
                                      "CODIGO_EMPRESA, %1) select 900, 7, %1 from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                                      "where ID_PARAMETRO_ORDEM_COMPRA_GADO = 4")
                           .arg(rest.join(", ")),
                       [](const QString&) { return QVariant(); });
    });

    ASSERT_EQ(errors.size(), 1) << "the failed write is reported";
    // The error was expected, so it is removed from the list once it has been counted.
    errors.clear();
    EXPECT_EQ(storedValues(3).toStdString(), set3.toStdString()) << "the overwrite written before the failure is undone";
    EXPECT_EQ(storedValues(6), QString()) << "so is the copy to company 6";
    // The other user's set is still there and was not overwritten by the copy.
    EXPECT_EQ(storedSet(7, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).toInt(), 900);
    // The history rows are written in the same transaction, so not one of them may be left.
    EXPECT_EQ(historyRows(QStringLiteral("1 = 1")), 0) << "and its history";
}

// Most of the two sets is equal, so the test shows both that the differences appear and that the
// equal fields stay out.
TEST_P(CopyCompareTest, CompareShowsExactlyTheFieldsAndPaymentFormsThatDiffer)
{
    // Company 5 gets set 1 with two fields and two payment forms changed.
    const QStringList rest = ParametroSql::storedColumns().mid(2);
    // Starts from an exact copy of set 1, so the changes made below are the only differences.
    execute(QStringLiteral("insert into VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, %1) "
                           "select 5, 5, %1 from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO where ID_PARAMETRO_ORDEM_COMPRA_GADO = 1")
                .arg(rest.join(", ")));
    execute(QStringLiteral("update VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO set INFORMAR_GUIA_RECOLHIMENTO = 1, VALIDAR_COTA_OC = 2 "
                           "where ID_PARAMETRO_ORDEM_COMPRA_GADO = 5"));
    // The same percentage as set 1 has for this code, so this form must not appear in the result.
    execute(QStringLiteral("insert into VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO (ID_PARAMETRO_FORMA_PAGAMENTO, "
                           "ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, SEQUENCIAL_ESPECIE_TITULO) "
                           "values (50, 5, 1, 30, 1)"));
    // This form differs in its percentage, 25 against 30. A further form of set 1 is not inserted
    // at all, which gives the "(sem esta forma)" row.
    execute(QStringLiteral("insert into VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO (ID_PARAMETRO_FORMA_PAGAMENTO, "
                           "ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, SEQUENCIAL_ESPECIE_TITULO) "
                           "values (51, 5, 4, 25, 3)"));
    openList();
    // A comparison takes exactly two sets, so the button must wait for the second one.
    EXPECT_FALSE(lista->B_Compara->isEnabled()) << "one set selected";
    selectCompany(1);
    // Companies 2 and 3 lie in between: Ctrl+Down passes them, Ctrl+Space adds company 5.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(lista->DBGrid1, Qt::Key_Down, Qt::ControlModifier);
    // Adds the current row to the selection. Without Ctrl on the arrow keys the selection would
    // have moved along and company 1 would be lost.
    QTest::keyClick(lista->DBGrid1, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(lista->B_Compara->isEnabled()) << lista->DBGrid1->selectionModel()->selectedRows().size();

    // Copied out while the window is open, because the window is gone by the time of the
    // comparison.
    QList<QStringList> shown;
    script.then(QStringLiteral("F_ComparaParametro"), [&shown](QWidget* modal) {
        auto* compara = qobject_cast<TF_ComparaParametro*>(modal);
        ASSERT_TRUE(compara);
        shown = compara->diferencas();
        QTest::keyClick(compara, Qt::Key_Escape);
    });
    QTest::keyClick(lista.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);

    // Each row holds the label, the value in company 1 and the value in company 5, in the words
    // the screen uses and not the stored numbers. A stored 1 reads "Marcado" and a code 2 reads
    // "Tabela de Preços".
    const QList<QStringList> expected = {
        {QStringLiteral("Informar Guia de Recolhimento do ICMS"), QStringLiteral("Desmarcado"), QStringLiteral("Marcado")},
        {QStringLiteral("Validação Preço"), QStringLiteral("Cota Compra Gado"), QStringLiteral("Tabela de Preços")},
        {QStringLiteral("Porcentagem (30 Dias)"), QStringLiteral("30"), QStringLiteral("25")},
        {QStringLiteral("Forma de Pagamento"), QStringLiteral("30/60 Dias"), QStringLiteral("(sem esta forma)")},
    };
    EXPECT_EQ(shown, expected);
}

TEST_P(CopyCompareTest, CopyIsOffWithoutTheRightToAddSets)
{
    // Withdrawn before the list opens, so the window starts without the right.
    administer(QStringLiteral("update VELKO.USUARIO_PERMISSAO set NO_INSERT = 1 where USUARIO = 'DEMO'"));
    openList();
    EXPECT_FALSE(lista->B_Copia->isEnabled());
    EXPECT_FALSE(lista->Copia1->isEnabled());
    // The shortcut is tried as well, since it could reach the copy without the button or the menu
    // item.
    QTest::keyClick(lista.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // No step was queued, so a lookup that opened would find nothing prepared for it.
    EXPECT_TRUE(script.finished()) << "no lookup opens";
}

VELKO_DATABASE_TEST_SUITE(CopyCompareTest);

} // namespace
