// The checks a set passes before it is written, driven through the detail window.
#include <QMessageBox>
#include <QTest>

#include <functional>

#include "DBCheckBox.h"
#include "DBEdit.h"
#include "DBMemo.h"
#include "DBRadioGroup.h"
#include "DBText.h"
#include "ParametroScreenTest.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using Action = std::function<void(TF_ParametroDetalhe&)>;

// Fixture that works the detail window from inside the click that opens it. Steps are queued on
// `script` first; the click on B_Altera then brings up the window, the queued steps run there, and
// control returns to the test once the window has closed.
class SaveChecksTest : public ParametroScreenTest {
protected:
    /// Opens the set of `company`, runs `steps` in its window, and returns when the window is gone.
    void editSet(int company, const Action& steps)
    {
        selectCompany(company);
        // Queue before the click: person::click below returns only after the window is gone, so
        // steps queued later would find no window. `steps` is captured by copy, while references
        // held inside it need only live until editSet returns.
        script.then([steps](QWidget* modal) {
            auto* detalhe = qobject_cast<TF_ParametroDetalhe*>(modal);
            // A fatal assertion leaves this lambda only, not the test: the steps are skipped and
            // editSet carries on.
            ASSERT_NE(detalhe, nullptr);
            steps(*detalhe);
        });
        person::click(lista->B_Altera);
    }

    /// Saves with "Grava" and answers the message box that refuses the save.
    ModalScript::Message refusedSave(TF_ParametroDetalhe& detalhe)
    {
        // `messages` keeps growing over the test, so the count taken here tells a new refusal from
        // an old one. With 2 messages before and 3 after, the last is returned; with 2 and still
        // 2, an empty Message comes back and the caller's text comparison fails instead of
        // matching an earlier case's text.
        const std::size_t before = script.messages.size();
        // The answer has to be waiting before the click, because the box opens while the click is
        // still being handled.
        script.answer(QStringLiteral("mbOK"));
        person::click(detalhe.B_Grava);
        EXPECT_TRUE(detalhe.isVisible()) << "a refused save keeps the window open";
        // The repair that follows types into this same edit, so the refusal must not post or
        // cancel it.
        EXPECT_EQ(detalhe.MainTable->state(), platform::db::DataSetState::Edit) << "the set stays in editing";
        return script.messages.size() > before ? script.messages.back() : ModalScript::Message{};
    }
};

// Goes from the outer tab to the inner one in that order: showPage makes a real mouse click on a
// tab bar, so the inner bar has to be on show before it can be used.
void showBlockedPropertyPage(TF_ParametroDetalhe& detalhe)
{
    person::showPage(detalhe.pgItens, detalhe.tabIntegracaoNicePlanet);
    person::showPage(detalhe.PageControl2, detalhe.TabIntegracaoNicePlanetPropriedadeBloqueada);
}

void showFutureMarketPage(TF_ParametroDetalhe& detalhe) { person::showPage(detalhe.pgItens, detalhe.TabSheet2); }

// Types a code and leaves the field with Tab, as a person would. The caller may check the name
// beside the code straight afterwards, so the edit has to be finished here and not merely typed.
void typeCode(platform::ui::DBEdit* edit, const QString& code)
{
    person::type(edit, code);
    person::leave(edit);
}

// Must stay above saveCheckCases: both are built at program start in the order they are written in
// this file, and the table copies this text.
const QString autoTextNotFound = QStringLiteral("Atenção! Auto Texto não localizado. Por favor verifique.");

// One refusal and its repair, used in a fixed order: `meanwhile`, `breakIt`, a save that must be
// refused with `message` and `icon`, `repairMeanwhile`, `repair`, then a save that must succeed.
// Both saves happen in the same window, so `repair` starts from the page and the field values that
// `breakIt` left.
struct SaveCheckCase {
    const char* name;
    int company;
    /// Run while the window is open, as another user would meanwhile (may be empty).
    QString meanwhile;
    /// What the user does before saving.
    Action breakIt;
    // Compared as a whole, so blanks and spelling count.
    QString message;
    QMessageBox::Icon icon;
    // SQL that undoes `meanwhile` where the window itself cannot; an empty text runs nothing.
    QString repairMeanwhile;
    Action repair;
};

// Fills `breakIt` when the change in the database alone spoils the set, and `repair` when SQL
// alone mends it. An empty std::function would throw when called.
void nothing(TF_ParametroDetalhe&) {}

