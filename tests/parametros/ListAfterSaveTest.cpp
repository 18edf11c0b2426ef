// The list after the detail window closes: read again, so the saved set and what other users
// wrote meanwhile show in the list's order, the user's row current; the company choices read
// at every opening, and a company's right checked again when its set is saved.
#include <QApplication>
#include <QTest>

#include "DBComboBox.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DatabaseError.h"
#include "ParametroScreenTest.h"
#include "ParametroSql.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using ListAfterSaveTest = ParametroScreenTest;

// The user's own save and a change made behind the list's back are checked together: both can show
// only if the list is read again, and that reading must not lose the user's row.
TEST_P(ListAfterSaveTest, SavedSetKeepsItsPlaceAndWhatOthersWroteMeanwhileShows)
{
    openList();
    selectCompany(2);
    // Taken before the window opens, because the list is read again on saving and the row number
    // is what has to survive it.
    const int place = lista->DBGrid1->currentIndex().row();
    // Another user's change while the list is open.
    execute(QStringLiteral("update velko_pec.parametro_ordem_compra_gado set unidade_compra = 'KG' where codigo_empresa = 3"));

    // The steps are queued before the click, because the click returns only after the modal window
    // has closed; everything after it sees the finished save.
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        detalhe->DBCUnidade_Compra->setFocus();
        QTest::keyClick(detalhe->DBCUnidade_Compra, Qt::Key_Up); // KG -> @
        person::click(detalhe->B_Grava);
    });
    person::click(lista->B_Altera);

    // The grid's current index and the dataset's current row are checked separately, since a new
    // reading could restore one and leave the other behind.
    EXPECT_EQ(lista->DBGrid1->currentIndex().row(), place);
    EXPECT_EQ(lista->MainTable->currentRow(), place);
    EXPECT_EQ(listed(2, QStringLiteral("Unidade Compra")), QStringLiteral("@"));
    EXPECT_EQ(listed(3, QStringLiteral("Unidade Compra")), QStringLiteral("KG")) << "another user's change shows";
    EXPECT_EQ(lista->MainTable->recordCount(), 3);
}

/// The companies of the list's rows, in the list's order, with their names.
QStringList listedCompanies(const platform::ui::DBGrid& grid)
{
    QStringList rows;
    const QAbstractItemModel& model = *grid.model();
    // Only rows the model already holds are listed: the loop never asks it to fetch more. Each row
    // becomes code, space, name, such as "197 Empresa 197".
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString() + ' ' + model.index(row, 1).data().toString();
    return rows;
}

// With sets of companies 1, 2 and 3 the deleted one is at row 1, counted from 0. Company 3 moves
// up into that row, so the row number stays while the set under it changes.
TEST_P(ListAfterSaveTest, DeletedSetGoesAndTheNextOneIsCurrent)
{
    openList();
    selectCompany(2);
    execute(QStringLiteral("update velko_pec.parametro_ordem_compra_gado set unidade_compra = 'KG' where codigo_empresa = 3"));
    script.answer(QStringLiteral("mbYes"));
    person::click(lista->B_Exclui);

    EXPECT_EQ(lista->MainTable->recordCount(), 2);
    // fieldByName reads the dataset's current row, so this checks which set is current, while the
    // next check tells where the grid shows it.
    EXPECT_EQ(lista->MainTable->fieldByName(QStringLiteral("Código")).asInteger(), 3);
    EXPECT_EQ(lista->DBGrid1->currentIndex().row(), 1);
    EXPECT_EQ(listed(3, QStringLiteral("Unidade Compra")), QStringLiteral("KG")) << "another user's change shows";
}

