// What a person types into the detail window's edits is what is shown and what is stored: a
// code edit takes digits only and its field takes them when the edit is left; a text edit
// takes no more than its column holds, and a longer text set otherwise is refused by name; a
// code of another table that is unknown is stored as typed and shown as unknown.
#include <QTabWidget>
#include <QTest>

#include "DBCheckBox.h"
#include "DBEdit.h"
#include "DBText.h"
#include "ParametroScreenTest.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using platform::db::DataSetState;

using TypedValuesTest = ParametroScreenTest;

/// Switches the NicePlanet integration on, on its page.
void useNicePlanet(TF_ParametroDetalhe& d)
{
    person::showPage(d.pgItens, d.tabIntegracaoNicePlanet);
    person::showPage(d.PageControl2, d.TabIntegracaoNicePlanetGeral);
    if (!d.DBCkUtilizaIntegracaoNicePlanet->isChecked())
        person::tick(d.DBCkUtilizaIntegracaoNicePlanet);
}

TEST_P(TypedValuesTest, UnknownNatureAndInterfaceOfANewSetAreStoredAsTypedAndShownAsUnknown)
{
    openList();
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        useNicePlanet(d);
        person::type(d.DBEditNicePlanetAPI, QStringLiteral("777"));
        person::leave(d.DBEditNicePlanetAPI);
        EXPECT_EQ(d.DBTextNicePlanetNomeAPI->text(), QString()) << "an unknown interface has no name";

        // Leaving the nature of a new set saves the set.
        person::type(d.DBEdit3, QStringLiteral("9999"));
        person::leave(d.DBEdit3);
        EXPECT_EQ(d.DBText2->text(), QString()) << "an unknown nature has no name, and no message";
        EXPECT_EQ(d.MainTable->state(), DataSetState::Edit) << "the new set was saved: " << errors.join(QStringLiteral(" | ")).toStdString();
        person::click(d.B_Sair);
    });
    person::click(lista->B_Novo);

    EXPECT_TRUE(script.messages.empty()) << "no message for an unknown code";
    EXPECT_EQ(storedSet(5, QStringLiteral("NATUREZA_OPERACAO_CT")).toInt(), 9999);
    EXPECT_EQ(storedSet(5, QStringLiteral("NICEPLANET_ID_API")).toInt(), 777);
    EXPECT_EQ(listed(5, QStringLiteral("Natureza Operacao")), QString()) << "the list shows the set, without a name";
    EXPECT_EQ(listed(5, QStringLiteral("NICEPLANET_NOME_API")), QString());
}

TEST_P(TypedValuesTest, AnExistingSetTakesAnUnknownInterfaceAndShowsItWithoutName)
{
    ASSERT_FALSE(storedSet(2, QStringLiteral("NICEPLANET_ID_API")).isNull()) << "set 2 uses a known interface";
    openList();
    selectCompany(2);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        useNicePlanet(d);
        person::type(d.DBEditNicePlanetAPI, QStringLiteral("778"));
        person::leave(d.DBEditNicePlanetAPI);
        person::click(d.B_Grava);
    });
    person::click(lista->B_Altera);
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(storedSet(2, QStringLiteral("NICEPLANET_ID_API")).toInt(), 778);

    selectCompany(2);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        useNicePlanet(d);
        EXPECT_EQ(d.DBEditNicePlanetAPI->text(), QStringLiteral("778"));
        EXPECT_EQ(d.DBTextNicePlanetNomeAPI->text(), QString());
        person::click(d.B_Sair);
    });
    person::click(lista->B_Altera);
}

/// What the nature edit shows after a person types `typed`.
struct CodeCase {
    const char* typed;
    const char* shown;
};

// Only digits reach a code: letters, a sign and a decimal separator are refused as typed.
const CodeCase codeCases[] = {
    {"abc", ""},
    {"12ab", "12"},
    {"-3.5", "35"},
    {"+4,0", "40"},
    {"1352", "1352"},
};

TEST_P(TypedValuesTest, ACodeEditTakesDigitsOnlyAndItsFieldTakesThemWhenItIsLeft)
{
    openList();
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        for (const CodeCase& row : codeCases) {
            SCOPED_TRACE(row.typed);
            person::type(d.DBEdit3, QString::fromLatin1(row.typed));
            EXPECT_EQ(d.DBEdit3->text(), QString::fromLatin1(row.shown));
            EXPECT_TRUE(d.focusWidget() == d.DBEdit3) << "no message took the keys";
        }
        EXPECT_TRUE(d.MainTable->fieldByName(QStringLiteral("NATUREZA_OPERACAO_CT")).isNull())
            << "the field takes the code when the edit is left";
        person::leave(d.DBEdit3);
        EXPECT_EQ(d.DBText2->text(), QStringLiteral("Aquisição de Serviço de Transporte"));
        EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("NATUREZA_OPERACAO_CT")).asInteger(), 1352);
        person::click(d.B_Sair);
    });
    person::click(lista->B_Novo);
    EXPECT_TRUE(script.messages.empty()) << "no message took the keys";
    EXPECT_EQ(storedSet(5, QStringLiteral("NATUREZA_OPERACAO_CT")).toInt(), 1352);
}

TEST_P(TypedValuesTest, ACodeTypedAndSavedWithoutLeavingItsEditIsStoredAsShown)
{
    openList();
    selectCompany(1);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        useNicePlanet(d);
        person::type(d.DBEditNicePlanetAPI, QStringLiteral("2x"));
        EXPECT_EQ(d.DBEditNicePlanetAPI->text(), QStringLiteral("2"));
        QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
    });
    person::click(lista->B_Altera);
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(storedSet(1, QStringLiteral("NICEPLANET_ID_API")).toInt(), 2);
}

TEST_P(TypedValuesTest, ATextEditTakesNoMoreThanItsColumnAndALongerTextIsRefusedByItsCaption)
{
    openList();
    selectCompany(1);
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        useNicePlanet(d);
        person::type(d.DBEdit1, QString(60, QLatin1Char('u')));
        EXPECT_EQ(d.DBEdit1->text(), QString(50, QLatin1Char('u'))) << "the column holds 50";

        // A longer text that arrives otherwise shows whole and is refused at the save, by name.
        d.MainTable->fieldByName(QStringLiteral("NICEPLANET_CODIGO_UNIDADE")).setAsString(QString(51, QLatin1Char('v')));
        EXPECT_EQ(d.DBEdit1->text(), QString(51, QLatin1Char('v')));
        script.answer(QStringLiteral("mbOK"));
        person::click(d.B_Grava);
        EXPECT_TRUE(d.isVisible()) << "the window stays open";
        EXPECT_EQ(d.MainTable->state(), DataSetState::Edit);

        // Shortened, it saves.
        d.DBEdit1->setFocus();
        QTest::keyClick(d.DBEdit1, Qt::Key_Backspace);
        EXPECT_EQ(d.DBEdit1->text(), QString(50, QLatin1Char('v')));
        person::click(d.B_Grava);
    });
    person::click(lista->B_Altera);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("Valor informado excede o tamanho máximo do campo \"Código Unidade\"."));
    EXPECT_EQ(script.messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(storedSet(1, QStringLiteral("NICEPLANET_CODIGO_UNIDADE")).toString(), QString(50, QLatin1Char('v')));
}

VELKO_DATABASE_TEST_SUITE(TypedValuesTest);

} // namespace
