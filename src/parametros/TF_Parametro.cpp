#include "TF_Parametro.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopeGuard>

#include <memory>

#include "ClickBinding.h"
#include "DBGrid.h"
#include "EAbort.h"
#include "Guard.h"
#include "LangComponent.h"
#include "MessageDlg.h"
#include "HistoricoParametro.h"
#include "ParametroSql.h"
#include "ParametroTranslations.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_ParametroDetalhe.h"
#include "U_VELKO.h"

using platform::db::Query;
using platform::ui::MsgDlgType;

TF_Parametro* F_Parametro = nullptr;

namespace {

const QString autoTextTable = QStringLiteral("velko.auto_texto");

/// Flags and choices that a new set starts with at 0, in the order they are filled.
const QStringList zeroFlagsFirst = {
    "Visualiza Compra/Transferência", "UTILIZA_LIBERACAO_PRECO", "PROGRAMA_BONUS", "VALIDA_CADAST_AMBIENTAL_RURAL",
    "INFORMAR_COMPRADOR_OC", "CONTROLE_DESCONTO", "CONTA_BANCARIA_FAVORECIDO", "UTILIZA_FECHAMENTO_PREVISAO",
    "UTILIZA_INTEGRACAO_NICEPLANET", "VISUALIZA_NEGOCIACAO_PESO_VIVO", "ACERTO_POR_IDADE_ANIMAL", "VALIDAR_COTA_OC",
    "COTA_ABATE_DATA_DIGITACAO"};
const QStringList zeroFlagsLast = {"APROVACAO_PRECO_ACIMA_WF", "WORKFLOW_TABELA_PRECO", "ACEITE_NEGOCIACAO_FUTURA",
                                   "INFORMAR_GUIA_RECOLHIMENTO", "OBRIGAT_NUMERO_MONITORAMENTO",
                                   "INFORMAR_PRECO_TABELA_OC", "UTILIZA_CONTRATO_MP"};

} // namespace

TF_Parametro::TF_Parametro(QWidget* parent)
    : TCF_Parametro(parent), Q_Empresa(new Query(QStringLiteral("Data_Base"), this))
{
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(ParametroSql::empresas());
    F_Parametro = this;
    setObjectName(QStringLiteral("F_Parametro"));
    setWindowTitle(QStringLiteral("Parâmetros para Ordem de Compra"));
    DBGrid1->setReadOnly(true);
    // The company's name takes the width the window has: the list never scrolls sideways.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumns({{QStringLiteral("Código"), QStringLiteral("Código"), 64, Qt::AlignCenter},
                         {QStringLiteral("Empresa"), QStringLiteral("Empresa"), 545, Qt::AlignCenter}});
    MainTable->setSql(ParametroSql::mainTable());
    UPD_MainTable.modifySql = ParametroSql::mainTableModify();
    UPD_MainTable.insertSql = ParametroSql::mainTableInsert();
    UPD_MainTable.deleteSql = ParametroSql::mainTableDelete();
    HistoricoParametro::ofSets().recordWritesOf(*MainTable);
    bindHandlers();
    siLang_F_Parametro = new platform::lang::LangComponent(this, QStringLiteral("siLang_F_Parametro"));
    ParametroTranslations::addListTexts(*siLang_F_Parametro);
    siLang_F_Parametro->linkTo(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
}

TF_Parametro::~TF_Parametro()
{
    MainTable->disconnect(this); // the companies' reset must not run while the window goes
    if (F_Parametro == this)
        F_Parametro = nullptr;
}