// The save and the reading that follows it are two steps. A failure in the second must still close
// the window, reach the error handler once and leave the stored change alone.
TEST_P(ListAfterSaveTest, AFailedReadingOfTheListAfterASaveIsReportedAndUndoesNothing)
{
    openList();
    selectCompany(2);
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        detalhe->DBCUnidade_Compra->setFocus();
        QTest::keyClick(detalhe->DBCUnidade_Compra, Qt::Key_Up); // KG -> @
        // The server goes away between the save and the list's reading.
        lista->MainTable->beforeOpen = [](platform::db::Query&) {
            // The hook is set only now, when the list has already been opened once; set any
            // earlier it would stop openList instead of the reading after the save.
            throw platform::db::EDatabaseError("server closed the connection unexpectedly");
        };
        person::click(detalhe->B_Grava);
    });
    person::click(lista->B_Altera);

    EXPECT_FALSE(QApplication::activeModalWidget()) << "the detail window closed";
    EXPECT_EQ(errors, QStringList{QStringLiteral("server closed the connection unexpectedly")}) << "the failure is shown";
    // TearDown fails a test that leaves anything in errors, so the expected message is taken out
    // once it has been checked.
    errors.clear();
    // storedSet opens a query of its own, so the hook that still throws on MainTable does not get
    // in its way. "A" is how the chosen @ is stored.
    EXPECT_EQ(storedSet(2, QStringLiteral("UNIDADE_COMPRA")).toString(), QStringLiteral("A")) << "the save stands";
}

// Nothing is chosen in the window: the set is saved for company 5, which SetUp makes the current
// one. The three listed sets become four.
TEST_P(ListAfterSaveTest, NewSetIsCurrentWithTheCompanyNameTheListJoins)
{
    openList();
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        person::click(detalhe->B_Grava);
    });
    person::click(lista->B_Novo);

    ASSERT_EQ(lista->MainTable->recordCount(), 4);
    const QModelIndex current = lista->DBGrid1->currentIndex();
    ASSERT_TRUE(current.isValid());
    // Read through the grid's model, as the user sees the row. The name belongs to the company and
    // not to the set, so it is there only if the row came from the list's own query.
    const QAbstractItemModel& rows = *lista->DBGrid1->model();
    EXPECT_EQ(rows.index(current.row(), 0).data().toString(), QStringLiteral("5"));
    EXPECT_EQ(rows.index(current.row(), 1).data().toString(), QStringLiteral("Carnes Pantanal Comércio e Indústria Ltda"));
}

// The right is withdrawn after the list was read and before the save, so only a check at saving
// time can notice it. The set must then stay as it was, with company 2 and its old unit.
TEST_P(ListAfterSaveTest, ASetWhoseCompanyTheUserMayNoLongerChooseIsNeitherSavedNorMoved)
{
    // Kept from before the change, so the last check does not depend on which unit the reference
    // data holds.
    const QVariant unit = storedSet(2, QStringLiteral("UNIDADE_COMPRA"));
    openList();
    selectCompany(2);
    administer(QStringLiteral("delete from VELKO.USUARIO_EMPRESA where USUARIO = 'DEMO' and CODIGO_EMPRESA = 2"));
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        detalhe->DBCUnidade_Compra->setFocus();
        QTest::keyClick(detalhe->DBCUnidade_Compra, Qt::Key_Up);
        // Queued inside the window's own steps, since the message box opens on top of the detail
        // window while these steps are still running.
        script.answer(QStringLiteral("mbOK"));
        person::click(detalhe->B_Grava);
        // An ASSERT, because back() on an empty container is undefined behaviour.
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back().text,
                  QStringLiteral("Usuário sem permissão para a empresa 2. Escolha outra empresa."));
        ASSERT_TRUE(detalhe->isVisible()) << "the refused set was closed";
        // The refused change is still pending, so leaving asks whether to save it; "No" drops it
        // and lets the window close.
        script.answer(QStringLiteral("mbNo"));
        person::click(detalhe->B_Sair);
    });
    person::click(lista->B_Altera);

    // A set moved to another company would leave a count of 0 here, even though no row was lost.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from velko_pec.parametro_ordem_compra_gado where codigo_empresa = 2")).toInt(), 1)
        << "the set moved to another company";
    EXPECT_EQ(storedSet(2, QStringLiteral("UNIDADE_COMPRA")), unit);
}

