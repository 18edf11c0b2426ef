#pragma once

#include <QHash>
#include <QPointer>

#include <functional>

#include "Decimal.h"
#include "TCF_ParametroDetalhe.h"
#include "UpdateSql.h"

class DBComboBox;
class TF_Parametro;
class QAction;
class QGroupBox;
class QKeyEvent;

namespace platform::db {
class DataSource;
class Field;
class Query;
}
namespace platform::ui {
enum class MsgDlgType;
class CaptionedGroupBox;
class DBCheckBox;
class DBMemo;
class DBRadioGroup;
}

/// The window in which one parameter set is created, changed or deleted. Every data control
/// edits the list window's current row; the window adds the choice lists, the page rules and
/// the payment forms of the set, each written as soon as the grid posts it.
class TF_ParametroDetalhe : public TCF_ParametroDetalhe {
    Q_OBJECT
public:
    /// A window over the current row of `lista`, the list window that opens it.
    explicit TF_ParametroDetalhe(TF_Parametro* lista);
    ~TF_ParametroDetalhe() override;

    using TKeyEvent = TSavedObject::TKeyEvent;

    /// The list window's row source, which every data control of the window edits.
    platform::db::DataSource* setSource() const;

    /// The window's own texts in the three languages; the base's component keeps the toolbar's.
    platform::lang::LangComponent* siLang_F_ParametroDetalhe;

    // Header settings.
    QLabel* Label5;
    DBComboBox* DBCUnidade_Compra;
    platform::ui::DBCheckBox* DBCheckBox1;
    platform::ui::DBCheckBox* DBCheckBox2;
    platform::ui::DBCheckBox* DBCheckBox3;
    platform::ui::DBCheckBox* DBCheckBox4;
    platform::ui::DBCheckBox* DBCheckBox5;
    platform::ui::DBCheckBox* cbHabilitarControleDeTabelaDeDescontoNegociada;
    platform::ui::DBCheckBox* cbIformarContasBancariasFavorecido;
    platform::ui::DBCheckBox* chkUtilizaFechamentoEscala;
    platform::ui::DBCheckBox* chkVisualizaNegociacaoPesoVivo;
    platform::ui::DBCheckBox* DBCheckBoxSegmentarAcertoPesoVivo;
    platform::ui::DBCheckBox* DBCheckBox7;
    platform::ui::DBCheckBox* DBCHK_AcertoIdadeAnimal;
    platform::ui::DBCheckBox* DBCheckBox6;
    platform::ui::DBCheckBox* CkB_InformarGuiaRecolhimento;

    // Page "Precificação do Gado".
    QWidget* tabCota;
    QTabWidget* PageControlCota;
    QWidget* TabPrecificacaoGeral;
    platform::ui::DBRadioGroup* cxDBRadioGroupValidacaoPreco;
    platform::ui::DBRadioGroup* rgMetodoValidacaoCota;
    QLabel* lblMetodoPrecoGadoFechamentoOrdemCompra;
    platform::ui::DBRadioGroup* rgDataValidacaoCota;
    platform::ui::DBCheckBox* DBCheckBoxWorkFlowPreco;
    platform::ui::DBCheckBox* DBCheckBoxAtivarPrecificacaoOC;
    QWidget* tbContratoFornecimento;
    platform::ui::DBRadioGroup* rdgContrato;

    // Page "Integração Nice Planet".
    QWidget* tabIntegracaoNicePlanet;
    QTabWidget* PageControl2;
    QWidget* TabIntegracaoNicePlanetGeral;
    platform::ui::DBCheckBox* chkObrigarMonitoramento;
    platform::ui::DBCheckBox* DBCkUtilizaIntegracaoNicePlanet;
    platform::ui::CaptionedGroupBox* GroupBoxNicePlanet;
    platform::ui::DBEdit* DBEditNicePlanetAPI;
    platform::ui::SpeedButton* bNicePlanetApi;
    platform::ui::DBText* DBTextNicePlanetNomeAPI;
    platform::ui::DBEdit* DBEdit1;
    QWidget* TabIntegracaoNicePlanetPropriedadeBloqueada;
    platform::ui::DBCheckBox* ckbUtilizaNotificacaoPropriedadeBloqueada;
    platform::ui::CaptionedGroupBox* GroupBox1;
    platform::ui::DBEdit* edtAutoTextoPropriedadeBloqueada;
    platform::ui::SpeedButton* btnAutoTextoPropriedadeBloqueada;
    platform::ui::DBText* txtAutoTextoPropriedadeBloqueada;
    platform::ui::DBMemo* edtDestinatarioNotificacaoPropriedadeBloqueada;

    // Page "Recebimento Gado".
    QWidget* TabSheetRecebimentoGado;
    platform::ui::DBRadioGroup* rgAssessorPecuario;

    // Page "Negociação Mercado Futuro".
    QWidget* TabSheet2;
    platform::ui::DBCheckBox* ckbAceiteFornecedor;
    platform::ui::CaptionedGroupBox* GroupBox2;
    platform::ui::DBEdit* edtURLCriptografiaAceiteFornecedor;
    platform::ui::DBEdit* edtURLAplicacaoWEBAceiteFornecedor;
    platform::ui::DBEdit* edtAutoTextoAceiteFornecedor;
    platform::ui::SpeedButton* btnAutoTextoAceiteFornecedor;
    platform::ui::DBText* txtAutoTextoAceiteFornecedor;
    platform::ui::DBMemo* edtTermoAceiteFornecedor;

