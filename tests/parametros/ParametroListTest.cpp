// The list of sets: a new set and its defaults, the purchase unit, deleting, a user without rights.
#include <QAbstractButton>
#include <QScopeGuard>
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

// Adds a second user to the screen fixture, for the tests that look at the screens without the
// rights to change anything.
class ParametroListTest : public ParametroScreenTest {
protected:
    /// The module works as CONSULTA, who may read sets but not change them, until the
    /// returned guard goes; then the list closes and DEMO's connection is back.
    auto workAsConsulta()
    {
        // The connection is kept in the fixture because the database gets only a plain pointer to
        // it and does not own it.
        consulta_ = db->connect(QStringLiteral("CONSULTA"));
        database.setHandle(nullptr);
        database.setHandle(consulta_.get());
        // The caller must keep the guard in a variable declared before the list is opened: a guard
        // that is not kept runs at once, and the list would then open as DEMO.
        return qScopeGuard([this] {
            // The list goes first, while the connection it was opened on is still in place; only
            // then is the handle changed back.
            lista.reset();
            database.setHandle(nullptr);
            database.setHandle(host.get());
        });
    }

private:
    std::unique_ptr<platform::db::Connection> consulta_;
};

// Only Grava is clicked, so each stored value comes from the defaults. The window's preselections
// are checked first, then the stored row column by column.
TEST_P(ParametroListTest, NewSetIsStoredWithEveryDefault)
{
    openList();
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        EXPECT_EQ(detalhe->DBLookupComboBox1->currentText(), QStringLiteral("( 05) Carnes Pantanal Comércio e Indústria Ltda"))
            << "the current company is preselected";
        EXPECT_EQ(detalhe->DBLookupComboBox2->currentText(), QStringLiteral("DUP")) << "species 1 is preselected";
        EXPECT_EQ(detalhe->DBCUnidade_Compra->currentText(), QStringLiteral("@"));
        person::click(detalhe->B_Grava);
    });
    person::click(lista->B_Novo);

    const struct {
        const char* column;
        // An empty QVariant stands for a column that must be stored as null, which is not the same
        // as 0 or an empty text.
        QVariant value;
    } expected[] = {
        {"UNIDADE_COMPRA", "A"}, {"EXIBICAO_ASSESSOR_RECEBIMENTO", "R"}, {"VALIDAR_COTA_METODO", "G"},
        {"SEQUENCIAL_ESPECIE_TITULO", 1.0}, {"CATEGORIA_ENTRADA_CT", 1.0},
        // Every flag of a new set starts off.
        {"VISUALIZA_COMPRA_TRANSFERENCIA", 0.0}, {"UTILIZA_LIBERACAO_PRECO", 0.0}, {"PROGRAMA_BONUS", 0.0},
        {"VALIDA_CADAST_AMBIENTAL_RURAL", 0.0}, {"INFORMAR_COMPRADOR_OC", 0.0}, {"CONTROLE_DESCONTO", 0.0},
        {"CONTA_BANCARIA_FAVORECIDO", 0.0}, {"UTILIZA_FECHAMENTO_PREVISAO", 0.0}, {"UTILIZA_INTEGRACAO_NICEPLANET", 0.0},
        {"VISUALIZA_NEGOCIACAO_PESO_VIVO", 0.0}, {"ACERTO_POR_IDADE_ANIMAL", 0.0}, {"VALIDAR_COTA_OC", 0.0},
        {"COTA_ABATE_DATA_DIGITACAO", 0.0}, {"APROVACAO_PRECO_ACIMA_WF", 0.0}, {"WORKFLOW_TABELA_PRECO", 0.0},
        {"ACEITE_NEGOCIACAO_FUTURA", 0.0}, {"INFORMAR_GUIA_RECOLHIMENTO", 0.0}, {"OBRIGAT_NUMERO_MONITORAMENTO", 0.0},
        {"INFORMAR_PRECO_TABELA_OC", 0.0}, {"UTILIZA_CONTRATO_MP", 0.0},
        // Nothing else is filled.
        {"SEGMENTAR_ACERTO_VIVO_DESTINO", {}}, {"NEGOCIACAO_PESO_VIVO_LOTE", {}}, {"NATUREZA_OPERACAO_CT", {}},
        {"NICEPLANET_ID_API", {}}, {"NICEPLANET_CODIGO_UNIDADE", {}}, {"ID_AUTO_TEXTO_PROPRIEDADE", {}},
        {"EMAIL_DEST_BLOQ_PROPRIEDADE", {}}, {"URL_CRIPTOGRAFIA_ACEITE_OC", {}}, {"URL_PROCESSO_WEB_ACEITE_OC", {}},
        {"ID_AUTO_TEXTO_ACEITE_OC", {}}, {"TERMO_DE_ACEITE", {}}, {"PRECO_TABELA_ESPECIE_DIF_OC", {}},
    };
    for (const auto& column : expected) {
        const QVariant value = storedSet(5, QString::fromUtf8(column.column));
        // Nullness is compared on its own, because a null and an empty text both turn into "" and
        // would pass as equal.
        EXPECT_EQ(value.isNull(), column.value.isNull()) << column.column;
        if (!column.value.isNull()) {
            // Compared as text, so the number type a backend returns does not matter: 1.0 and the
            // integer 1 both give "1".
            EXPECT_EQ(value.toString(), column.value.toString()) << column.column;
        }
    }
    EXPECT_GE(storedSet(5, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).toDouble(), 1000) << "the key comes from the sequence";
    EXPECT_EQ(lista->MainTable->recordCount(), 4) << "the list shows the new set at once";
}

