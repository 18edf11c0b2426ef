/*
 * Shows the list of parameter sets and guards the writing of a set. New, change and delete open a
 * detail window that edits the current row of MainTable. Inserting a row there runs
 * fillDefaults(); posting one runs takeDetailChoices() and then checkSet(), where a refused set
 * ends in fail() with a message and an abort. Copying passes the current set's key and the chosen
 * companies to CopiaParametro, and comparing passes two keys to TF_ComparaParametro. After a
 * detail request or a finished copy the list is read again.
 */
#include "TF_Parametro.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopeGuard>

#include <memory>

#include "ClickBinding.h"
#include "CopiaParametro.h"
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
#include "TF_ComparaParametro.h"
#include "TF_ParametroDetalhe.h"
#include "TF_PesquisaGlobal5Report.h"
#include "ToolbarPanel.h"
#include "U_VELKO.h"

using platform::db::Field;
using platform::db::Query;
using platform::ui::MsgDlgType;

TF_Parametro* F_Parametro = nullptr;

namespace {

/// Enough rows for a tall screen; scrolling past them reads the next ones.
constexpr int listPageSize = 100;

const QString autoTextTable = QStringLiteral("velko.auto_texto");

/// Flags and choices that a new set starts with at 0, in the order they are filled.
const QStringList zeroFlagsFirst = {
    "Visualiza Compra/Transferência", "UTILIZA_LIBERACAO_PRECO", "PROGRAMA_BONUS", "VALIDA_CADAST_AMBIENTAL_RURAL",
    "INFORMAR_COMPRADOR_OC", "CONTROLE_DESCONTO", "CONTA_BANCARIA_FAVORECIDO", "UTILIZA_FECHAMENTO_PREVISAO",
    "UTILIZA_INTEGRACAO_NICEPLANET", "VISUALIZA_NEGOCIACAO_PESO_VIVO", "ACERTO_POR_IDADE_ANIMAL", "VALIDAR_COTA_OC",
    "COTA_ABATE_DATA_DIGITACAO"};
// Kept apart from the first list because VALIDAR_COTA_METODO is filled between the two. A name in
// either list must be a field of the query given to fillDefaults().
const QStringList zeroFlagsLast = {"APROVACAO_PRECO_ACIMA_WF", "WORKFLOW_TABELA_PRECO", "ACEITE_NEGOCIACAO_FUTURA",
                                   "INFORMAR_GUIA_RECOLHIMENTO", "OBRIGAT_NUMERO_MONITORAMENTO",
                                   "INFORMAR_PRECO_TABELA_OC", "UTILIZA_CONTRATO_MP"};

} // namespace

