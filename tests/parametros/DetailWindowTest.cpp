// The detail window's own rules: the locking of an existing set, the price validation, the
// nature of operation and its lookup.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "DBCheckBox.h"
#include "DBComboBox.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DBRadioGroup.h"
#include "DBText.h"
#include "ParametroScreenTest.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using DetailWindowTest = ParametroScreenTest;

// Opens company 1's stored set with a double click, checks which controls are locked and which are
// open, changes three open ones and saves. The column checks at the end read the database, so they
// prove the save and not merely what the window showed.
TEST_P(DetailWindowTest, ExistingSetKeepsItsHeaderAndPaymentFormsButTheOtherPagesOpen)
{
    openList();
    selectCompany(1);
    // The handler is queued before the double click because the detail window is modal: the test
    // body gets control back only after the window closes, so the clicks inside it have to be
    // prepared beforehand.
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        // A failed ASSERT inside the lambda leaves the lambda alone. The test body carries on
        // after the double click, so the stored-value checks still run and may fail as a
        // consequence.
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        EXPECT_EQ(d.pgItens->currentWidget(), d.TabSheet1) << "the first page shows first";
        // The mixed control types share one list through QWidget*. isEnabled() is also false when
        // a parent is disabled, so the check holds whether the control itself or its container was
        // locked.
        for (QWidget* locked : std::initializer_list<QWidget*>{
                 d.DBLookupComboBox1, d.DBLookupComboBox2, d.DBLookupComboBox3, d.SpeedButton12, d.DBCheckBox1, d.DBCheckBox2,
                 d.DBCheckBox3, d.DBCheckBox4, d.DBCheckBox5, d.cbHabilitarControleDeTabelaDeDescontoNegociada,
                 d.cbIformarContasBancariasFavorecido, d.chkVisualizaNegociacaoPesoVivo, d.DBCheckBoxSegmentarAcertoPesoVivo,
                 d.DBCheckBox7, d.DBCHK_AcertoIdadeAnimal, d.DBCheckBox6, d.DBGrid1, d.SpeedButton4, d.SpeedButton6})
            EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
        // Tested apart from the list above, because a read-only edit can still report itself as
        // enabled.
        EXPECT_TRUE(d.DBEdit3->isReadOnly()) << "the nature is read-only";
        // isEnabled() does not depend on visibility, so controls on tab pages that are not in
        // front can be checked without opening those pages.
        for (QWidget* open : std::initializer_list<QWidget*>{
                 d.DBCUnidade_Compra, d.chkUtilizaFechamentoEscala, d.CkB_InformarGuiaRecolhimento,
                 d.cxDBRadioGroupValidacaoPreco, d.rdgContrato, d.DBCkUtilizaIntegracaoNicePlanet, d.DBEdit1,
                 d.ckbUtilizaNotificacaoPropriedadeBloqueada, d.rgAssessorPecuario, d.ckbAceiteFornecedor})
            EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();
        // DBEdit1 is already in the enabled list, but an enabled edit can still refuse typing, so
        // its read-only flag is checked as well.
        EXPECT_FALSE(d.DBEdit1->isReadOnly());

        // With the list closed, the Down key moves a combo box to its next entry, which is how the
        // unit becomes the KG expected in the database below.
        d.DBCUnidade_Compra->setFocus();
        QTest::keyClick(d.DBCUnidade_Compra, Qt::Key_Down);
        person::tick(d.chkUtilizaFechamentoEscala);
        // The adviser group is on another page, so that page is brought to the front before its
        // second button (index 1) is ticked. That choice is stored as F.
        person::showPage(d.pgItens, d.TabSheetRecebimentoGado);
        person::tick(d.rgAssessorPecuario->button(1));
        person::click(d.B_Grava);
    });
    // Item views receive mouse events through their viewport, so the double click goes there, at
    // the centre of the current index, which selectCompany(1) has to have set first.
    QTest::mouseDClick(lista->DBGrid1->viewport(), Qt::LeftButton, {},
                       lista->DBGrid1->visualRect(lista->DBGrid1->currentIndex()).center());

    EXPECT_EQ(storedSet(1, QStringLiteral("UNIDADE_COMPRA")).toString(), QStringLiteral("KG"));
    EXPECT_EQ(storedSet(1, QStringLiteral("UTILIZA_FECHAMENTO_PREVISAO")).toInt(), 1);
    EXPECT_EQ(storedSet(1, QStringLiteral("EXIBICAO_ASSESSOR_RECEBIMENTO")).toString(), QStringLiteral("F"));
    EXPECT_EQ(storedSet(1, QStringLiteral("CATEGORIA_ENTRADA_CT")).toInt(), 1) << "the locked choices stay as they were";
}