/// The company choices the detail window shows when `button` of the list opens it.
QStringList companyChoices(ModalScript& script, QAbstractButton* button)
{
    QStringList shown;
    // Capturing shown by reference works because the click below does not return before these
    // steps have run and the window is closed.
    script.then([&script, &shown](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        for (int i = 0; i < detalhe->DBLookupComboBox1->count(); ++i)
            shown << detalhe->DBLookupComboBox1->itemText(i);
        // Only a new set makes the window ask on leaving. For an untouched existing set no
        // question comes, and an answer queued for it would stay in the script for some later box.
        if (detalhe->MainTable->state() == platform::db::DataSetState::Insert)
            script.answer(QStringLiteral("mbNo")); // the new set is not kept
        person::click(detalhe->B_Sair);
    });
    person::click(button);
    return shown;
}

// The list stays open through every change made here, so a choice kept from an earlier opening
// would show up as an old name, a withdrawn company or a missing one.
TEST_P(ListAfterSaveTest, CompanyChoicesAreReadAtEveryOpening)
{
    const auto renameCompany2 = [this](const QString& name) {
        execute(QStringLiteral("update velko_fis.empresa set razao_social = '%1' where codigo_empresa = 2").arg(name));
    };
    // Builds the text a choice shows: the code padded to two places in brackets, then the name, as
    // in "( 02) Velko Filial Outra".
    const auto choice2 = [](const QString& name) { return QStringLiteral("( 02) ") + name; };
    openList();
    selectCompany(2);
    ASSERT_EQ(companyChoices(script, lista->B_Altera), QStringList{choice2(QStringLiteral("Frigorífico Velko Filial São João Ltda"))})
        << "an existing set shows its own company only";
    renameCompany2(QStringLiteral("Velko Filial Renomeada"));
    EXPECT_EQ(companyChoices(script, lista->B_Altera), QStringList{choice2(QStringLiteral("Velko Filial Renomeada"))});

    const QStringList all = companyChoices(script, lista->B_Novo);
    // The four are companies 1, 2 and 3, which have sets, and company 5, which has none.
    ASSERT_EQ(all.size(), 4) << "a new set may be given any company the user may choose";
    renameCompany2(QStringLiteral("Velko Filial Outra"));
    // Company 2 is the second choice, so index 1. value() gives an empty string when the list is
    // shorter, which fails the comparison instead of reading past the end.
    EXPECT_EQ(companyChoices(script, lista->B_Novo).value(1), choice2(QStringLiteral("Velko Filial Outra")));

    administer(QStringLiteral("delete from VELKO.USUARIO_EMPRESA where USUARIO = 'DEMO' and CODIGO_EMPRESA = 5"));
    EXPECT_FALSE(companyChoices(script, lista->B_Novo).join('|').contains(QStringLiteral("( 05)")))
        << "a company whose right was withdrawn while the list is open is not offered";
    administer(QStringLiteral("insert into VELKO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) values ('DEMO', 8)"));
    EXPECT_TRUE(companyChoices(script, lista->B_Novo).join('|').contains(QStringLiteral("( 08)")))
        << "a company granted meanwhile is offered";

    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        person::click(detalhe->B_Novo);
        EXPECT_TRUE(detalhe->DBLookupComboBox1->isEnabled());
        // Company 5 was withdrawn and company 8 granted above, so 4 - 1 + 1 is 4 again. Opened on
        // an existing set, the window had one choice; Novo must read the full list and enable the
        // box.
        EXPECT_EQ(detalhe->DBLookupComboBox1->count(), 4) << "Novo in an existing set's window offers every company";
        script.answer(QStringLiteral("mbNo"));
        person::click(detalhe->B_Sair);
    });
    person::click(lista->B_Altera);
}