TF_Parametro::TF_Parametro(QWidget* parent) : TCF_Parametro(parent)
{
    F_Parametro = this;
    setObjectName(QStringLiteral("F_Parametro"));
    setWindowTitle(QStringLiteral("Parâmetros para Ordem de Compra"));
    DBGrid1->setReadOnly(true);
    // The company's name takes the width the window has: the list never scrolls sideways.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumns({{QStringLiteral("Código"), QStringLiteral("Código"), 64, Qt::AlignCenter},
                         {QStringLiteral("Empresa"), QStringLiteral("Empresa"), 545, Qt::AlignCenter}});
    MainTable->setSql(ParametroSql::mainTable());
    // In company order: a long list shows its first screen at once and reads the rest as the
    // user scrolls to it. The set's key makes the order unique where a company has two sets.
    MainTable->readInPages({QStringLiteral("Código"), QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")}, listPageSize);
    UPD_MainTable.modifySql = ParametroSql::mainTableModify();
    UPD_MainTable.insertSql = ParametroSql::mainTableInsert();
    UPD_MainTable.deleteSql = ParametroSql::mainTableDelete();
    // Attached to the query itself, so what the detail window writes through MainTable is covered
    // as well.
    HistoricoParametro::ofSets().recordWritesOf(*MainTable);
    // Has to run before bindHandlers(), which binds clicks to the two buttons created here.
    buildCopyAndCompare();
    bindHandlers();
    siLang_F_Parametro = new platform::lang::LangComponent(this, QStringLiteral("siLang_F_Parametro"));
    ParametroTranslations::addListTexts(*siLang_F_Parametro);
    siLang_F_Parametro->linkTo(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
}

TF_Parametro::~TF_Parametro()
{
    // A newer window may have taken the pointer over, so it is cleared just when it still names
    // this one.
    if (F_Parametro == this)
        F_Parametro = nullptr;
}

void TF_Parametro::buildCopyAndCompare()
{
    B_Copia = Panel_ToolBar->addButton(QStringLiteral("B_Copia"), QStringLiteral("&Copiar para empresas…"),
                                       QStringLiteral("Copia o parâmetro selecionado, com suas formas de pagamento, para outras empresas"),
                                       ToolbarGlyph::Copia, B_Print);
    B_Compara = Panel_ToolBar->addButton(QStringLiteral("B_Compara"), QStringLiteral("Co&mparar"),
                                         QStringLiteral("Mostra o que difere entre os dois parâmetros selecionados"),
                                         ToolbarGlyph::Compara, B_Print);
    Copia1 = platform::ui::addClickItem(PopupMenu1, QStringLiteral("Copia1"), QStringLiteral("&Copiar para empresas…"),
                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), B_Copia);
    Compara1 = platform::ui::addClickItem(PopupMenu1, QStringLiteral("Compara1"), QStringLiteral("Co&mparar"),
                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), B_Compara);
    // A shortcut works while its action belongs to a visible widget. The menu is hidden most of
    // the time, so the window holds the two actions as well.
    addActions({Copia1, Compara1});
    // Two sets are selected for a comparison with Shift or Ctrl, as in any list.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The number of selected rows decides whether comparing is possible, and it can change while
    // the current row stays. The connection is to the present selection model: giving the grid
    // another model would replace it and end these updates.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Ativa_Desativa_Botoes(); });
}

void TF_Parametro::Ativa_Desativa_Botoes()
{
    TCF_Parametro::Ativa_Desativa_Botoes();
    // A copy adds sets; overwriting also needs the right to change them, asked for later.
    B_Copia->setEnabled(!NO_Insert && !MainTable->isEmpty());
    // Exactly two: one row has nothing to be compared with, and three leave the pair open.
    B_Compara->setEnabled(selectedRows().size() == 2);
    // The menu items take the state of their buttons, so a shortcut cannot start what the button
    // refuses.
    Copia1->setEnabled(B_Copia->isEnabled());
    Compara1->setEnabled(B_Compara->isEnabled());
}

QList<int> TF_Parametro::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        rows << index.row();
    // Qt gives the selected rows in no promised order. Sorting makes the upper row the first set
    // of a comparison: rows picked as 7 and then 2 come out as 2, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TF_Parametro::bindHandlers()
{
    // One handler serves three buttons and the grid's double click; the object passed as sender
    // tells it what to do.
    bindClick(B_Novo, [this] { B_NovoClick(B_Novo); });
    bindClick(B_Altera, [this] { B_NovoClick(B_Altera); });
    bindClick(B_Exclui, [this] { B_NovoClick(B_Exclui); });
    bindClick(B_Localiza, [this] { B_LocalizaClick(B_Localiza); });
    bindClick(B_Print, [this] { B_PrintClick(B_Print); });
    bindClick(B_Copia, [this] { B_CopiaClick(B_Copia); });
    bindClick(B_Compara, [this] { B_ComparaClick(B_Compara); });
    DBGrid1->onTitleClick = [this](const platform::ui::DBGridColumn& column) { DBGrid1TitleClick(column); };
    // A double click opens the current set, also below the last row of an empty list.
    DBGrid1->viewport()->installEventFilter(this);
    // Both handlers hang on the query, so they also run when the detail window inserts into or
    // posts this table.
    MainTable->afterInsert = [this](Query&) { MainTableAfterInsert(); };
    MainTable->beforePost = [this](Query&) { MainTableBeforePost(); };
}

bool TF_Parametro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Exceptions must not pass through Qt's event delivery, so the guard deals with them here.
        // Returning true afterwards keeps the grid from handling the double click itself.
        platform::ui::guard([this] { B_NovoClick(DBGrid1); });
        return true;
    }
    return TCF_Parametro::eventFilter(watched, event);
}