// Seed: set 1 has category 1; set 2 notifies blocked properties (auto-text 3, two recipients);
// set 3 uses the future-market acceptance (auto-text 1). Each repair leaves the set valid for
// the next case.
const std::vector<SaveCheckCase> saveCheckCases = {
    {"category made inactive after the window read its list", 1,
     "update VELKO_MAT.CATEGORIA_NOTA_ENTRADA set ATIVA = 0 where SEQUENCIAL_CATEGORIA_ENTRADA = 1", nothing,
     "Categoria de Entrada não está ativa!", QMessageBox::Critical,
     "update VELKO_MAT.CATEGORIA_NOTA_ENTRADA set ATIVA = 1 where SEQUENCIAL_CATEGORIA_ENTRADA = 1", nothing},
    {"notification without auto-text", 2, {},
     [](TF_ParametroDetalhe& d) {
         // The page is opened here and not again in the repair, which runs in the same window with
         // this page still in front.
         showBlockedPropertyPage(d);
         typeCode(d.edtAutoTextoPropriedadeBloqueada, {});
         EXPECT_TRUE(d.txtAutoTextoPropriedadeBloqueada->text().isEmpty()) << "an emptied code clears its name";
     },
     "Por favor informe o Auto Texto referênte a Notificação Propriedade Bloqueada", QMessageBox::Critical, {},
     [](TF_ParametroDetalhe& d) { typeCode(d.edtAutoTextoPropriedadeBloqueada, "4"); }},
    {"notification auto-text removed after it was checked", 2, "delete from VELKO.AUTO_TEXTO where ID_AUTO_TEXTO = 4",
     nothing, autoTextNotFound, QMessageBox::Question, {},
     [](TF_ParametroDetalhe& d) {
         // Nothing was touched in the window before the refusal, so the repair has to open the
         // page itself. The code removed is 4, which the case before this one stored; going back
         // to 3 gives the set an auto-text that still exists.
         showBlockedPropertyPage(d);
         typeCode(d.edtAutoTextoPropriedadeBloqueada, "3");
     }},
    {"notification without recipients", 2, {},
     [](TF_ParametroDetalhe& d) {
         showBlockedPropertyPage(d);
         person::type(d.edtDestinatarioNotificacaoPropriedadeBloqueada, {});
     },
     "Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade Bloqueada", QMessageBox::Critical, {},
     [](TF_ParametroDetalhe& d) { person::type(d.edtDestinatarioNotificacaoPropriedadeBloqueada, "compras@velko.com.br"); }},
    {"second of three recipients malformed: named with its blanks, the third never examined", 2, {},
     [](TF_ParametroDetalhe& d) {
         showBlockedPropertyPage(d);
         // The expected message keeps the blank on either side of the second entry, so the text is
         // cut at each semicolon and the piece is shown untrimmed. The message names the second
         // entry and not `x`, which shows that checking ends at the first bad one.
         person::type(d.edtDestinatarioNotificacaoPropriedadeBloqueada, "compras@velko.com.br; diretoria(a)velko.com.br ;x");
     },
     "O E-mail ( diretoria(a)velko.com.br ) está com formato incorreto. Por favor verifique", QMessageBox::Critical, {},
     [](TF_ParametroDetalhe& d) {
         // Blanks around an address and an empty last entry pass.
         person::type(d.edtDestinatarioNotificacaoPropriedadeBloqueada, "compras@velko.com.br; diretoria@velko.com.br ;");
     }},
    {"acceptance without the encryption address", 3, {},
     [](TF_ParametroDetalhe& d) {
         // Each case that empties a field of this page leaves the others filled, so the message
         // can be traced to that one field.
         showFutureMarketPage(d);
         person::type(d.edtURLCriptografiaAceiteFornecedor, {});
     },
     "Por favor informe a URL Criptografia referênte a Notificação Mercado Futuro", QMessageBox::Critical, {},
     [](TF_ParametroDetalhe& d) { person::type(d.edtURLCriptografiaAceiteFornecedor, "https://cripto.velko.com.br"); }},
    {"acceptance without the web address", 3, {},
     [](TF_ParametroDetalhe& d) {
         showFutureMarketPage(d);
         person::type(d.edtURLAplicacaoWEBAceiteFornecedor, {});
     },
     "Por favor informe a URL Aplicação WEB referênte a Notificação Mercado Futuro", QMessageBox::Critical, {},
     [](TF_ParametroDetalhe& d) { person::type(d.edtURLAplicacaoWEBAceiteFornecedor, "https://portal.velko.com.br"); }},
    {"acceptance without auto-text", 3, {},
     [](TF_ParametroDetalhe& d) {
         showFutureMarketPage(d);
         typeCode(d.edtAutoTextoAceiteFornecedor, {});
     },
     "Por favor informe o Auto Texto referênte a Notificação Mercado Futuro", QMessageBox::Critical, {},
     [](TF_ParametroDetalhe& d) { typeCode(d.edtAutoTextoAceiteFornecedor, "2"); }},
    {"acceptance auto-text removed after it was checked", 3, "delete from VELKO.AUTO_TEXTO where ID_AUTO_TEXTO = 2",
     nothing, autoTextNotFound, QMessageBox::Question, {},
     [](TF_ParametroDetalhe& d) {
         // Code 2 was stored by the case above and has just been deleted. The repair returns to 1,
         // the code of the seed, which the end of the test expects to find stored.
         showFutureMarketPage(d);
         typeCode(d.edtAutoTextoAceiteFornecedor, "1");
     }},
};