// Two rows with the same company fall on either side of a page end. Continuing after the last
// company code alone would skip the second of them.
TEST_P(ListAfterSaveTest, TwoSetsOfOneCompanyAcrossAPageBoundaryAreBothListed)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite cannot drop a table's unique key";
    // A customer database without the unique key on the company.
    db->connect(QStringLiteral("postgres"))
        ->executeScript(R"(ALTER TABLE "VELKO_PEC"."PARAMETRO_ORDEM_COMPRA_GADO" DROP CONSTRAINT "UK_POCG_EMPRESA")");
    QStringList columns = ParametroSql::storedColumns();
    // The first two stored columns are the key and the company, which each copy gets anew;
    // everything from the third on is taken from the set of company 1.
    const QString copied = columns.mid(2).join(", ");
    // Each arg() fills the lowest marker left: %1 the column list, %2 the key, %3 the company, %4
    // the copied columns. The order of the calls must therefore follow the markers.
    const auto copySetOf1 = [&](int id, int company) {
        execute(QStringLiteral("insert into velko_pec.parametro_ordem_compra_gado (%1) select %2, %3, %4 "
                               "from velko_pec.parametro_ordem_compra_gado where codigo_empresa = 1")
                    .arg(columns.join(", "))
                    .arg(id)
                    .arg(company)
                    .arg(copied));
    };
    // The seed's three sets and 97 more fill the first page of 100 rows; its last company gets
    // a second set, the first row of the next page.
    for (int company = 101; company <= 197; ++company) {
        // %1 stands twice and one arg() fills both, so company 101 is named "Empresa 101". The
        // right inserted next is needed too, because the list shows a user only companies he has a
        // right to.
        execute(QStringLiteral("insert into velko_fis.empresa (codigo_empresa, razao_social) values (%1, 'Empresa %1')").arg(company));
        administer(QStringLiteral("insert into VELKO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) values ('DEMO', %1)").arg(company));
        copySetOf1(10000 + company, company);
    }
    copySetOf1(20000, 197);

    openList();
    ASSERT_TRUE(lista->MainTable->canFetchMore()) << "the list is read in pages";
    // 3 sets from the seed, 97 copies and the second set of company 197 make 101, so no row is
    // missing or doubled.
    EXPECT_EQ(lista->MainTable->recordCount(), 101);
    const QStringList rows = listedCompanies(*lista->DBGrid1);
    EXPECT_EQ(rows.count(QStringLiteral("197 Empresa 197")), 2);
}

// Here the company was already chosen when its right went away. The window's choices were read in
// time and are of no help, so the save itself has to refuse.
TEST_P(ListAfterSaveTest, ANewSetForACompanyWhoseRightWasWithdrawnIsRefusedAndSaysWhy)
{
    openList();
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        // Makes sure the right withdrawn next is that of the chosen company; the first five
        // characters are the bracketed code.
        ASSERT_EQ(detalhe->DBLookupComboBox1->currentText().left(5), QStringLiteral("( 05)"));
        administer(QStringLiteral("delete from VELKO.USUARIO_EMPRESA where USUARIO = 'DEMO' and CODIGO_EMPRESA = 5"));
        script.answer(QStringLiteral("mbOK"));
        person::click(detalhe->B_Grava);
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back().text,
                  QStringLiteral("Usuário sem permissão para a empresa 5. Escolha outra empresa."));
        EXPECT_TRUE(detalhe->isVisible());
        script.answer(QStringLiteral("mbNo"));
        person::click(detalhe->B_Sair);
    });
    person::click(lista->B_Novo);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from velko_pec.parametro_ordem_compra_gado where codigo_empresa = 5")).toInt(), 0);
}

VELKO_DATABASE_TEST_SUITE(ListAfterSaveTest);

} // namespace