/// What the pricing page shows for one choice of "Validação Preço".
struct PriceValidationCase {
    // Used only as the trace label. The click goes by item, which is why the last row can carry
    // the text "again" without matching a real caption.
    const char* choice;
    // Button index in the price validation group: 0 is Desativada, 1 is Cota Compra Gado, 2 is
    // Tabela de Preços.
    int item;
    bool dateEnabled;
    bool methodEnabled;
    // Kept apart from methodEnabled because the two differ: with Desativada the method group is
    // disabled but still shown, while with a price table it is hidden.
    bool methodShown;
    bool closingTextShown;
    // One expectation for two boxes, the workflow approval and the order pricing, which appear and
    // disappear together.
    bool tableOptionsShown;
};

// With a price table the method is fixed (validated when the order closes) and the two table
// options appear; without one the auto-approval cannot stay on.
const PriceValidationCase priceValidationCases[] = {
    {"Tabela de Preços", 2, true, false, false, true, true},
    {"Cota Compra Gado", 1, true, true, true, false, false},
    {"Desativada", 0, false, false, true, false, false},
    {"Tabela de Preços again", 2, true, false, false, true, true},
};

// Walks set 3 through the table above in one open window. The row order matters: the first row
// repeats the choice the set starts with, and the last returns to it after Desativada, which shows
// that hidden controls come back and not just that they go away.
TEST_P(DetailWindowTest, PriceValidationChoiceShapesThePricingPage)
{
    openList();
    selectCompany(3);
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        person::showPage(d.pgItens, d.tabCota);
        // These two preconditions give the later checks their meaning: if the approval box started
        // unticked, finding it unticked after another choice would prove nothing.
        ASSERT_EQ(d.cxDBRadioGroupValidacaoPreco->itemIndex(), 2) << "set 3 validates against a price table";
        ASSERT_TRUE(d.DBCheckBoxWorkFlowPreco->isChecked());
        for (const PriceValidationCase& row : priceValidationCases) {
            // Adds the choice to any failure message in this pass, since the same expectations run
            // for four rows.
            SCOPED_TRACE(row.choice);
            person::tick(d.cxDBRadioGroupValidacaoPreco->button(row.item));
            EXPECT_EQ(d.rgDataValidacaoCota->isEnabled(), row.dateEnabled);
            EXPECT_EQ(d.rgMetodoValidacaoCota->isEnabled(), row.methodEnabled);
            // isHidden() reports whether the widget itself was hidden. isVisible() would also be
            // false if a parent were not on screen, mixing the rule under test with the state of
            // the page.
            EXPECT_EQ(!d.rgMetodoValidacaoCota->isHidden(), row.methodShown);
            EXPECT_EQ(!d.lblMetodoPrecoGadoFechamentoOrdemCompra->isHidden(), row.closingTextShown);
            EXPECT_EQ(!d.DBCheckBoxWorkFlowPreco->isHidden(), row.tableOptionsShown);
            EXPECT_EQ(!d.DBCheckBoxAtivarPrecificacaoOC->isHidden(), row.tableOptionsShown);
            if (row.closingTextShown) {
                // Qt lays widgets out again through posted events, so these must run before the
                // geometry is read. Otherwise the label could still have its old position.
                QApplication::processEvents();
                const QRect text = d.lblMetodoPrecoGadoFechamentoOrdemCompra->geometry();
                EXPECT_EQ(text.left(), d.cxDBRadioGroupValidacaoPreco->x() + 10) << "indented from the groups' edge";
                // QRect::bottom() is the last row inside the rectangle, so a group at y 10 with
                // height 40 ends at 49 and a label starting at 50 passes.
                EXPECT_GT(text.top(), d.cxDBRadioGroupValidacaoPreco->geometry().bottom()) << "the method's place";
                EXPECT_LT(text.bottom(), d.rgDataValidacaoCota->geometry().top()) << "the method's place";
            }
            // Covers Cota Compra Gado and Desativada. The box and the dataset field are both
            // checked, since a box that merely looked cleared would still let a 1 be saved.
            if (!row.tableOptionsShown) {
                EXPECT_FALSE(d.DBCheckBoxWorkFlowPreco->isChecked());
                EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("APROVACAO_PRECO_ACIMA_WF")).asInteger(), 0);
            }
        }
        // The choices above left the set changed, so Sair asks whether to save. The answer has to
        // be queued before the click that raises the question.
        script.answer(QStringLiteral("mbNo"));
        person::click(d.B_Sair);
    });
    person::click(lista->B_Altera);
    // An ASSERT, because the next line reads messages[0], which must exist.
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(storedSet(3, QStringLiteral("APROVACAO_PRECO_ACIMA_WF")).toInt(), 1) << "answered No: nothing stored";
}

