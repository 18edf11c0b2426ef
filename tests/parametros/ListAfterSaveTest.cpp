// The list after the detail window closes: the saved set's stored values at the same place,
// the other rows as they were read; the company choices read when first needed.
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

TEST_P(ListAfterSaveTest, ASetWhoseCompanyTheUserMayNoLongerChooseIsNeitherSavedNorMoved)
{
    const QVariant unit = storedSet(2, QStringLiteral("UNIDADE_COMPRA"));
    openList();
    selectCompany(2);
    administer(QStringLiteral("delete from VELKO.USUARIO_EMPRESA where USUARIO = 'DEMO' and CODIGO_EMPRESA = 2"));
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        detalhe->DBCUnidade_Compra->setFocus();
        QTest::keyClick(detalhe->DBCUnidade_Compra, Qt::Key_Up);
        person::click(detalhe->B_Grava);
        EXPECT_EQ(errors, QStringList{QStringLiteral("Record not found or changed by another user")});
        errors.clear();
        ASSERT_TRUE(detalhe->isVisible()) << "the refused set was closed";
        script.answer(QStringLiteral("mbNo"));
        person::click(detalhe->B_Sair);
    });
    person::click(lista->B_Altera);

    EXPECT_EQ(stored(QStringLiteral("select count(*) from velko_pec.parametro_ordem_compra_gado where codigo_empresa = 2")).toInt(), 1)
        << "the set moved to another company";
    EXPECT_EQ(storedSet(2, QStringLiteral("UNIDADE_COMPRA")), unit);
}

/// The company choices the detail window shows when `button` of the list opens it.
QStringList companyChoices(ModalScript& script, QAbstractButton* button)
{
    QStringList shown;
    script.then([&script, &shown](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        for (int i = 0; i < detalhe->DBLookupComboBox1->count(); ++i)
            shown << detalhe->DBLookupComboBox1->itemText(i);
        if (detalhe->MainTable->state() == platform::db::DataSetState::Insert)
            script.answer(QStringLiteral("mbNo")); // the new set is not kept
        person::click(detalhe->B_Sair);
    });
    person::click(button);
    return shown;
}

TEST_P(ListAfterSaveTest, CompanyChoicesAreReadWhenFirstNeededNotAtEveryOpening)
{
    const auto renameCompany2 = [this](const QString& name) {
        execute(QStringLiteral("update velko_fis.empresa set razao_social = '%1' where codigo_empresa = 2").arg(name));
    };
    const auto choice2 = [](const QString& name) { return QStringLiteral("( 02) ") + name; };
    openList();
    selectCompany(2);
    const QStringList own = {choice2(QStringLiteral("Frigorífico Velko Filial São João Ltda"))};
    ASSERT_EQ(companyChoices(script, lista->B_Altera), own) << "an existing set shows its own company only";
    renameCompany2(QStringLiteral("Velko Filial Renomeada"));
    EXPECT_EQ(companyChoices(script, lista->B_Altera), own) << "a second Altera shows the company read before";

    const QStringList all = companyChoices(script, lista->B_Novo);
    ASSERT_EQ(all.size(), 4) << "a new set may be given any company the user may choose";
    EXPECT_EQ(all[1], choice2(QStringLiteral("Velko Filial Renomeada")));
    renameCompany2(QStringLiteral("Velko Filial Outra"));
    EXPECT_EQ(companyChoices(script, lista->B_Novo), all) << "a second Novo shows the choices read before";

    person::click(lista->B_Localiza);
    selectCompany(2);
    EXPECT_EQ(companyChoices(script, lista->B_Novo).value(1), choice2(QStringLiteral("Velko Filial Outra")))
        << "read again with the list";

    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        person::click(detalhe->B_Novo);
        EXPECT_TRUE(detalhe->DBLookupComboBox1->isEnabled());
        EXPECT_EQ(detalhe->DBLookupComboBox1->count(), 4) << "Novo in an existing set's window offers every company";
        script.answer(QStringLiteral("mbNo"));
        person::click(detalhe->B_Sair);
    });
    person::click(lista->B_Altera);
}

VELKO_DATABASE_TEST_SUITE(ListAfterSaveTest);

} // namespace