void TF_Parametro::B_NovoClick(QObject* Sender)
{
    // Declared before the two guards and therefore destroyed after them. On the way out, also
    // after an exception, the list is read again first, then the references are cleared, and then
    // the window is deleted.
    const std::unique_ptr<TF_ParametroDetalhe> detalhe(new TF_ParametroDetalhe(this));
    // detalhe_ is what lets takeDetailChoices() reach the window's lists when MainTable is posted
    // during the request.
    F_ParametroDetalhe = detalhe_ = detalhe.get();
    // The references go before the window does, whatever happens below.
    const auto release = qScopeGuard([this, window = detalhe.get()] {
        detalhe_ = nullptr;
        if (F_ParametroDetalhe == window)
            F_ParametroDetalhe = nullptr;
    });
    // Whatever the window did, also when it failed, the list is read again once it is gone: the
    // set created, changed or deleted shows in its place, with what other users wrote meanwhile.
    // A failure of that reading is reported on its own and undoes nothing.
    const auto refresh = qScopeGuard([this] { platform::ui::guard([this] { MostraRegistroAtual(); }); });
    // The sender is compared by address. A double click arrives as DBGrid1 and counts as a change.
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

void TF_Parametro::B_CopiaClick(QObject*)
{
    if (MainTable->isEmpty())
        return;
    const QList<qlonglong> companies = pickCompanies();
    if (companies.isEmpty())
        return;
    // The set copied is the one in the current row, whatever else is selected. Its key is read
    // here, before the list is read again below.
    CopiaParametro copia(*this, MainTable->fieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).value());
    copia.prepara(companies);
    // Asked after prepara(), which is given the companies, and before grava(), which needs the
    // answer. No value means that the user cancelled, and then grava() is not reached.
    const std::optional<bool> overwrite = askOverwrite(copia.empresasComConjunto());
    if (!overwrite)
        return;
    const int written = copia.grava(*overwrite);
    // The list shows the new sets, and stays on the one copied.
    MostraRegistroAtual();
    // grava() returns a count: with 3 the user sees IDS_10 with the number 3 filled in, with 0 the
    // text IDS_11.
    platform::ui::MessageDlg(written ? message("IDS_10").arg(written) : message("IDS_11"), MsgDlgType::Information,
                             platform::ui::mbOK, siLang_F_EntryGrid5, this);
}

QList<qlonglong> TF_Parametro::pickCompanies()
{
    // A reference into the shared lookup window, not a copy: the settings made here are the ones
    // Open() works with.
    TF_PesquisaGlobal5Report::TParametrosPesquisa& lookup = F_PesquisaGlobal5Report->parametrosPesquisa;
    lookup.Sql = ParametroSql::empresasParaCopia(MainTable->fieldByName(QStringLiteral("Código")).asInteger());
    lookup.utilizaMultiplasSelecao = true;
    lookup.ResultField = 1;
    lookup.DefaultField = 2;
    lookup.EscondeCheckAtivoInativo = true;
    QList<qlonglong> companies;
    // A cancelled lookup gives no value and is turned into an empty list, so the caller needs one
    // test for both cases.
    for (const QString& code : F_PesquisaGlobal5Report->Open().value_or(QStringList()))
        companies << code.toLongLong();
    return companies;
}

std::optional<bool> TF_Parametro::askOverwrite(const QStringList& companiesWithSet)
{
    // Nothing would be overwritten, so there is no question; false lets the copy go on.
    if (companiesWithSet.isEmpty())
        return false;
    const QString list = companiesWithSet.join('\n');
    // Without the right to change sets, the user is told which companies already have one, and the
    // copy continues without overwriting.
    if (NO_Update) {
        platform::ui::MessageDlg(message("IDS_9").arg(list), MsgDlgType::Information, platform::ui::mbOK,
                                 siLang_F_EntryGrid5, this);
        return false;
    }
    switch (platform::ui::MessageDlg(message("IDS_8").arg(list), MsgDlgType::Confirmation,
                                     platform::ui::mbYes | platform::ui::mbNo | platform::ui::mbCancel, siLang_F_EntryGrid5,
                                     this)) {
    case platform::ui::mrYes: return true;
    case platform::ui::mrNo: return false;
    // An answer other than Yes or No, Cancel included, gives no value, which stops the whole copy.
    // This differs from No, which goes on without overwriting.
    default: return std::nullopt;
    }
}