// Uses two windows: set 2, where the leading box is locked, and then a new set, where the rule can
// be exercised. The dependent box must be enabled only while its leader is ticked, yet keep its
// own tick when disabled.
TEST_P(DetailWindowTest, LiveWeightSegmentationFollowsItsLeaderWithoutLosingItsValue)
{
    openList();
    selectCompany(2);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        // Set 2 is locked, so its header cannot be changed: the rule is shown on a new set below.
        EXPECT_FALSE(d.DBCheckBoxSegmentarAcertoPesoVivo->isEnabled()) << "its leader is locked";
        person::click(d.B_Sair);
    });
    person::click(lista->B_Altera);

    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        // The new set starts with the leader unticked, so the dependent box starts disabled.
        EXPECT_FALSE(d.DBCheckBoxSegmentarAcertoPesoVivo->isEnabled());
        person::tick(d.chkVisualizaNegociacaoPesoVivo);
        ASSERT_TRUE(d.DBCheckBoxSegmentarAcertoPesoVivo->isEnabled());
        person::tick(d.DBCheckBoxSegmentarAcertoPesoVivo);
        // tick() toggles, so this second call on the leader switches it off again.
        person::tick(d.chkVisualizaNegociacaoPesoVivo);
        EXPECT_FALSE(d.DBCheckBoxSegmentarAcertoPesoVivo->isEnabled());
        EXPECT_TRUE(d.DBCheckBoxSegmentarAcertoPesoVivo->isChecked()) << "disabling keeps the value";
        EXPECT_TRUE(d.DBCheckBox7->isEnabled()) << "segmenting by lot does not depend on it";
        person::click(d.B_Grava);
    });
    person::click(lista->B_Novo);
    // Novo creates the set of company 5. The 1 found here was saved while the box was disabled, so
    // disabling must not turn into a cleared column.
    EXPECT_EQ(storedSet(5, QStringLiteral("SEGMENTAR_ACERTO_VIVO_DESTINO")).toInt(), 1);
}