void TF_Parametro::bindHandlers()
{
    bindClick(B_Novo, [this] { B_NovoClick(B_Novo); });
    bindClick(B_Altera, [this] { B_NovoClick(B_Altera); });
    bindClick(B_Exclui, [this] { B_NovoClick(B_Exclui); });
    bindClick(B_Localiza, [this] { B_LocalizaClick(B_Localiza); });
    bindClick(B_Print, [this] { B_PrintClick(B_Print); });
    DBGrid1->onTitleClick = [this](const platform::ui::DBGridColumn& column) { DBGrid1TitleClick(column); };
    // A double click opens the current set, also below the last row of an empty list.
    DBGrid1->viewport()->installEventFilter(this);
    MainTable->afterInsert = [this](Query&) { MainTableAfterInsert(); };
    MainTable->beforePost = [this](Query&) { MainTableBeforePost(); };
    // Whatever reads the sets again reads the companies again the next time they are needed.
    connect(MainTable, &Query::stateChanged, this, [this] {
        if (!MainTable->active())
            Q_Empresa->close();
    });
}

bool TF_Parametro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        platform::ui::guard([this] { B_NovoClick(DBGrid1); });
        return true;
    }
    return TCF_Parametro::eventFilter(watched, event);
}

void TF_Parametro::B_NovoClick(QObject* Sender)
{
    const std::unique_ptr<TF_ParametroDetalhe> detalhe(new TF_ParametroDetalhe(this));
    F_ParametroDetalhe = detalhe_ = detalhe.get();
    // The references go before the window does, whatever happens below.
    const auto release = qScopeGuard([this, window = detalhe.get()] {
        detalhe_ = nullptr;
        if (F_ParametroDetalhe == window)
            F_ParametroDetalhe = nullptr;
    });
    if (Sender == B_Novo)
        detalhe->NovoRegistro(MainTable);
    else if (Sender == B_Altera || Sender == DBGrid1)
        detalhe->AlteraRegistro(MainTable);
    else if (Sender == B_Exclui)
        detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_Parametro::DBGrid1TitleClick(const platform::ui::DBGridColumn& Column) { CliqueTitulo(*DBGrid1, Column); }

void TF_Parametro::B_LocalizaClick(QObject* Sender)
{
    TCF_Parametro::B_LocalizaClick(Sender);
    MainTable->close();
    MainTable->open();
}

void TF_Parametro::B_PrintClick(QObject* Sender)
{
    Grid = DBGrid1;
    TCF_Parametro::B_PrintClick(Sender);
}

void TF_Parametro::MainTableAfterInsert()
{
    try {
        fillDefaults();
    } catch (...) {
        // Without its key the new row is of no use: it is not started.
        MainTable->cancel();
        throw;
    }
}

void TF_Parametro::fillDefaults()
{
    MainTable->fieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))
        .setAsFloat(ProximoSequencial(QStringLiteral("VELKO_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO")));
    MainTable->fieldByName(QStringLiteral("EXIBICAO_ASSESSOR_RECEBIMENTO")).setAsString(QStringLiteral("R"));
    MainTable->fieldByName(QStringLiteral("Unidade Compra")).setAsString(QStringLiteral("@"));
    for (const QString& flag : zeroFlagsFirst)
        MainTable->fieldByName(flag).setAsFloat(0);
    MainTable->fieldByName(QStringLiteral("VALIDAR_COTA_METODO")).setAsString(QStringLiteral("G"));
    for (const QString& flag : zeroFlagsLast)
        MainTable->fieldByName(flag).setAsFloat(0);
}

void TF_Parametro::MainTableBeforePost()
{
    takeDetailChoices();
    checkCategoryActive();
    checkBlockedPropertyNotification();
    checkFutureMarketAcceptance();
    if (MainTable->fieldByName(QStringLiteral("VALIDAR_COTA_OC")).asInteger() != 2)
        MainTable->fieldByName(QStringLiteral("INFORMAR_PRECO_TABELA_OC")).setAsFloat(0);
}

void TF_Parametro::takeDetailChoices()
{
    if (!detalhe_)
        return;
    // Each list stands on the row of the choice its control shows (its first row otherwise).
    MainTable->fieldByName(QStringLiteral("Código"))
        .setAsFloat(detalhe_->Q_Empresa->fieldByName(QStringLiteral("codigo_empresa")).asFloat());
    MainTable->fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .setAsFloat(detalhe_->Q_EspecieTitulo->fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).asFloat());
    MainTable->fieldByName(QStringLiteral("CATEGORIA_ENTRADA_CT"))
        .setAsFloat(detalhe_->Q_Categoria_Entrada->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).asFloat());
}