    // Queries.
    platform::db::Query* const Q_Empresa;
    platform::db::DataSource* const DS_Empresa;
    platform::db::Query* const Q_EspecieTitulo;
    platform::db::DataSource* const DS_EspecieTitulo;
    platform::db::Query* const Q_Categoria_Entrada;
    platform::db::DataSource* const DS_Categoria_Entrada;
    /// The payment forms of the set, each written as soon as it is posted.
    platform::db::Query* const Q_Pagamento;
    platform::db::DataSource* const DS_Pagamento;
    platform::db::UpdateSql UpdateSQL1;
    platform::db::Query* const Q_Porcentagem;
    /// Locks the set's row for the sum check and the write that follows it.
    platform::db::Query* const Q_TravaParametro;

    /// Opens the change history of the set (also Ctrl+H).
    platform::ui::SpeedButton* B_Historico = nullptr;
    QAction* Historico1 = nullptr;

    // Window.
    void FormShow(QObject* Sender);

    // Header and prices.
    void SpeedButton12Click(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void DBEdit3KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void cxDBRadioGroupValidacaoPrecoClick(QObject* Sender);
    void chkVisualizaNegociacaoPesoVivoClick(QObject* Sender);

    // Integrations, notifications and acceptance.
    void DBCkUtilizaIntegracaoNicePlanetClick(QObject* Sender);
    void bNicePlanetApiClick(QObject* Sender);
    void DBEditNicePlanetAPIExit(QObject* Sender);
    void DBEditNicePlanetAPIKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ckbUtilizaNotificacaoPropriedadeBloqueadaClick(QObject* Sender);
    void btnAutoTextoPropriedadeBloqueadaClick(QObject* Sender);
    void edtAutoTextoPropriedadeBloqueadaExit(QObject* Sender);
    void edtAutoTextoPropriedadeBloqueadaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ckbAceiteFornecedorClick(QObject* Sender);
    void btnAutoTextoAceiteFornecedorClick(QObject* Sender);
    void edtAutoTextoAceiteFornecedorExit(QObject* Sender);
    void edtAutoTextoAceiteFornecedorKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

    // Payment forms.
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void Adiciona1Click(QObject* Sender);
    void Exclui1Click(QObject* Sender);
    void DBGrid1Enter(QObject* Sender);
    void DBGrid1ColExit(int Column);
    void DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Q_PagamentoAfterOpen();
    void Q_PagamentoAfterInsert();
    void Q_PagamentoBeforePost();
    void Q_PagamentoAfterPost();

    void B_HistoricoClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The payment form being typed is posted (checked and written) before the set is saved.
    void postDetails() override;
    bool detailsChanged() const override;
    void cancelDetails() override;

private:
    void buildHeaderSettings();
    void buildPricingPage();
    void buildNicePlanetPage();
    void buildBlockedPropertyPage(QTabWidget* pages);
    void buildReceivingPage();
    void buildFutureMarketPage();
    void buildHistoryButton();
    void bindQueries();
    void bindHandlers();
    void setHeaderTabOrder();
    void buildTranslations();
    /// The message `id` ("IDS_0", ...) in the current language.
    QString message(const char* id) const;

    void AjustaValidacaoPreco();
    void HabilitaNicePlanet(bool Ativo);
    void HabilitaNotificacaoPropriedadeBloqueada(bool Ativo);
    void HabilitaAceiteFornecedor(bool Ativo);

    void showChoices();
    void openCompanies();
    void openPaymentForms();
    void lockExistingSet(bool locked);
    /// Checks a typed auto-text code against its process; refuses an unknown one.
    void autoTextExit(platform::ui::DBEdit* edit, const QString& keyField, const QString& nameField, const QString& condition);
    void pickAutoText(QWidget* edit, const QString& sql, const QString& keyField, const std::function<void()>& exit);
    /// Saves a new set and keeps it in editing, so that its payment forms can refer to it.
    void saveNewSet();
    /// The stored total of the set, read after locking the set inside the write transaction.
    platform::db::Decimal lockedStoredTotal();
    void writePostedPayment();
    bool keyDown(QWidget* focused, QKeyEvent* event);
    bool takesGridMenuShortcut(QWidget* focused, QKeyEvent* event) const;

    bool isNewSet() const;
    bool isEditingSet() const;
    platform::db::Field& setField(const QString& name) const;
    platform::db::Field& paymentField(const QString& name) const;
    [[noreturn]] void fail(const QString& text, platform::ui::MsgDlgType type);

    /// The list window whose row the window edits; it outlives the window.
    const QPointer<TF_Parametro> lista_;
    QHash<QWidget*, TKeyEvent> keyDownHandlers_;
    QMetaObject::Connection focusWatch_;
};

/// The detail window while a list window uses it.
extern TF_ParametroDetalhe* F_ParametroDetalhe;