void TF_Parametro::B_ComparaClick(QObject*)
{
    const QList<int> rows = selectedRows();
    if (rows.size() != 2)
        return;
    // Reads the key from the given row's cell, so the list's current row does not have to move.
    // The raw cell is converted by the field's type to a value fit for a query parameter.
    const auto idAt = [this](int row) {
        const Field& id = MainTable->fieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"));
        return Field::toVariant(MainTable->cellAt(row, id.index()), id.type());
    };
    TF_ComparaParametro compara(this, idAt(rows[0]), idAt(rows[1]));
    compara.exec();
}

void TF_Parametro::MainTableAfterInsert()
{
    try {
        fillDefaults(*MainTable);
    } catch (...) {
        // Without its key the new row is of no use: it is not started.
        MainTable->cancel();
        // Passed on after the cancel, so that the request that started the insert stops as well.
        throw;
    }
}

void TF_Parametro::fillDefaults(Query& set)
{
    // The key is drawn as soon as the row exists, not when it is posted, because the detail window
    // already reads the payment forms by it when it shows.
    set.fieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))
        .setAsFloat(ProximoSequencial(QStringLiteral("VELKO_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO")));
    set.fieldByName(QStringLiteral("EXIBICAO_ASSESSOR_RECEBIMENTO")).setAsString(QStringLiteral("R"));
    set.fieldByName(QStringLiteral("Unidade Compra")).setAsString(QStringLiteral("@"));
    for (const QString& flag : zeroFlagsFirst)
        set.fieldByName(flag).setAsFloat(0);
    set.fieldByName(QStringLiteral("VALIDAR_COTA_METODO")).setAsString(QStringLiteral("G"));
    for (const QString& flag : zeroFlagsLast)
        set.fieldByName(flag).setAsFloat(0);
}

void TF_Parametro::MainTableBeforePost()
{
    // The choices come first because checkSet() judges the company and the category that they put
    // into the row.
    takeDetailChoices();
    checkSet(*MainTable);
}

void TF_Parametro::checkSet(Query& set)
{
    // fail() does not return, so the first refusal ends the sequence, and the later checks neither
    // run nor clear fields.
    checkCompanyRight(set);
    checkCategoryActive(set);
    checkBlockedPropertyNotification(set);
    checkFutureMarketAcceptance(set);
    // Per-order pricing belongs to validation by price table, stored as 2. A set with
    // VALIDAR_COTA_OC at 1 and this flag at 1 is written with the flag at 0.
    if (set.fieldByName(QStringLiteral("VALIDAR_COTA_OC")).asInteger() != 2)
        set.fieldByName(QStringLiteral("INFORMAR_PRECO_TABELA_OC")).setAsFloat(0);
}