// The unit has two forms: A is stored and @ is shown, while KG is the same in both. The first half
// checks the reading, the second half the writing.
TEST_P(ParametroListTest, ArrobaIsStoredAsAAndShownAsArroba)
{
    openList();
    EXPECT_EQ(listed(1, QStringLiteral("Unidade Compra")), QStringLiteral("@")) << "a stored A reads as @";
    EXPECT_EQ(listed(2, QStringLiteral("Unidade Compra")), QStringLiteral("KG")) << "KG passes unchanged";

    selectCompany(2);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        ASSERT_EQ(detalhe->DBCUnidade_Compra->currentText(), QStringLiteral("KG"));
        detalhe->DBCUnidade_Compra->setFocus();
        QTest::keyClick(detalhe->DBCUnidade_Compra, Qt::Key_Up);
        person::click(detalhe->B_Grava);
    });
    person::click(lista->B_Altera);

    // The same change seen from both sides: the table must hold the code and the list must show
    // the sign.
    EXPECT_EQ(storedSet(2, QStringLiteral("UNIDADE_COMPRA")).toString(), QStringLiteral("A"));
    EXPECT_EQ(listed(2, QStringLiteral("Unidade Compra")), QStringLiteral("@"));
}

// The same deletion is asked twice, first refused and then confirmed, so the count goes 3, 3, 2.
TEST_P(ParametroListTest, DeletingASetIsAskedFirst)
{
    openList();
    selectCompany(2);
    script.answer(QStringLiteral("mbNo"));
    person::click(lista->B_Exclui);
    // storedSet gives null when no row is found, and the key of a stored set is never null, so
    // this column tells whether the set exists.
    EXPECT_FALSE(storedSet(2, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).isNull()) << "answered No";
    EXPECT_EQ(lista->MainTable->recordCount(), 3);

    // Clicked again, so the second deletion does not depend on which row the refused one left
    // current.
    selectCompany(2);
    script.answer(QStringLiteral("mbYes"));
    person::click(lista->B_Exclui);
    EXPECT_TRUE(storedSet(2, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).isNull()) << "answered Yes";
    EXPECT_EQ(lista->MainTable->recordCount(), 2);

    ASSERT_EQ(script.messages.size(), 2u);
    for (const ModalScript::Message& asked : script.messages) {
        EXPECT_EQ(asked.text, QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(asked.icon, QMessageBox::Question);
    }
}

// The window has to open for reading with its changing buttons off, and a key pressed in the unit
// box must neither be stored nor raise the question about unsaved changes.
TEST_P(ParametroListTest, UserWithoutRightsGetsAReadOnlyDetailWindow)
{
    const auto backToDemo = workAsConsulta();
    openList();
    EXPECT_EQ(lista->MainTable->recordCount(), 2) << "CONSULTA sees companies 1 and 2";
    EXPECT_FALSE(lista->B_Exclui->isEnabled()) << "no delete right";

    selectCompany(1);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        // Lets pending events run first, so the buttons are checked in the state the opened window
        // settles into.
        QTest::qWait(0);
        for (QWidget* locked : std::initializer_list<QWidget*>{detalhe->B_Grava, detalhe->B_Novo, detalhe->SpeedButton4,
                                                               detalhe->SpeedButton6, detalhe->SpeedButton12,
                                                               detalhe->bNicePlanetApi})
            EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
        EXPECT_TRUE(detalhe->DBGrid1->isReadOnly());
        EXPECT_TRUE(detalhe->B_Sair->isEnabled());
        // B_Grava is off, so a changed unit could reach the table only through the question on
        // leaving; the two checks after the window closes rule that out.
        detalhe->DBCUnidade_Compra->setFocus();
        QTest::keyClick(detalhe->DBCUnidade_Compra, Qt::Key_Down);
        person::click(detalhe->B_Sair);
    });
    // The double click is another way into the detail window. visualRect gives viewport
    // coordinates, so the event must go to the viewport and not to the grid.
    QTest::mouseDClick(lista->DBGrid1->viewport(), Qt::LeftButton, {},
                       lista->DBGrid1->visualRect(lista->DBGrid1->currentIndex()).center());

    EXPECT_TRUE(script.messages.empty()) << "closing asks nothing without the update right";
    EXPECT_EQ(storedSet(1, QStringLiteral("UNIDADE_COMPRA")).toString(), QStringLiteral("A"));
}