TEST_P(DetailWindowTest, NatureIsLookedUpWithF3AndLeavingItSavesANewSet)
{
    openList();
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        // Queued from inside the running handler because the lookup opens on top of the detail
        // window, during the F3 call that follows.
        script.then([](QWidget* lookup) { person::pickInLookup(lookup, QStringLiteral("1352")); });
        person::pressF3(d.DBEdit3);
        EXPECT_EQ(d.DBText2->text(), QStringLiteral("Aquisição de Serviço de Transporte"));
        // A new set that had not been saved would still be in Insert; Edit shows that the record
        // now exists.
        EXPECT_EQ(d.MainTable->state(), platform::db::DataSetState::Edit) << "the new set was saved";
        EXPECT_EQ(d.Q_Pagamento->state(), platform::db::DataSetState::Insert) << "and its first payment form started";

        // Code 0 is refused with a message only: the focus moves on.
        script.answer(QStringLiteral("mbOK"));
        person::type(d.DBEdit3, QStringLiteral("0"));
        person::leave(d.DBEdit3);
        // focusWidget() on the window gives the child that holds its focus even if the window is
        // not the active one, so the check does not depend on the desktop.
        EXPECT_NE(d.focusWidget(), d.DBEdit3) << "the message does not keep the focus";
        script.answer(QStringLiteral("mbNo"));
        person::click(d.B_Sair);
    });
    person::click(lista->B_Novo);
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("Esta Natureza não existe!"));
    EXPECT_EQ(script.messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(script.messages[1].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    // The later 0 was refused and the closing question answered No, so the 1352 saved on the first
    // leave must still be there.
    EXPECT_EQ(storedSet(5, QStringLiteral("NATUREZA_OPERACAO_CT")).toInt(), 1352) << "stored when the nature was left";
}

TEST_P(DetailWindowTest, GroupsShowTheirColumnsAndCaptionsAndDisabledTextsLookDisabled)
{
    openList();
    selectCompany(2);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        // Positions are relative to the parent, so within one group an equal y means the same row
        // and a smaller x means a column further left.
        const auto rowOf = [](platform::ui::DBRadioGroup* group, int item) { return group->button(item)->y(); };
        const auto columnOf = [](platform::ui::DBRadioGroup* group, int item) { return group->button(item)->x(); };
        person::showPage(d.pgItens, d.tabCota);
        EXPECT_EQ(rowOf(d.cxDBRadioGroupValidacaoPreco, 0), rowOf(d.cxDBRadioGroupValidacaoPreco, 2)) << "three columns";
        EXPECT_LT(columnOf(d.cxDBRadioGroupValidacaoPreco, 1), columnOf(d.cxDBRadioGroupValidacaoPreco, 2));
        EXPECT_EQ(rowOf(d.rgDataValidacaoCota, 0), rowOf(d.rgDataValidacaoCota, 1)) << "two columns";
        EXPECT_EQ(rowOf(d.rdgContrato, 0), rowOf(d.rdgContrato, 2)) << "three columns";
        EXPECT_EQ(rowOf(d.rgAssessorPecuario, 0), rowOf(d.rgAssessorPecuario, 1)) << "two columns";

        // The on/off boxes stand on the top edge of the group they unlock.
        for (QWidget* box : std::initializer_list<QWidget*>{d.DBCkUtilizaIntegracaoNicePlanet,
                                                            d.ckbUtilizaNotificacaoPropriedadeBloqueada, d.ckbAceiteFornecedor}) {
            // The cast gives null if the box does not sit directly in a group box. With the group
            // as parent, y 0 means the box lies on the group's top edge, where the title would
            // otherwise be drawn.
            auto* group = qobject_cast<QGroupBox*>(box->parentWidget());
            ASSERT_TRUE(group) << box->objectName().toStdString();
            EXPECT_EQ(box->y(), 0) << box->objectName().toStdString();
            EXPECT_TRUE(group->title().isEmpty()) << "the box is the caption";
        }

        // A disabled name is drawn in the disabled colour, not in navy.
        person::showPage(d.pgItens, d.tabIntegracaoNicePlanet);
        // tick() toggles, so the integration is switched off only if it is on; ticking blindly
        // could enable the text this check needs disabled.
        if (d.DBCkUtilizaIntegracaoNicePlanet->isChecked())
            person::tick(d.DBCkUtilizaIntegracaoNicePlanet);
        ASSERT_FALSE(d.DBTextNicePlanetNomeAPI->isEnabled());
        // grab() paints the widget into a pixmap, and the image made from it lets single pixels be
        // read. One pixel of exactly Qt::darkBlue is enough to fail.
        const QImage drawn = d.DBTextNicePlanetNomeAPI->grab().toImage();
        const QColor navy(Qt::darkBlue);
        bool navyDrawn = false;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                navyDrawn = navyDrawn || drawn.pixelColor(x, y) == navy;
        EXPECT_FALSE(navyDrawn);
        EXPECT_FALSE(d.DBCUnidade_Compra->font().bold()) << "a plain list";

        // Drops any edit begun by the tick above, so Sair has nothing to ask and no answer needs
        // to be queued.
        d.MainTable->cancel();
        person::click(d.B_Sair);
    });
    person::click(lista->B_Altera);
}