// Runs the table against one list window and one database, so the cases are not independent: each
// saves a valid set that the next one opens. Moving or dropping a case can change what later ones
// start from.
TEST_P(SaveChecksTest, EachCheckRefusesWithItsMessageUntilRepaired)
{
    openList();
    for (const SaveCheckCase& check : saveCheckCases) {
        // Names the case in any failure below, since the loop reports the same lines for each of
        // them.
        SCOPED_TRACE(check.name);
        // Capturing by reference is sound because editSet returns only after the window has
        // closed, while `check` is still alive.
        editSet(check.company, [&](TF_ParametroDetalhe& detalhe) {
            // Executed with the window already open, so the window holds what it read earlier and
            // the save meets the changed database.
            if (!check.meanwhile.isEmpty())
                execute(check.meanwhile);
            check.breakIt(detalhe);
            const ModalScript::Message refused = refusedSave(detalhe);
            EXPECT_EQ(refused.text, check.message);
            EXPECT_EQ(refused.icon, check.icon);
            // The database is mended before the window, as the second save reads both.
            if (!check.repairMeanwhile.isEmpty())
                execute(check.repairMeanwhile);
            check.repair(detalhe);
            person::click(detalhe.B_Grava);
            // A closed window is the sign of success here; a refused save would have kept it open.
            EXPECT_FALSE(detalhe.isVisible()) << "the repaired set is saved";
        });
    }
    // Follows the code through the cases: seeded 3, repaired to 4, then 4 deleted and repaired to
    // 3.
    EXPECT_EQ(storedSet(2, QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE")).toInt(), 3);
    // The repair of the malformed-recipient case was the last to write this field; its blanks and
    // closing semicolon are stored as typed.
    EXPECT_EQ(storedSet(2, QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE")).toString(),
              QStringLiteral("compras@velko.com.br; diretoria@velko.com.br ;"));
    EXPECT_EQ(storedSet(3, QStringLiteral("URL_CRIPTOGRAFIA_ACEITE_OC")).toString(), QStringLiteral("https://cripto.velko.com.br"));
    // The same round trip for set 3: seeded 1, repaired to 2, then 2 deleted and repaired to 1.
    EXPECT_EQ(storedSet(3, QStringLiteral("ID_AUTO_TEXTO_ACEITE_OC")).toInt(), 1);
}

TEST_P(SaveChecksTest, SwitchingTheNotificationAndTheAcceptanceOffClearsTheirFields)
{
    openList();
    editSet(2, [](TF_ParametroDetalhe& detalhe) {
        showBlockedPropertyPage(detalhe);
        // A click toggles the box. The seed has the notification on for set 2, so one tick
        // switches it off.
        person::tick(detalhe.ckbUtilizaNotificacaoPropriedadeBloqueada);
        EXPECT_TRUE(detalhe.edtAutoTextoPropriedadeBloqueada->text().isEmpty());
        EXPECT_TRUE(detalhe.txtAutoTextoPropriedadeBloqueada->text().isEmpty());
        EXPECT_TRUE(detalhe.edtDestinatarioNotificacaoPropriedadeBloqueada->toPlainText().isEmpty());
        EXPECT_TRUE(detalhe.edtAutoTextoPropriedadeBloqueada->isReadOnly());
        EXPECT_FALSE(detalhe.btnAutoTextoPropriedadeBloqueada->isEnabled());
        person::click(detalhe.B_Grava);
    });
    // Null is required, not an empty text or a zero: a cleared field must leave no value in its
    // column.
    EXPECT_TRUE(storedSet(2, QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE")).isNull());
    EXPECT_TRUE(storedSet(2, QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE")).isNull());
    EXPECT_EQ(listed(2, QStringLiteral("UTILIZA_NOTIFICACAO_PROP_BLOQ")), QStringLiteral("0"));

    editSet(3, [](TF_ParametroDetalhe& detalhe) {
        showFutureMarketPage(detalhe);
        person::tick(detalhe.ckbAceiteFornecedor);
        EXPECT_TRUE(detalhe.edtURLCriptografiaAceiteFornecedor->text().isEmpty());
        EXPECT_TRUE(detalhe.txtAutoTextoAceiteFornecedor->text().isEmpty());
        EXPECT_TRUE(detalhe.edtTermoAceiteFornecedor->isReadOnly());
        person::click(detalhe.B_Grava);
    });
    // Covers the web address and the terms as well, whose emptiness was not looked at in the
    // window above.
    for (const char* column : {"URL_CRIPTOGRAFIA_ACEITE_OC", "URL_PROCESSO_WEB_ACEITE_OC", "ID_AUTO_TEXTO_ACEITE_OC",
                               "TERMO_DE_ACEITE"})
        EXPECT_TRUE(storedSet(3, QString::fromUtf8(column)).isNull()) << column;
    EXPECT_EQ(storedSet(3, QStringLiteral("ACEITE_NEGOCIACAO_FUTURA")).toInt(), 0);
}

TEST_P(SaveChecksTest, TablePricingIsForcedOffWithoutPriceTableValidation)
{
    openList();
    // Makes sure the set starts at 1; otherwise the 0 expected after the save would prove nothing.
    ASSERT_EQ(storedSet(3, QStringLiteral("INFORMAR_PRECO_TABELA_OC")).toInt(), 1);
    editSet(3, [](TF_ParametroDetalhe& detalhe) {
        person::showPage(detalhe.pgItens, detalhe.tabCota);
        ASSERT_TRUE(detalhe.DBCheckBoxAtivarPrecificacaoOC->isChecked());
        person::tick(detalhe.cxDBRadioGroupValidacaoPreco->button(1));
        // isHidden() tells that the box itself was hidden, whereas isVisible() would also be false
        // if merely its page were out of sight.
        EXPECT_TRUE(detalhe.DBCheckBoxAtivarPrecificacaoOC->isHidden());
        person::click(detalhe.B_Grava);
    });
    EXPECT_EQ(storedSet(3, QStringLiteral("VALIDAR_COTA_OC")).toInt(), 1);
    // The box was still ticked when it was hidden and the test never unticks it, so the 0 comes
    // from the program.
    EXPECT_EQ(storedSet(3, QStringLiteral("INFORMAR_PRECO_TABELA_OC")).toInt(), 0) << "forced off at save";
    EXPECT_EQ(storedSet(3, QStringLiteral("APROVACAO_PRECO_ACIMA_WF")).toInt(), 0) << "switched off with the price table";
}

TEST_P(SaveChecksTest, MessagesShowTheUsersTextAsTyped)
{
    openList();
    editSet(2, [this](TF_ParametroDetalhe& detalhe) {
        showBlockedPropertyPage(detalhe);
        person::type(detalhe.edtDestinatarioNotificacaoPropriedadeBloqueada, QStringLiteral("<b>x</b>"));
        // Queued from within a running step: the box opens during the click on B_Grava below,
        // while this step has not yet returned.
        script.then(QStringLiteral("MessageDlg"), [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->textFormat(), Qt::PlainText) << "markup in stored data is shown, not obeyed";
            EXPECT_EQ(box->text(), QStringLiteral("O E-mail (<b>x</b>) está com formato incorreto. Por favor verifique"));
            // The box has to be closed here, or the click on B_Grava would not return.
            person::click(box->findChild<QWidget*>(QStringLiteral("mbOK")));
        });
        person::click(detalhe.B_Grava);
        // The refused set is still in editing, so leaving the window raises a question; its answer
        // is queued before the click that raises it.
        script.answer(QStringLiteral("mbNo"));
        person::click(detalhe.B_Sair);
    });
}

VELKO_DATABASE_TEST_SUITE(SaveChecksTest);

} // namespace