void TF_Parametro::takeDetailChoices()
{
    // Without a detail window there are no choices to take, and the values already in the row
    // stand.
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

void TF_Parametro::checkCompanyRight(Query& set)
{
    Query permissao(QStringLiteral("Data_Base"));
    permissao.setSql(ParametroSql::permissaoEmpresa());
    const Field& company = set.fieldByName(QStringLiteral("Código"));
    permissao.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(company.asFloat());
    permissao.open();
    // Just the value 1 lets the set through.
    if (permissao.fieldByName(QStringLiteral("permitida")).asFloat() == 1)
        return;
    // Where the choice held no company, the message names the one the set had.
    const QString shown = company.asFloat() != 0 || set.state() == platform::db::DataSetState::Insert ? company.asString()
                                                                                                     : company.oldAsString();
    // Example: a set of company 7 whose choice is now empty holds 0, so the message names 7. A new
    // set has no former company and shows what it holds.
    fail(message("IDS_12").arg(shown), MsgDlgType::Error);
}

void TF_Parametro::checkCategoryActive(Query& set)
{
    Query categoria(QStringLiteral("Data_Base"));
    categoria.setSql(ParametroSql::categoriaAtiva());
    categoria.paramByName(QStringLiteral("sequencial_categoria_entrada"))
        .setAsFloat(set.fieldByName(QStringLiteral("CATEGORIA_ENTRADA_CT")).asFloat());
    categoria.open();
    if (categoria.fieldByName(QStringLiteral("ativa")).asFloat() == 0)
        fail(message("IDS_0"), MsgDlgType::Error);
}

void TF_Parametro::checkBlockedPropertyNotification(Query& set)
{
    if (set.fieldByName(QStringLiteral("UTILIZA_NOTIFICACAO_PROP_BLOQ")).asFloat() != 1) {
        // With the notification off, its text and recipients are emptied rather than checked, so
        // no leftovers are stored with the set.
        clearFields(set, {"ID_AUTO_TEXTO_PROPRIEDADE", "EMAIL_DEST_BLOQ_PROPRIEDADE"});
        return;
    }
    if (isEmpty(set, QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE")))
        fail(message("IDS_1"),
             MsgDlgType::Error);
    // The detail window tests the same condition when the field is left. Both places must change
    // together, or a text accepted there would be refused here.
    requireAutoText(set, QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE"), QStringLiteral("id_processo_notificacao = 8"));
    if (isEmpty(set, QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE")))
        fail(message("IDS_2"),
             MsgDlgType::Error);
    ValidaListaEmails(set.fieldByName(QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE")).asString());
}

void TF_Parametro::checkFutureMarketAcceptance(Query& set)
{
    if (set.fieldByName(QStringLiteral("ACEITE_NEGOCIACAO_FUTURA")).asFloat() != 1) {
        clearFields(set, {"URL_CRIPTOGRAFIA_ACEITE_OC", "URL_PROCESSO_WEB_ACEITE_OC", "ID_AUTO_TEXTO_ACEITE_OC",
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
    // The order of the table decides which message comes first when several fields are empty.
    // TERMO_DE_ACEITE is cleared with the others above but is not required here.
    for (const auto& check : required)
        if (isEmpty(set, QString::fromUtf8(check.field)))
            fail(message(check.message), MsgDlgType::Error);
    requireAutoText(set, QStringLiteral("ID_AUTO_TEXTO_ACEITE_OC"), QStringLiteral("id_processo_notificacao = 2"));
}

void TF_Parametro::requireAutoText(const Query& set, const QString& keyField, const QString& condition)
{
    const QVariant nome = BuscaValor(autoTextTable, QStringLiteral("nome"), QStringLiteral("id_auto_texto"), condition,
                                     set.fieldByName(keyField).value());
    // A text that is not found and one without a name are refused alike.
    if (nome.isNull() || nome.toString().isEmpty())
        fail(message("IDS_6"), MsgDlgType::Confirmation);
}

void TF_Parametro::ValidaListaEmails(const QString& Texto)
{
    // The text "a; b" gives the entries "a" and " b". The check sees them without outer spaces,
    // while the message quotes the entry as typed.
    for (const QString& entrada : Texto.split(u';'))
        if (!EmailValido(entrada.trimmed()))
            fail(message("IDS_7").arg(entrada), MsgDlgType::Error);
}

bool TF_Parametro::isEmpty(const Query& set, const QString& fieldName) { return set.fieldByName(fieldName).asString().isEmpty(); }

void TF_Parametro::clearFields(Query& set, const QStringList& fieldNames)
{
    for (const QString& name : fieldNames)
        set.fieldByName(name).clear();
}

QString TF_Parametro::message(const char* id) const { return siLang_F_Parametro->text(QString::fromUtf8(id)); }

void TF_Parametro::fail(const QString& text, MsgDlgType type)
{
    // The message has to come before Abort(), which does not return. The checks count on that: the
    // code after a call of fail() takes the tested condition as met.
    platform::ui::MessageDlg(text, type, platform::ui::mbOK, siLang_F_EntryGrid5, this);
    platform::ui::Abort();
}