// Three things that only read are tried without the update right: the history, its print preview
// and the comparison of sets.
TEST_P(ParametroListTest, AUserWithoutTheUpdateRightReadsTheHistoryPrintsItAndCompares)
{
    const auto backToDemo = workAsConsulta();
    openList();
    selectCompany(1);
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* detalhe = detailWindow(modal);
        ASSERT_TRUE(detalhe);
        QTest::qWait(0);
        EXPECT_FALSE(detalhe->B_Grava->isEnabled());
        ASSERT_TRUE(detalhe->B_Historico->isEnabled()) << "reading the history needs only the right to read";
        // Queued under the window's name from inside the detail window's steps, because the
        // history opens on top of it. The preview's step is queued in the same way, one level
        // deeper.
        script.then(QStringLiteral("F_HistoricoParametro"), [this](QWidget* history) {
            auto* imprime = history->findChild<QAbstractButton*>(QStringLiteral("B_Imprime"));
            ASSERT_TRUE(imprime);
            EXPECT_TRUE(imprime->isEnabled());
            script.then([](QWidget* preview) { preview->close(); });
            person::click(imprime);
            // Closing the history lets the Ctrl+H key press below return, so that the detail
            // window can then be left.
            history->close();
        });
        QTest::keyClick(detalhe, Qt::Key_H, Qt::ControlModifier);
        person::click(detalhe->B_Sair);
    });
    person::click(lista->B_Altera);
    // Steps queued for a window that never opens are not run and would raise no failure of their
    // own, so the script is asked whether it ran out.
    EXPECT_TRUE(script.finished()) << "the history was shown and previewed";

    // CONSULTA sees two sets, so selecting all gives the comparison two rows to work with.
    lista->DBGrid1->selectAll();
    ASSERT_TRUE(lista->B_Compara->isEnabled()) << "comparing needs only the right to read";
    script.then(QStringLiteral("F_ComparaParametro"), [](QWidget* compare) { compare->close(); });
    person::click(lista->B_Compara);
    EXPECT_TRUE(script.finished());
}

VELKO_DATABASE_TEST_SUITE(ParametroListTest);

} // namespace
