// The list after the detail window closes: the saved set's stored values at the same place,
// the other rows as they were read; the company choices read with the list.
#include <QTest>

#include "DBComboBox.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "ParametroScreenTest.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using ListAfterSaveTest = ParametroScreenTest;

TEST_P(ListAfterSaveTest, SavedSetKeepsItsPlaceAndShowsItsValuesWhileOtherRowsAreNotReadAgain)
{
    openList();
    selectCompany(2);
    const int place = lista->DBGrid1->currentIndex().row();
    // Changed behind the list's back: seen only if the whole list were read again.
    execute(QStringLiteral("update velko_pec.parametro_ordem_compra_gado set unidade_compra = 'KG' where codigo_empresa = 3"));

    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        detalhe->DBCUnidade_Compra->setFocus();
        QTest::keyClick(detalhe->DBCUnidade_Compra, Qt::Key_Up); // KG -> @
        person::click(detalhe->B_Grava);
    });
    person::click(lista->B_Altera);

    EXPECT_EQ(lista->DBGrid1->currentIndex().row(), place);
    EXPECT_EQ(lista->MainTable->currentRow(), place);
    EXPECT_EQ(listed(2, QStringLiteral("Unidade Compra")), QStringLiteral("@"));
    EXPECT_EQ(listed(3, QStringLiteral("Unidade Compra")), QStringLiteral("@")) << "the other rows were not read again";
    EXPECT_EQ(lista->MainTable->recordCount(), 3);
}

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
    const QAbstractItemModel& rows = *lista->DBGrid1->model();
    EXPECT_EQ(rows.index(current.row(), 0).data().toString(), QStringLiteral("5"));
    EXPECT_EQ(rows.index(current.row(), 1).data().toString(), QStringLiteral("Carnes Pantanal Comércio e Indústria Ltda"));
}

/// The company choices an Altera of company 1 shows.
QStringList companyChoices(ModalScript& script, TF_Parametro& lista)
{
    QStringList shown;
    script.then([&shown](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        for (int i = 0; i < detalhe->DBLookupComboBox1->count(); ++i)
            shown << detalhe->DBLookupComboBox1->itemText(i);
        person::click(detalhe->B_Sair);
    });
    person::click(lista.B_Altera);
    return shown;
}

TEST_P(ListAfterSaveTest, CompanyChoicesAreReadWithTheListNotAtEveryAltera)
{
    openList();
    selectCompany(1);
    const QStringList first = companyChoices(script, *lista);
    ASSERT_EQ(first.size(), 4);
    ASSERT_EQ(first[1], QStringLiteral("( 02) Frigorífico Velko Filial São João Ltda"));

    execute(QStringLiteral("update velko_fis.empresa set razao_social = 'Velko Filial Renomeada' where codigo_empresa = 2"));
    EXPECT_EQ(companyChoices(script, *lista), first) << "a second Altera shows the choices read with the list";

    person::click(lista->B_Localiza);
    selectCompany(1);
    const QStringList again = companyChoices(script, *lista);
    ASSERT_EQ(again.size(), 4);
    EXPECT_EQ(again[1], QStringLiteral("( 02) Velko Filial Renomeada")) << "read again with the list";
}

VELKO_DATABASE_TEST_SUITE(ListAfterSaveTest);

} // namespace