void TF_Parametro::checkCategoryActive()
{
    Query categoria(QStringLiteral("Data_Base"));
    categoria.setSql(ParametroSql::categoriaAtiva());
    categoria.paramByName(QStringLiteral("sequencial_categoria_entrada"))
        .setAsFloat(MainTable->fieldByName(QStringLiteral("CATEGORIA_ENTRADA_CT")).asFloat());
    categoria.open();
    if (categoria.fieldByName(QStringLiteral("ativa")).asFloat() == 0)
        fail(message("IDS_0"), MsgDlgType::Error);
}

void TF_Parametro::checkBlockedPropertyNotification()
{
    if (MainTable->fieldByName(QStringLiteral("UTILIZA_NOTIFICACAO_PROP_BLOQ")).asFloat() != 1) {
        clearFields({"ID_AUTO_TEXTO_PROPRIEDADE", "EMAIL_DEST_BLOQ_PROPRIEDADE"});
        return;
    }
    if (isEmpty(QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE")))
        fail(message("IDS_1"),
             MsgDlgType::Error);
    requireAutoText(QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE"), QStringLiteral("id_processo_notificacao = 8"));
    if (isEmpty(QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE")))
        fail(message("IDS_2"),
             MsgDlgType::Error);
    ValidaListaEmails(MainTable->fieldByName(QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE")).asString());
}

void TF_Parametro::checkFutureMarketAcceptance()
{
    if (MainTable->fieldByName(QStringLiteral("ACEITE_NEGOCIACAO_FUTURA")).asFloat() != 1) {
        clearFields({"URL_CRIPTOGRAFIA_ACEITE_OC", "URL_PROCESSO_WEB_ACEITE_OC", "ID_AUTO_TEXTO_ACEITE_OC",
                     "NOME_AUTO_TEXTO_ACEITE_OC", "TERMO_DE_ACEITE"});
        return;
    }
    const struct {
        const char* field;
        const char* message;
    } required[] = {
        {"URL_CRIPTOGRAFIA_ACEITE_OC", "IDS_3"},
        {"URL_PROCESSO_WEB_ACEITE_OC", "IDS_4"},
        {"ID_AUTO_TEXTO_ACEITE_OC", "IDS_5"},
    };
    for (const auto& check : required)
        if (isEmpty(QString::fromUtf8(check.field)))
            fail(message(check.message), MsgDlgType::Error);
    requireAutoText(QStringLiteral("ID_AUTO_TEXTO_ACEITE_OC"), QStringLiteral("id_processo_notificacao = 2"));
}

void TF_Parametro::requireAutoText(const QString& keyField, const QString& condition)
{
    const QVariant nome = BuscaValor(autoTextTable, QStringLiteral("nome"), QStringLiteral("id_auto_texto"), condition,
                                     MainTable->fieldByName(keyField).value());
    if (nome.isNull() || nome.toString().isEmpty())
        fail(message("IDS_6"), MsgDlgType::Confirmation);
}

void TF_Parametro::ValidaListaEmails(const QString& Texto)
{
    for (const QString& entrada : Texto.split(u';'))
        if (!EmailValido(entrada.trimmed()))
            fail(message("IDS_7").arg(entrada), MsgDlgType::Error);
}

bool TF_Parametro::isEmpty(const QString& fieldName) const { return MainTable->fieldByName(fieldName).asString().isEmpty(); }

void TF_Parametro::clearFields(const QStringList& fieldNames)
{
    for (const QString& name : fieldNames)
        MainTable->fieldByName(name).clear();
}

QString TF_Parametro::message(const char* id) const { return siLang_F_Parametro->text(QString::fromUtf8(id)); }

void TF_Parametro::fail(const QString& text, MsgDlgType type)
{
    platform::ui::MessageDlg(text, type, platform::ui::mbOK, siLang_F_EntryGrid5, this);
    platform::ui::Abort();
}