// Runs three visits for each case: leave untouched, save untouched, then change and leave. In the
// first case the stored null must survive Sair, become 0 on Grava, and a real change must still
// raise the question.
TEST_P(DetailWindowTest, RulesAppliedWhenASetIsShownAreNoChangeOfTheUsers)
{
    // Rows written by older versions: what the window shows differs from what is stored.
    const struct {
        // The assignments of an SQL UPDATE, pasted into the statement below; it also serves as the
        // trace label.
        const char* stored;
        const char* column;
        const char* shownAndSaved; // what a save stores, as the rules require
    } cases[] = {
        {"validar_cota_oc = 0, aprovacao_preco_acima_wf = null", "APROVACAO_PRECO_ACIMA_WF", "0"},
        {"validar_cota_oc = 1, aprovacao_preco_acima_wf = null", "APROVACAO_PRECO_ACIMA_WF", "0"},
        {"aceite_negociacao_futura = 0, url_criptografia_aceite_oc = 'https://aceite.example/chave'",
         "URL_CRIPTOGRAFIA_ACEITE_OC", ""},
        {"aceite_negociacao_futura = 0, termo_de_aceite = 'Termo antigo'", "TERMO_DE_ACEITE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written before the list is opened, so the list and window read the prepared row. Every
        // case sets its columns anew because the previous pass has saved over the same row: after
        // the first case the null is already 0.
        execute(QStringLiteral("update velko_pec.parametro_ordem_compra_gado set %1 where codigo_empresa = 2")
                    .arg(QString::fromUtf8(c.stored)));
        const QVariant before = storedSet(2, QString::fromUtf8(c.column));
        openList();
        selectCompany(2);
        script.then([](QWidget* modal) {
            TF_ParametroDetalhe* detalhe = detailWindow(modal);
            ASSERT_TRUE(detalhe);
            person::click(detalhe->B_Sair);
        });
        person::click(lista->B_Altera);
        EXPECT_TRUE(script.messages.empty()) << "Sair on an untouched set asks nothing";
        EXPECT_EQ(storedSet(2, QString::fromUtf8(c.column)), before) << "nothing written";
        // Without this check, the lack of messages would also pass if the window had never opened
        // and its handler never run.
        EXPECT_TRUE(script.finished());
        script.messages.clear();

        selectCompany(2);
        script.then([](QWidget* modal) {
            TF_ParametroDetalhe* detalhe = detailWindow(modal);
            ASSERT_TRUE(detalhe);
            person::click(detalhe->B_Grava);
        });
        person::click(lista->B_Altera);
        // toString() turns a null into an empty string, so the two cases expecting an empty text
        // also accept a column stored as null.
        EXPECT_EQ(storedSet(2, QString::fromUtf8(c.column)).toString(), QString::fromUtf8(c.shownAndSaved))
            << "a save stores what the rules require";

        selectCompany(2);
        script.then([this](QWidget* modal) {
            TF_ParametroDetalhe* detalhe = detailWindow(modal);
            ASSERT_TRUE(detalhe);
            person::tick(detalhe->chkUtilizaFechamentoEscala);
            script.answer(QStringLiteral("mbNo"));
            person::click(detalhe->B_Sair);
        });
        person::click(lista->B_Altera);
        // Counts from the clear after the first visit, so the save in between must not have raised
        // a message either.
        EXPECT_EQ(script.messages.size(), 1u) << "a change of the user's is still asked about";
        script.messages.clear();
        // Drops this pass's list, so the next case opens another one after its own update.
        lista.reset();
    }
}

// TEST_P only defines the tests; they run once the suite is instantiated, so this line has to
// stay.
VELKO_DATABASE_TEST_SUITE(DetailWindowTest);

} // namespace
