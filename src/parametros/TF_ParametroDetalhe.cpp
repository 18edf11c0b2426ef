/*
 * Edits one parameter set together with its payment forms. The set is the current row of the list
 * window's MainTable, reached through setSource(), while the forms live in Q_Pagamento with cached
 * updates. FormShow() reads the choice lists and the forms, then locks or opens controls; clicks
 * on the check boxes and radio groups later use the same Habilita and Ajusta methods. Posting a
 * form first saves the set through Grava(), then checks the share against a locked total, and
 * writes the row from the after-post step. Failures end in fail(), which aborts the running
 * action.
 */
#include "TF_ParametroDetalhe.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CaptionedGroupBox.h"
#include "ClickBinding.h"
#include "DBCheckBox.h"
#include "DBComboBox.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DBMemo.h"
#include "DBRadioGroup.h"
#include "DBText.h"
#include "DataSource.h"
#include "Database.h"
#include "DecimalVariant.h"
#include "EAbort.h"
#include "Guard.h"
#include "LangComponent.h"
#include "MessageDlg.h"
#include "HistoricoParametro.h"
#include "ParametroSql.h"
#include "ParametroTranslations.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_HistoricoParametro.h"
#include "ToolbarPanel.h"
#include "TF_PesquisaGlobal5.h"
#include "U_VELKO.h"

using platform::db::DataSetState;
using platform::db::DataSource;
using platform::db::Field;
using platform::db::Query;
using platform::ui::DBCheckBox;
using platform::ui::DBRadioGroup;
using platform::ui::MsgDlgType;

TF_ParametroDetalhe* F_ParametroDetalhe = nullptr;

namespace {

const QString codigoColumn = QStringLiteral("Código");
const QString especieColumn = QStringLiteral("ESPECIE_TITULO");
const QString porcentagemField = QStringLiteral("Porcentagem");
// The position of the share in the column list given to DBGrid1 in bindQueries(), counted from 0:
// code 0, description 1, species 2, days 3, share 4. Moving a column there means changing this
// number.
const int porcentagemColumn = 4;
/// How far the closing-of-order text stands in from the method group's edge.
const int closingTextIndent = 10;

/// A grid column the window fills itself: the user does not type in it.
class NoEditorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Without an editor Qt lets the user do no typing in the cell, while values set by the code
    // still show in it.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

// The owner becomes the query's parent and deletes it, so the members that hold such a query need
// no cleanup.
Query* namedQuery(const QString& name, const QStringList& sql, QObject* owner)
{
    auto* query = new Query(QStringLiteral("Data_Base"), owner);
    query->setObjectName(name);
    query->setSql(sql);
    return query;
}

DataSource* namedSource(const QString& name, Query* query, QObject* owner)
{
    auto* source = new DataSource(query, owner);
    source->setObjectName(name);
    return source;
}

/// The list window's row, which every data control of the window edits.
DataSource* setSource(QWidget* control)
{
    // Finds the window by climbing from the control, so the control must already sit inside it.
    // This works while the window is being built because the pages are built in the body of the
    // derived constructor; called from the base class's constructor, the cast would still give
    // null.
    auto* window = qobject_cast<TF_ParametroDetalhe*>(control->window());
    return window ? window->setSource() : nullptr;
}

// Creates a control and binds it to a field of the set. The source is looked up through the
// parent, so the parent has to be part of the window before this is called.
template <typename Control> Control* bound(const QString& name, const QString& field, QWidget* parent)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setDataSource(setSource(parent));
    control->setDataField(field);
    return control;
}

DBCheckBox* boundCheckBox(const QString& name, const QString& caption, const QString& field, QWidget* parent)
{
    auto* box = bound<DBCheckBox>(name, field, parent);
    box->setText(caption);
    return box;
}

DBRadioGroup* boundRadioGroup(const QString& name, const QStringList& captions, const QStringList& values,
                              const QString& field, QWidget* parent)
{
    auto* group = bound<DBRadioGroup>(name, field, parent);
    // Captions and values pair up by position: choosing the second caption stores the second
    // value. The buttons exist once the items are set, which is why the focus policy comes
    // afterwards.
    group->setItems(captions, values);
    // The Tab key passes the radio groups by.
    for (int i = 0; i < captions.size(); ++i)
        group->button(i)->setFocusPolicy(Qt::ClickFocus);
    return group;
}

QWidget* namedPage(const QString& name, QTabWidget* pages, const QString& caption)
{
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

QTabWidget* namedPages(const QString& name, QWidget* parent)
{
    auto* pages = new QTabWidget(parent);
    pages->setObjectName(name);
    (new QVBoxLayout(parent))->addWidget(pages);
    return pages;
}

/// A group whose caption is the check box that unlocks its fields.
platform::ui::CaptionedGroupBox* namedGroup(const QString& name, QWidget* caption, QWidget* parent)
{
    auto* group = new platform::ui::CaptionedGroupBox(parent);
    group->setObjectName(name);
    group->setCaptionWidget(caption);
    return group;
}

QLabel* plainLabel(const QString& caption, QWidget* parent) { return new QLabel(caption, parent); }

/// An open edit or memo is editable on the window colour; a locked one is read-only on the button face.
template <typename Edit> void setOpen(Edit* edit, bool open)
{
    // The field is made read-only and not disabled, so it can still take the focus. That is why
    // the F3 handlers end in methods that test their button's state. The colours come from the
    // application's palette, so reopening a field restores the normal one.
    edit->setReadOnly(!open);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(open ? QPalette::Base : QPalette::Button));
    edit->setPalette(palette);
}

bool isEditing(const Query* query)
{
    // A null query counts as not editing, so callers may pass a table that is not there.
    return query && (query->state() == DataSetState::Insert || query->state() == DataSetState::Edit);
}

bool inside(const QWidget* widget, const QWidget* container)
{
    // The container itself is tested separately because isAncestorOf() is false for the widget
    // itself. Descendants count too: while a grid cell is edited, the focus is in the editor, not
    // in the grid.
    return widget && (widget == container || container->isAncestorOf(widget));
}

bool matchesShortcut(const QAction* action, int key, Qt::KeyboardModifiers shift)
{
    // Qt marks keys of the numeric block with a modifier of their own. It is taken out so that
    // such a key matches the shortcut just as its twin on the main keyboard does.
    return action->shortcut() == QKeySequence(QKeyCombination(shift & ~Qt::KeypadModifier, Qt::Key(key)));
}

/// A screen of companies and more: the choice reads the next ones as the user scrolls or types.
constexpr int companyPageSize = 100;

/// Shares are added in decimal, as typed: 0.01, 65.4 and 34.59 make exactly 100.
bool exceeds100(const platform::db::Decimal& total) { return total > platform::db::Decimal(100); }


// Callers treat a null result as nothing chosen and leave the set or the payment form unchanged.
QVariant lookup(const QString& sql, int defaultField, int defaultOperator, TF_PesquisaGlobal5::pgStyle style)
{
    return F_PesquisaGlobal5->Open(sql, 1, defaultField, defaultOperator, style, QString());
}

QVariant wordSearch(const QString& sql) { return lookup(sql, 2, 3, TF_PesquisaGlobal5::pgWordSearch); }

} // namespace

TF_ParametroDetalhe::TF_ParametroDetalhe(TF_Parametro* lista)
    : TCF_ParametroDetalhe(lista),
      Q_Empresa(namedQuery(QStringLiteral("Q_Empresa"), ParametroSql::empresas(), this)),
      DS_Empresa(namedSource(QStringLiteral("DS_Empresa"), Q_Empresa, this)),
      Q_EspecieTitulo(namedQuery(QStringLiteral("Q_EspecieTitulo"), ParametroSql::especiesTitulo(), this)),
      DS_EspecieTitulo(namedSource(QStringLiteral("DS_EspecieTitulo"), Q_EspecieTitulo, this)),
      Q_Categoria_Entrada(namedQuery(QStringLiteral("Q_Categoria_Entrada"), ParametroSql::categoriasEntrada(), this)),
      DS_Categoria_Entrada(namedSource(QStringLiteral("DS_Categoria_Entrada"), Q_Categoria_Entrada, this)),
      Q_Pagamento(namedQuery(QStringLiteral("Q_Pagamento"), ParametroSql::pagamentos(), this)),
      DS_Pagamento(namedSource(QStringLiteral("DS_Pagamento"), Q_Pagamento, this)),
      Q_Porcentagem(namedQuery(QStringLiteral("Q_Porcentagem"), ParametroSql::porcentagemTotal(), this)),
      Q_TravaParametro(namedQuery(QStringLiteral("Q_TravaParametro"), ParametroSql::travaParametro(), this)),
      lista_(lista)
{
    setObjectName(QStringLiteral("F_ParametroDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe dos Parâmetros para Ordem de Compra"));
    // The label is the order the choice shows; the code makes it unique.
    Q_Empresa->readInPages({QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA")}, companyPageSize);
    // The controls come first, because the binding steps and the tab order below use the members
    // that these methods fill. The translations follow once the controls and their object names
    // exist.
    buildHeaderSettings();
    buildPricingPage();
    buildNicePlanetPage();
    buildReceivingPage();
    buildFutureMarketPage();
    buildHistoryButton();
    bindQueries();
    bindHandlers();
    setHeaderTabOrder();
    buildTranslations();
    FirstTabField = DBLookupComboBox1;
}

TF_ParametroDetalhe::~TF_ParametroDetalhe()
{
    // Focus moves while the children go; the handler must not see a window half destroyed.
    disconnect(focusWatch_);
}

DataSource* TF_ParametroDetalhe::setSource() const { return lista_ ? lista_->DS_MainTable : nullptr; }

// Layout ------------------------------------------------------------------------------------

void TF_ParametroDetalhe::buildHeaderSettings()
{
    DBCUnidade_Compra = bound<DBComboBox>(QStringLiteral("DBCUnidade_Compra"), QStringLiteral("Unidade Compra"), Panel1);
    DBCUnidade_Compra->setItems({QStringLiteral("@"), QStringLiteral("KG")});
    Label5 = labelFor(QStringLiteral("Label5"), QStringLiteral("Unidade Compra"), DBCUnidade_Compra, Panel1);
    // After the species, before the freight notes.
    headerChoices->insertWidget(4, Label5);
    // The label went in at 4, so 5 is the place right after it. Swapping the two calls without
    // changing the numbers would separate the pair.
    headerChoices->insertWidget(5, DBCUnidade_Compra);

    // One row for each check box, in the order they appear on screen. The pointer to member lets
    // the loop below create a box and store it in its own member, so a new flag needs a member and
    // a row here, and a place in setHeaderTabOrder().
    const struct {
        DBCheckBox* TF_ParametroDetalhe::*member;
        const char* name;
        const char* caption;
        const char* field;
        bool indented;
    } flags[] = {
        {&TF_ParametroDetalhe::DBCheckBox1, "DBCheckBox1", "Visualizar Compra/Transferência", "Visualiza Compra/Transferência", false},
        {&TF_ParametroDetalhe::DBCheckBox2, "DBCheckBox2", "Utiliza Liberação Preço para Valores Maiores que o Negociado",
         "UTILIZA_LIBERACAO_PRECO", false},
        {&TF_ParametroDetalhe::DBCheckBox3, "DBCheckBox3", "Habilitar Programa Bônus Fidelidade/Qualidade", "PROGRAMA_BONUS", false},
        {&TF_ParametroDetalhe::DBCheckBox4, "DBCheckBox4", "Validar Cadastro Ambiental Rural", "VALIDA_CADAST_AMBIENTAL_RURAL", false},
        {&TF_ParametroDetalhe::DBCheckBox5, "DBCheckBox5", "Informar Funcionário Comprador na Ordem de Compra",
         "INFORMAR_COMPRADOR_OC", false},
        {&TF_ParametroDetalhe::cbHabilitarControleDeTabelaDeDescontoNegociada, "cbHabilitarControleDeTabelaDeDescontoNegociada",
         "Habilitar Controle de Tabela de Desconto Negociada", "CONTROLE_DESCONTO", false},
        {&TF_ParametroDetalhe::cbIformarContasBancariasFavorecido, "cbIformarContasBancariasFavorecido",
         "Infomar Contas Bancárias do Favorecido", "CONTA_BANCARIA_FAVORECIDO", false},
        {&TF_ParametroDetalhe::chkUtilizaFechamentoEscala, "chkUtilizaFechamentoEscala",
         "Utilizar Fechamento de Previsão Abate na Ordem de Compra", "UTILIZA_FECHAMENTO_PREVISAO", false},
        {&TF_ParametroDetalhe::chkVisualizaNegociacaoPesoVivo, "chkVisualizaNegociacaoPesoVivo", "Visualiza Negociação Peso Vivo",
         "VISUALIZA_NEGOCIACAO_PESO_VIVO", false},
        {&TF_ParametroDetalhe::DBCheckBoxSegmentarAcertoPesoVivo, "DBCheckBoxSegmentarAcertoPesoVivo",
         "Segmentar Acerto Peso Vivo por Destino Abate", "SEGMENTAR_ACERTO_VIVO_DESTINO", true},
        {&TF_ParametroDetalhe::DBCheckBox7, "DBCheckBox7", "Segmentar Negociação por Lote", "NEGOCIACAO_PESO_VIVO_LOTE", true},
        {&TF_ParametroDetalhe::DBCHK_AcertoIdadeAnimal, "DBCHK_AcertoIdadeAnimal",
         "Realizar Acerto de Peso Morto por Idade do Animal", "ACERTO_POR_IDADE_ANIMAL", false},
        {&TF_ParametroDetalhe::DBCheckBox6, "DBCheckBox6", "Utiliza Workflow para Aprovação de Tabela de Preços",
         "WORKFLOW_TABELA_PRECO", false},
        {&TF_ParametroDetalhe::CkB_InformarGuiaRecolhimento, "CkB_InformarGuiaRecolhimento",
         "Informar Guia de Recolhimento do ICMS", "INFORMAR_GUIA_RECOLHIMENTO", false},
    };
    for (const auto& flag : flags) {
        DBCheckBox* box = boundCheckBox(QString::fromUtf8(flag.name), QString::fromUtf8(flag.caption),
                                        QString::fromUtf8(flag.field), Panel1);
        // Filled here, before bindHandlers() connects some of these boxes and setHeaderTabOrder()
        // chains them.
        this->*flag.member = box;
        auto* row = new QHBoxLayout;
        // The two live-weight segment options stand 20 pixels further in, which shows them as
        // details of the box above them.
        row->addSpacing(flag.indented ? 20 : 0);
        row->addWidget(box);
        headerFlags->addLayout(row);
    }
    // Takes up the spare height, so the boxes stay together at the top.
    headerFlags->addStretch();
}

void TF_ParametroDetalhe::buildPricingPage()
{
    tabCota = namedPage(QStringLiteral("tabCota"), pgItens, QStringLiteral("Precificação do Gado"));
    PageControlCota = namedPages(QStringLiteral("PageControlCota"), tabCota);
    TabPrecificacaoGeral = namedPage(QStringLiteral("TabPrecificacaoGeral"), PageControlCota, QStringLiteral("Geral"));
    // The stored values "0", "1" and "2" equal the positions of the items. AjustaValidacaoPreco()
    // tests the position and the list window's checkSet() tests the stored number, so the two must
    // stay in step.
    cxDBRadioGroupValidacaoPreco = boundRadioGroup(
        QStringLiteral("cxDBRadioGroupValidacaoPreco"),
        {QStringLiteral("Desativada"), QStringLiteral("Cota Compra Gado"), QStringLiteral("Tabela de Preços")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("VALIDAR_COTA_OC"), TabPrecificacaoGeral);
    cxDBRadioGroupValidacaoPreco->setTitle(QStringLiteral("Validação Preço"));
    cxDBRadioGroupValidacaoPreco->setColumns(3);
    // "G" is the first item and also the value that a new set receives from fillDefaults().
    rgMetodoValidacaoCota = boundRadioGroup(
        QStringLiteral("rgMetodoValidacaoCota"),
        {QStringLiteral("Na gravação Ordem Compra"), QStringLiteral("Na Liberação Faturamento")},
        {QStringLiteral("G"), QStringLiteral("F")}, QStringLiteral("VALIDAR_COTA_METODO"), TabPrecificacaoGeral);
    rgMetodoValidacaoCota->setTitle(QStringLiteral("Método"));
    rgMetodoValidacaoCota->setColumns(2);
    lblMetodoPrecoGadoFechamentoOrdemCompra =
        plainLabel(QStringLiteral("No fechamento da Ordem de Compra"), TabPrecificacaoGeral);
    lblMetodoPrecoGadoFechamentoOrdemCompra->setObjectName(QStringLiteral("lblMetodoPrecoGadoFechamentoOrdemCompra"));
    styleAsName(lblMetodoPrecoGadoFechamentoOrdemCompra);
    // Hidden until AjustaValidacaoPreco() finds the price table chosen; before that the method
    // group fills this place.
    lblMetodoPrecoGadoFechamentoOrdemCompra->hide();
    rgDataValidacaoCota = boundRadioGroup(QStringLiteral("rgDataValidacaoCota"),
                                          {QStringLiteral("Data Abate"), QStringLiteral("Data Digitação")},
                                          {QStringLiteral("0"), QStringLiteral("1")},
                                          QStringLiteral("COTA_ABATE_DATA_DIGITACAO"), TabPrecificacaoGeral);
    rgDataValidacaoCota->setTitle(QStringLiteral("Data para validação"));
    rgDataValidacaoCota->setColumns(2);
    DBCheckBoxWorkFlowPreco = boundCheckBox(QStringLiteral("DBCheckBoxWorkFlowPreco"),
                                            QStringLiteral("Aprovar Automaticamente O.C. com Preços dentro da Tolerância"),
                                            QStringLiteral("APROVACAO_PRECO_ACIMA_WF"), TabPrecificacaoGeral);
    DBCheckBoxAtivarPrecificacaoOC = boundCheckBox(QStringLiteral("DBCheckBoxAtivarPrecificacaoOC"),
                                                   QStringLiteral("Ativar precificação por Ordem de Compra"),
                                                   QStringLiteral("INFORMAR_PRECO_TABELA_OC"), TabPrecificacaoGeral);
    DBCheckBoxAtivarPrecificacaoOC->setToolTip(QStringLiteral(
        "Ativando este parâmetro será possível informar o preço de todas as espécies da tabela por ordem de compra"));

    auto* page = new QVBoxLayout(TabPrecificacaoGeral);
    page->addWidget(cxDBRadioGroupValidacaoPreco);
    // The closing-of-order text takes the method group's place, indented as its items are.
    auto* method = new QGridLayout;
    // Group and text share row 0. The group covers both columns, while the text sits in column 1
    // behind a column 0 that is 10 pixels wide, and that makes its indent. They may overlap
    // because AjustaValidacaoPreco() shows one and hides the other.
    method->addWidget(rgMetodoValidacaoCota, 0, 0, 1, 2);
    method->setColumnMinimumWidth(0, closingTextIndent);
    method->setHorizontalSpacing(0);
    method->addWidget(lblMetodoPrecoGadoFechamentoOrdemCompra, 0, 1);
    page->addLayout(method);
    page->addWidget(rgDataValidacaoCota);
    page->addWidget(DBCheckBoxWorkFlowPreco);
    page->addWidget(DBCheckBoxAtivarPrecificacaoOC);
    page->addStretch();

    tbContratoFornecimento = namedPage(QStringLiteral("tbContratoFornecimento"), PageControlCota,
                                       QStringLiteral("Contrato Fornecimento Matéria-Prima"));
    rdgContrato = boundRadioGroup(
        QStringLiteral("rdgContrato"),
        {QStringLiteral("Desativado"), QStringLiteral("Ativado"), QStringLiteral("Obrigatório em todos os Acertos")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("UTILIZA_CONTRATO_MP"),
        tbContratoFornecimento);
    rdgContrato->setColumns(3);
    auto* contract = new QVBoxLayout(tbContratoFornecimento);
    contract->addWidget(rdgContrato);
    contract->addStretch();
}

void TF_ParametroDetalhe::buildNicePlanetPage()
{
    tabIntegracaoNicePlanet = namedPage(QStringLiteral("tabIntegracaoNicePlanet"), pgItens, QStringLiteral("Integração Nice Planet"));
    PageControl2 = namedPages(QStringLiteral("PageControl2"), tabIntegracaoNicePlanet);
    TabIntegracaoNicePlanetGeral = namedPage(QStringLiteral("TabIntegracaoNicePlanetGeral"), PageControl2, QStringLiteral("Geral"));

    chkObrigarMonitoramento = boundCheckBox(QStringLiteral("chkObrigarMonitoramento"),
                                            QStringLiteral("Número Monitoramento TAC obrigatório"),
                                            QStringLiteral("OBRIGAT_NUMERO_MONITORAMENTO"), TabIntegracaoNicePlanetGeral);
    DBCkUtilizaIntegracaoNicePlanet = boundCheckBox(QStringLiteral("DBCkUtilizaIntegracaoNicePlanet"),
                                                    QStringLiteral("Utiliza Integração Nice Planet"),
                                                    QStringLiteral("UTILIZA_INTEGRACAO_NICEPLANET"), TabIntegracaoNicePlanetGeral);
    // The check box was created on the page, and the group now takes it as its caption. The fields
    // below have the group as parent.
    GroupBoxNicePlanet =
        namedGroup(QStringLiteral("GroupBoxNicePlanet"), DBCkUtilizaIntegracaoNicePlanet, TabIntegracaoNicePlanetGeral);
    DBEditNicePlanetAPI = bound<platform::ui::DBEdit>(QStringLiteral("DBEditNicePlanetAPI"), QStringLiteral("NICEPLANET_ID_API"),
                                                      GroupBoxNicePlanet);
    bNicePlanetApi = searchButton(QStringLiteral("bNicePlanetApi"), QString(), GroupBoxNicePlanet);
    // Shows a name that the user does not type: DBEditNicePlanetAPIExit() looks it up from the id
    // and writes it into the set.
    DBTextNicePlanetNomeAPI = bound<platform::ui::DBText>(QStringLiteral("DBTextNicePlanetNomeAPI"),
                                                          QStringLiteral("NICEPLANET_NOME_API"), GroupBoxNicePlanet);
    styleAsName(DBTextNicePlanetNomeAPI);
    DBEdit1 = bound<platform::ui::DBEdit>(QStringLiteral("DBEdit1"), QStringLiteral("NICEPLANET_CODIGO_UNIDADE"), GroupBoxNicePlanet);

    auto* grid = new QGridLayout(GroupBoxNicePlanet);
    grid->addWidget(labelFor(QStringLiteral("LabelNicePlanetAPI"), QStringLiteral("Api"), DBEditNicePlanetAPI, GroupBoxNicePlanet), 0, 0);
    grid->addWidget(DBEditNicePlanetAPI, 0, 1);
    grid->addWidget(bNicePlanetApi, 0, 2);
    grid->addWidget(DBTextNicePlanetNomeAPI, 0, 3);
    grid->addWidget(labelFor(QStringLiteral("LabelCodigoUnidade"), QStringLiteral("Código Unidade"), DBEdit1, GroupBoxNicePlanet), 1, 0);
    grid->addWidget(DBEdit1, 1, 1);
    grid->setColumnStretch(3, 1);

    auto* page = new QVBoxLayout(TabIntegracaoNicePlanetGeral);
    page->addWidget(chkObrigarMonitoramento);
    page->addWidget(GroupBoxNicePlanet);
    page->addStretch();

    // Added at the end so that its tab follows the general one in the same page control.
    buildBlockedPropertyPage(PageControl2);
}

void TF_ParametroDetalhe::buildBlockedPropertyPage(QTabWidget* pages)
{
    TabIntegracaoNicePlanetPropriedadeBloqueada = namedPage(QStringLiteral("TabIntegracaoNicePlanetPropriedadeBloqueada"),
                                                            pages, QStringLiteral("Propriedade Bloqueada"));
    QWidget* page = TabIntegracaoNicePlanetPropriedadeBloqueada;
    ckbUtilizaNotificacaoPropriedadeBloqueada =
        boundCheckBox(QStringLiteral("ckbUtilizaNotificacaoPropriedadeBloqueada"),
                      QStringLiteral("Utiliza Notificação Propriedade Bloqueada"), QStringLiteral("UTILIZA_NOTIFICACAO_PROP_BLOQ"), page);
    GroupBox1 = namedGroup(QStringLiteral("GroupBox1"), ckbUtilizaNotificacaoPropriedadeBloqueada, page);
    edtAutoTextoPropriedadeBloqueada = bound<platform::ui::DBEdit>(QStringLiteral("edtAutoTextoPropriedadeBloqueada"),
                                                                   QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE"), GroupBox1);
    btnAutoTextoPropriedadeBloqueada = searchButton(QStringLiteral("btnAutoTextoPropriedadeBloqueada"), QString(), GroupBox1);
    // Displays the name belonging to the code on its left; autoTextExit() fills or clears the
    // field behind it.
    txtAutoTextoPropriedadeBloqueada = bound<platform::ui::DBText>(QStringLiteral("txtAutoTextoPropriedadeBloqueada"),
                                                                   QStringLiteral("DESCRICAO_AUTO_TEXTO_PROP"), GroupBox1);
    styleAsName(txtAutoTextoPropriedadeBloqueada);
    // Holds several addresses in one text, parted by ";". The list window splits the text at that
    // sign and checks the addresses one by one before the set is written.
    edtDestinatarioNotificacaoPropriedadeBloqueada = bound<platform::ui::DBMemo>(
        QStringLiteral("edtDestinatarioNotificacaoPropriedadeBloqueada"), QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE"), GroupBox1);
    edtDestinatarioNotificacaoPropriedadeBloqueada->setToolTip(
        QStringLiteral("Informar os e-mails dos destinatários separados por ponto e vírgual (;)."));

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(labelFor(QStringLiteral("LabelAutoTextoPropriedade"), QStringLiteral("Auto Texto"),
                             edtAutoTextoPropriedadeBloqueada, GroupBox1), 0, 0);
    grid->addWidget(edtAutoTextoPropriedadeBloqueada, 0, 1);
    grid->addWidget(btnAutoTextoPropriedadeBloqueada, 0, 2);
    grid->addWidget(txtAutoTextoPropriedadeBloqueada, 0, 3);
    grid->addWidget(labelFor(QStringLiteral("LabelDestinatarios"), QStringLiteral("Destinatário(s)"),
                             edtDestinatarioNotificacaoPropriedadeBloqueada, GroupBox1), 1, 0);
    grid->addWidget(edtDestinatarioNotificacaoPropriedadeBloqueada, 1, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(GroupBox1);
}

void TF_ParametroDetalhe::buildReceivingPage()
{
    TabSheetRecebimentoGado = namedPage(QStringLiteral("TabSheetRecebimentoGado"), pgItens, QStringLiteral("Recebimento Gado"));
    // The stored letters are "R" and "F"; a new set starts with "R".
    rgAssessorPecuario = boundRadioGroup(QStringLiteral("rgAssessorPecuario"),
                                         {QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia")},
                                         {QStringLiteral("R"), QStringLiteral("F")},
                                         QStringLiteral("EXIBICAO_ASSESSOR_RECEBIMENTO"), TabSheetRecebimentoGado);
    rgAssessorPecuario->setTitle(QStringLiteral("Assessor Pecuário"));
    rgAssessorPecuario->setColumns(2);
    auto* layout = new QVBoxLayout(TabSheetRecebimentoGado);
    layout->addWidget(rgAssessorPecuario);
    layout->addStretch();
}

void TF_ParametroDetalhe::buildFutureMarketPage()
{
    TabSheet2 = namedPage(QStringLiteral("TabSheet2"), pgItens, QStringLiteral("Negociação Mercado Futuro"));
    ckbAceiteFornecedor = boundCheckBox(QStringLiteral("ckbAceiteFornecedor"),
                                        QStringLiteral("Utiliza Aceite do Fornecdor para Negociações no Mercado Futuro"),
                                        QStringLiteral("ACEITE_NEGOCIACAO_FUTURA"), TabSheet2);
    GroupBox2 = namedGroup(QStringLiteral("GroupBox2"), ckbAceiteFornecedor, TabSheet2);
    edtURLCriptografiaAceiteFornecedor = bound<platform::ui::DBEdit>(QStringLiteral("edtURLCriptografiaAceiteFornecedor"),
                                                                     QStringLiteral("URL_CRIPTOGRAFIA_ACEITE_OC"), GroupBox2);
    edtURLAplicacaoWEBAceiteFornecedor = bound<platform::ui::DBEdit>(QStringLiteral("edtURLAplicacaoWEBAceiteFornecedor"),
                                                                     QStringLiteral("URL_PROCESSO_WEB_ACEITE_OC"), GroupBox2);
    edtAutoTextoAceiteFornecedor = bound<platform::ui::DBEdit>(QStringLiteral("edtAutoTextoAceiteFornecedor"),
                                                               QStringLiteral("ID_AUTO_TEXTO_ACEITE_OC"), GroupBox2);
    btnAutoTextoAceiteFornecedor = searchButton(QStringLiteral("btnAutoTextoAceiteFornecedor"), QString(), GroupBox2);
    txtAutoTextoAceiteFornecedor = bound<platform::ui::DBText>(QStringLiteral("txtAutoTextoAceiteFornecedor"),
                                                               QStringLiteral("NOME_AUTO_TEXTO_ACEITE_OC"), GroupBox2);
    styleAsName(txtAutoTextoAceiteFornecedor);
    edtTermoAceiteFornecedor =
        bound<platform::ui::DBMemo>(QStringLiteral("edtTermoAceiteFornecedor"), QStringLiteral("TERMO_DE_ACEITE"), GroupBox2);

    auto* grid = new QGridLayout(GroupBox2);
    // Shortens the label calls below: it converts the texts from UTF-8 and always places the label
    // in GroupBox2.
    const auto label = [this](const char* name, const char* caption, QWidget* control) {
        return labelFor(QString::fromUtf8(name), QString::fromUtf8(caption), control, GroupBox2);
    };
    grid->addWidget(label("LabelURLCriptografia", "URL Criptografia", edtURLCriptografiaAceiteFornecedor), 0, 0);
    grid->addWidget(edtURLCriptografiaAceiteFornecedor, 0, 1, 1, 3);
    grid->addWidget(label("LabelURLAplicacaoWEB", "URL Aplicação WEB", edtURLAplicacaoWEBAceiteFornecedor), 1, 0);
    grid->addWidget(edtURLAplicacaoWEBAceiteFornecedor, 1, 1, 1, 3);
    grid->addWidget(label("LabelAutoTextoAceite", "Auto Texto", edtAutoTextoAceiteFornecedor), 2, 0);
    grid->addWidget(edtAutoTextoAceiteFornecedor, 2, 1);
    grid->addWidget(btnAutoTextoAceiteFornecedor, 2, 2);
    grid->addWidget(txtAutoTextoAceiteFornecedor, 2, 3);
    grid->addWidget(label("LabelTermoAceite", "Termo de Aceite", edtTermoAceiteFornecedor), 3, 0);
    grid->addWidget(edtTermoAceiteFornecedor, 3, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(TabSheet2);
    layout->addWidget(GroupBox2, 1);
}

void TF_ParametroDetalhe::buildHistoryButton()
{
    B_Historico = Panel_ToolBar->addButton(QStringLiteral("B_Historico"), QStringLiteral("&Histórico"),
                                           QStringLiteral("Alterações deste parâmetro (Ctrl+H)"), ToolbarGlyph::Historico, B_Sair);
    Historico1 = platform::ui::addClickItem(PopupMenu1, QStringLiteral("Historico1"), QStringLiteral("&Histórico"),
                                            QKeySequence(Qt::CTRL | Qt::Key_H), B_Historico);
    // Added to the window as well, since an action that sits just in a closed menu would not react
    // to Ctrl+H.
    addAction(Historico1);
    keepForReaders({B_Historico, Historico1});
    bindClick(B_Historico, [this] { B_HistoricoClick(B_Historico); });
}

void TF_ParametroDetalhe::B_HistoricoClick(QObject*)
{
    // Key and company name come from the set being edited; the history window reads its rows by
    // that key when it is created.
    TF_HistoricoParametro historico(this, setField(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).value(),
                                    setField(QStringLiteral("Empresa")).asString());
    historico.exec();
}

void TF_ParametroDetalhe::setHeaderTabOrder()
{
    const QList<QWidget*> order = {DBLookupComboBox1, DBLookupComboBox2, DBCUnidade_Compra, DBCheckBox1, DBCheckBox2, DBCheckBox3,
                                   DBCheckBox4, DBCheckBox5, cbHabilitarControleDeTabelaDeDescontoNegociada,
                                   cbIformarContasBancariasFavorecido, chkUtilizaFechamentoEscala, chkVisualizaNegociacaoPesoVivo,
                                   DBCheckBoxSegmentarAcertoPesoVivo, DBCheckBox7, DBCHK_AcertoIdadeAnimal, DBCheckBox6,
                                   CkB_InformarGuiaRecolhimento, DBLookupComboBox3, DBEdit3};
    // setTabOrder() links two controls at a time, so the list is chained in pairs: first to
    // second, second to third, and so on. Without it Qt follows the order of creation, in which
    // the controls created in this class come after those that the base window brought along.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TF_ParametroDetalhe::buildTranslations()
{
    siLang_F_ParametroDetalhe = new platform::lang::LangComponent(this, QStringLiteral("siLang_F_ParametroDetalhe"));
    ParametroTranslations::addDetailTexts(*siLang_F_ParametroDetalhe);
    siLang_F_ParametroDetalhe->linkTo(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
}

QString TF_ParametroDetalhe::message(const char* id) const { return siLang_F_ParametroDetalhe->text(QString::fromUtf8(id)); }

// Bindings ----------------------------------------------------------------------------------

void TF_ParametroDetalhe::bindQueries()
{
    // This choice and the species below are given a list here but no field of the set. What counts
    // is the row on which their lists stand: when the set is posted, the list window's
    // takeDetailChoices() reads the company and the species from Q_Empresa and Q_EspecieTitulo.
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox2->setListSource(DS_EspecieTitulo);
    DBLookupComboBox2->setKeyField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    DBLookupComboBox2->setListField(QStringLiteral("CODIGO_ESPECIE"));
    DBLookupComboBox3->setListSource(DS_Categoria_Entrada);
    DBLookupComboBox3->setKeyField(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    DBLookupComboBox3->setListField(QStringLiteral("DESCRICAO"));
    // Unlike the first two, this choice is also bound to a field of the set. takeDetailChoices()
    // still writes that field from the row of Q_Categoria_Entrada, so list and field have to
    // agree.
    DBLookupComboBox3->setDataSource(setSource());
    DBLookupComboBox3->setDataField(QStringLiteral("CATEGORIA_ENTRADA_CT"));
    DBEdit3->setDataSource(setSource());
    DBEdit3->setDataField(QStringLiteral("NATUREZA_OPERACAO_CT"));
    DBText2->setDataSource(setSource());
    DBText2->setDataField(QStringLiteral("Natureza Operacao"));

    // With cached updates a post stays in memory until applyUpdates(). That gives
    // Q_PagamentoAfterPost() the chance to drop an empty row, and writePostedPayment() the chance
    // to write the row in its own transaction.
    Q_Pagamento->setCachedUpdates(true);
    Q_Pagamento->setUpdateObject(&UpdateSQL1);
    UpdateSQL1.modifySql = ParametroSql::pagamentoModify();
    UpdateSQL1.insertSql = ParametroSql::pagamentoInsert();
    UpdateSQL1.deleteSql = ParametroSql::pagamentoDelete();
    HistoricoParametro::ofPaymentForms().recordWritesOf(*Q_Pagamento);
    DBGrid1->setDataSource(DS_Pagamento);
    // Other code relies on this order and on these field names: the share is addressed by
    // porcentagemColumn, the two delegates below by 1 and 3, and DBGrid1ColExit() and
    // DBGrid1KeyDown() tell the columns apart by field name.
    DBGrid1->setColumns({{codigoColumn, QStringLiteral("Código"), 55, Qt::AlignCenter},
                         {QStringLiteral("Descrição"), QStringLiteral("Forma de Pagamento"), 153, Qt::AlignCenter},
                         {especieColumn, QStringLiteral("Espécie"), 115, Qt::AlignCenter},
                         {QStringLiteral("Quantidade Dias"), QStringLiteral("Quantidade Dias"), 92, Qt::AlignCenter},
                         {porcentagemField, QStringLiteral("Porcentagem"), 75, Qt::AlignCenter}});
    // The description and the days come with the code.
    DBGrid1->setItemDelegateForColumn(1, new NoEditorDelegate(DBGrid1));
    // The grid is passed as parent because a Qt view does not take ownership of its delegates.
    DBGrid1->setItemDelegateForColumn(3, new NoEditorDelegate(DBGrid1));
    // Codes of other tables: digits only.
    for (platform::ui::DBEdit* code : {DBEdit3, DBEditNicePlanetAPI, edtAutoTextoPropriedadeBloqueada, edtAutoTextoAceiteFornecedor})
        code->setCodeEntry(true);
}

void TF_ParametroDetalhe::bindHandlers()
{
    OnShow = [this](QObject* sender) { FormShow(sender); };

    // Listens to clicked and not to toggled: a box that is ticked by code or by loading a row does
    // not run its handler. FormShow() therefore has to call the matching Habilita methods itself.
    const auto onClick = [this](QAbstractButton* button, void (TF_ParametroDetalhe::*handler)(QObject*)) {
        connect(button, &QAbstractButton::clicked, this, platform::ui::guarded([this, button, handler](bool) { (this->*handler)(button); }));
    };
    const auto onButton = [this](QAbstractButton* button, void (TF_ParametroDetalhe::*handler)(QObject*)) {
        bindClick(button, [this, button, handler] { (this->*handler)(button); });
    };
    // The window's methods take a sender, and the other handlers call some of them directly after
    // a search, as if the user had just left the field.
    const auto onExit = [this](platform::ui::DataAwareControl* control, void (TF_ParametroDetalhe::*handler)(QObject*)) {
        control->onExit = [this, handler](QWidget* sender) { (this->*handler)(sender); };
    };
    // Registers the handler under its control, and keyDown() finds it there. The key goes in by
    // reference, so a handler that sets it to 0 marks it as used.
    const auto onKeyDown = [this](QWidget* control, void (TF_ParametroDetalhe::*handler)(QObject*, int&, Qt::KeyboardModifiers)) {
        keyDownHandlers_.insert(control, [this, handler](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
            (this->*handler)(sender, key, shift);
        });
    };

    onButton(SpeedButton12, &TF_ParametroDetalhe::SpeedButton12Click);
    onExit(DBEdit3, &TF_ParametroDetalhe::DBEdit3Exit);
    onKeyDown(DBEdit3, &TF_ParametroDetalhe::DBEdit3KeyDown);
    // Both radio groups end in AjustaValidacaoPreco(). It looks at the price validation alone, so
    // a change of the contract option simply sets the same state again.
    cxDBRadioGroupValidacaoPreco->onChange = [this] { cxDBRadioGroupValidacaoPrecoClick(cxDBRadioGroupValidacaoPreco); };
    rdgContrato->onChange = [this] { cxDBRadioGroupValidacaoPrecoClick(rdgContrato); };
    onClick(chkVisualizaNegociacaoPesoVivo, &TF_ParametroDetalhe::chkVisualizaNegociacaoPesoVivoClick);

    onClick(DBCkUtilizaIntegracaoNicePlanet, &TF_ParametroDetalhe::DBCkUtilizaIntegracaoNicePlanetClick);
    onButton(bNicePlanetApi, &TF_ParametroDetalhe::bNicePlanetApiClick);
    // Both fields of the group share these handlers: leaving either one refreshes the API name,
    // and F3 in either one opens the API search.
    for (platform::ui::DBEdit* edit : {DBEditNicePlanetAPI, DBEdit1}) {
        onExit(edit, &TF_ParametroDetalhe::DBEditNicePlanetAPIExit);
        onKeyDown(edit, &TF_ParametroDetalhe::DBEditNicePlanetAPIKeyDown);
    }
    onClick(ckbUtilizaNotificacaoPropriedadeBloqueada, &TF_ParametroDetalhe::ckbUtilizaNotificacaoPropriedadeBloqueadaClick);
    onButton(btnAutoTextoPropriedadeBloqueada, &TF_ParametroDetalhe::btnAutoTextoPropriedadeBloqueadaClick);
    onExit(edtAutoTextoPropriedadeBloqueada, &TF_ParametroDetalhe::edtAutoTextoPropriedadeBloqueadaExit);
    onKeyDown(edtAutoTextoPropriedadeBloqueada, &TF_ParametroDetalhe::edtAutoTextoPropriedadeBloqueadaKeyDown);
    onClick(ckbAceiteFornecedor, &TF_ParametroDetalhe::ckbAceiteFornecedorClick);
    onButton(btnAutoTextoAceiteFornecedor, &TF_ParametroDetalhe::btnAutoTextoAceiteFornecedorClick);
    onExit(edtAutoTextoAceiteFornecedor, &TF_ParametroDetalhe::edtAutoTextoAceiteFornecedorExit);
    onKeyDown(edtAutoTextoAceiteFornecedor, &TF_ParametroDetalhe::edtAutoTextoAceiteFornecedorKeyDown);

    onButton(SpeedButton4, &TF_ParametroDetalhe::SpeedButton4Click);
    onButton(SpeedButton6, &TF_ParametroDetalhe::SpeedButton6Click);
    connect(Adiciona1, &QAction::triggered, this, platform::ui::guarded([this](bool) { Adiciona1Click(Adiciona1); }));
    connect(Exclui1, &QAction::triggered, this, platform::ui::guarded([this](bool) { Exclui1Click(Exclui1); }));
    // The grid asks for its own menu instead of the window's. Qt reports the position in viewport
    // coordinates for a scrolling view, so it is the viewport that maps it to the screen.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    DBGrid1->onColumnExit = [this](int column) { DBGrid1ColExit(column); };
    onKeyDown(DBGrid1, &TF_ParametroDetalhe::DBGrid1KeyDown);
    // The grid is entered when the focus comes to it from another control of this window.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, platform::ui::guarded([this](QWidget* old, QWidget* now) {
                // Moving between the grid and its cell editor is not entering. Neither is coming
                // back from another window or application, where the old widget is null or belongs
                // elsewhere; otherwise closing a search could start or edit a row unasked.
                if (inside(now, DBGrid1) && !inside(old, DBGrid1) && old && old->window() == this)
                    DBGrid1Enter(DBGrid1);
            }));

    Q_Pagamento->afterOpen = [this](Query&) { Q_PagamentoAfterOpen(); };
    Q_Pagamento->afterInsert = [this](Query&) { Q_PagamentoAfterInsert(); };
    // These two belong together: the step before the post checks the share and leaves the set
    // locked, and the step after it writes the row or drops it.
    Q_Pagamento->beforePost = [this](Query&) { Q_PagamentoBeforePost(); };
    Q_Pagamento->afterPost = [this](Query&) { Q_PagamentoAfterPost(); };
}

bool TF_ParametroDetalhe::eventFilter(QObject* watched, QEvent* event)
{
    // Only the first delivery counts: a key the control ignores travels on to its parents.
    QWidget* focused = QApplication::focusWidget();
    const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (isKey && focused && watched == focused) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt sends ShortcutOverride before it looks for a shortcut. Accepting it makes the same
        // key arrive as a normal key press, which DBGrid1KeyDown() then turns into the grid's menu
        // item; otherwise a window shortcut on the same key would win.
        if (event->type() == QEvent::ShortcutOverride && takesGridMenuShortcut(focused, key)) {
            event->accept();
            return true;
        }
        // True ends the delivery here, so the control does not see a key that its handler has
        // used.
        if (event->type() == QEvent::KeyPress && keyDown(focused, key))
            return true;
    }
    return TCF_ParametroDetalhe::eventFilter(watched, event);
}

bool TF_ParametroDetalhe::keyDown(QWidget* focused, QKeyEvent* event)
{
    // Climbs from the focused widget because the focus may be in a child, such as the cell editor
    // of DBGrid1, while the handler is registered for the grid. The nearest registered control
    // wins, and the search stops at the window.
    for (QWidget* w = focused; w && w != this; w = w->parentWidget()) {
        const auto handler = keyDownHandlers_.value(w);
        if (!handler)
            continue;
        // A local copy that the handler may set to 0. F3 handled by an edit comes back as 0 and is
        // swallowed; a key left as it was gives false and goes its normal way. The guard keeps a
        // failing handler from throwing through Qt.
        int key = event->key();
        platform::ui::guard([&] { handler(w, key, event->modifiers()); });
        return key == 0;
    }
    return false;
}

bool TF_ParametroDetalhe::takesGridMenuShortcut(QWidget* focused, QKeyEvent* event) const
{
    // As the platform does, the focused grid's own menu wins over the window's.
    return inside(focused, DBGrid1)
           && (matchesShortcut(Adiciona1, event->key(), event->modifiers())
               || matchesShortcut(Exclui1, event->key(), event->modifiers()));
}

// Window ------------------------------------------------------------------------------------

void TF_ParametroDetalhe::FormShow(QObject* Sender)
{
    TCF_ParametroDetalhe::FormShow(Sender);
    // The choices are filled before the locking below, and the fine adjustments follow it, since
    // they switch single controls within what lockExistingSet() has set as a whole.
    showChoices();
    openPaymentForms();
    // Decided once, when the window shows. A new set that saveNewSet() stores later is no longer
    // new, but its controls stay open until the window closes.
    lockExistingSet(!isNewSet());
    DBCkUtilizaIntegracaoNicePlanet->setEnabled(true);
    // This box lies on Panel1, which has just been locked for an existing set, so opening it
    // before that call would have no effect. The same goes for CkB_InformarGuiaRecolhimento below.
    chkUtilizaFechamentoEscala->setEnabled(true);
    // Loading a row does not click the boxes, so the dependent fields are brought into line with
    // them here.
    HabilitaNicePlanet(DBCkUtilizaIntegracaoNicePlanet->isChecked());
    AjustaValidacaoPreco();
    HabilitaNotificacaoPropriedadeBloqueada(ckbUtilizaNotificacaoPropriedadeBloqueada->isChecked());
    pgItens->setCurrentIndex(0);
    // The box must be ticked and also enabled: on a locked set a ticked but disabled box leaves
    // its detail locked too. The click handler tests the tick alone, because a disabled box cannot
    // be clicked.
    DBCheckBoxSegmentarAcertoPesoVivo->setEnabled(chkVisualizaNegociacaoPesoVivo->isChecked()
                                                  && chkVisualizaNegociacaoPesoVivo->isEnabled());
    HabilitaAceiteFornecedor(setField(QStringLiteral("ACEITE_NEGOCIACAO_FUTURA")).asFloat() == 1);
    CkB_InformarGuiaRecolhimento->setEnabled(true);
    HabilitaAceiteFornecedor(ckbAceiteFornecedor->isChecked());
}

void TF_ParametroDetalhe::showChoices()
{
    openCompanies();
    // Closed first so that open() reads again. The lists must be open before a key is selected in
    // them below.
    for (Query* list : {Q_EspecieTitulo, Q_Categoria_Entrada}) {
        list->close();
        list->open();
    }
    // A new set starts with the user's current company and the species whose key is 1. These are
    // the rows that takeDetailChoices() reads at the post if the user changes nothing.
    if (isNewSet()) {
        DBLookupComboBox1->selectKey(EmpresaAtual());
        DBLookupComboBox1->setEnabled(true);
        DBLookupComboBox2->selectKey(1);
        return;
    }
    // The first two choices have no field of their own to follow, so the stored keys are put into
    // them by hand; otherwise the post would take whatever row their lists stand on.
    DBLookupComboBox1->selectKey(setField(QStringLiteral("Código")).value());
    DBLookupComboBox1->setEnabled(false);
    DBLookupComboBox2->selectKey(setField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).value());
    DBLookupComboBox3->selectKey(setField(QStringLiteral("CATEGORIA_ENTRADA_CT")).value());
}

void TF_ParametroDetalhe::openCompanies()
{
    // Read at every opening, so that a right granted or withdrawn meanwhile shows. An existing
    // set keeps its company, so its locked choice needs that one row; a new set's choice reads
    // the companies a page at a time, as the user scrolls or types in it.
    Q_Empresa->close();
    if (isNewSet()) {
        Q_Empresa->setSql(ParametroSql::empresas());
    } else {
        Q_Empresa->setSql(ParametroSql::empresa());
        // Set after setSql(), because the parameter belongs to the statement for a single company;
        // the one for a new set is opened without it.
        Q_Empresa->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(setField(QStringLiteral("Código")).asFloat());
    }
    Q_Empresa->open();
}

void TF_ParametroDetalhe::openPaymentForms()
{
    // Closed first, so the new key takes effect when the query opens. A new set already has its
    // key from fillDefaults(), so this works for it as well.
    Q_Pagamento->close();
    Q_Pagamento->paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO"))
        .setAsFloat(setField(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).asFloat());
    Q_Pagamento->open();
}

void TF_ParametroDetalhe::lockExistingSet(bool locked)
{
    if (locked) {
        HabilitaControles(Panel3, false);
        HabilitaControles(Panel1, false);
    } else {
        HabilitaControles(Panel1, true);
        HabilitaControles(Panel3, true);
    }
    // These three are set by name in addition to the panels, so their state does not depend on
    // which panel holds them.
    for (QWidget* control : std::initializer_list<QWidget*>{DBLookupComboBox2, DBLookupComboBox3, DBGrid1})
        control->setEnabled(!locked);
}

// Header and prices -------------------------------------------------------------------------

void TF_ParametroDetalhe::SpeedButton12Click(QObject*)
{
    // The focus goes to the edit before the search opens, so the user is back in that field
    // afterwards. canFocus() is asked first because the field may be locked.
    if (canFocus(DBEdit3))
        DBEdit3->setFocus();
    const QVariant natureza = wordSearch(ParametroSql::lookupNaturezaOperacao());
    if (natureza.isNull())
        return;
    setField(QStringLiteral("NATUREZA_OPERACAO_CT")).setValue(natureza);
    // A value set by code does not count as leaving the field, so the exit step is called directly
    // to fetch the name. On a new set it also goes on to the payment forms.
    DBEdit3Exit(SpeedButton12);
}

void TF_ParametroDetalhe::DBEdit3Exit(QObject*)
{
    const Field& natureza = setField(QStringLiteral("NATUREZA_OPERACAO_CT"));
    if (natureza.isNull() || natureza.asFloat() == 0) {
        // Informative only: the focus moves on and nothing stops.
        platform::ui::MessageDlg(message("IDS_0"), MsgDlgType::Error, platform::ui::mbOK, siLang_F_DetailGrid5, this);
    } else {
        const QVariant nome = BuscaValor(QStringLiteral("VELKO_MAT.NATUREZA_OPERACAO"), QStringLiteral("NOME"),
                                         QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), natureza.asString());
        setField(QStringLiteral("Natureza Operacao")).setAsString(nome.toString());
    }
    // The code is the last stop in the header's tab order, so leaving it on a new set moves on to
    // the payment forms. The click stores the set and starts a form; the set is then in edit
    // state, so leaving the field again does not repeat this.
    if (isNewSet())
        SpeedButton4->click();
}

void TF_ParametroDetalhe::DBEdit3KeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_F3)
        return;
    // Cleared before the search starts, so the key counts as used even when the search fails.
    Key = 0;
    SpeedButton12Click(SpeedButton12);
}

void TF_ParametroDetalhe::cxDBRadioGroupValidacaoPrecoClick(QObject*) { AjustaValidacaoPreco(); }

void TF_ParametroDetalhe::AjustaValidacaoPreco()
{
    // Position 0 switches validation off and disables method and date. Position 1, the quota,
    // enables both. Position 2, the price table, keeps the date, replaces the method by a fixed
    // text and shows the two price check boxes. With nothing chosen the position is negative, and
    // the controls stay as they are.
    const int validacao = cxDBRadioGroupValidacaoPreco->itemIndex();
    if (validacao < 0)
        return;
    const bool tabela = validacao == 2;
    rgDataValidacaoCota->setEnabled(validacao != 0);
    rgMetodoValidacaoCota->setEnabled(validacao == 1);
    rgMetodoValidacaoCota->setVisible(!tabela);
    lblMetodoPrecoGadoFechamentoOrdemCompra->setVisible(tabela);
    DBCheckBoxWorkFlowPreco->setVisible(tabela);
    DBCheckBoxAtivarPrecificacaoOC->setVisible(tabela);
    if (tabela)
        return;
    // Automatic approval applies to the price table alone, so it is taken back in the control and,
    // while the set is being edited, in the row. The other hidden flag, INFORMAR_PRECO_TABELA_OC,
    // is reset by the list window's checkSet() when the set is posted.
    DBCheckBoxWorkFlowPreco->setChecked(false);
    if (isEditingSet())
        setField(QStringLiteral("APROVACAO_PRECO_ACIMA_WF")).setAsFloat(0);
}

void TF_ParametroDetalhe::chkVisualizaNegociacaoPesoVivoClick(QObject*)
{
    DBCheckBoxSegmentarAcertoPesoVivo->setEnabled(chkVisualizaNegociacaoPesoVivo->isChecked());
}

// Integrations, notifications and acceptance -----------------------------------------------

void TF_ParametroDetalhe::HabilitaNicePlanet(bool Ativo)
{
    // Switching the integration off locks the id, its search and its name but keeps their values.
    // The two methods for notification and acceptance further down clear their fields instead.
    DBEditNicePlanetAPI->setEnabled(Ativo);
    DBEditNicePlanetAPI->setReadOnly(!Ativo);
    bNicePlanetApi->setEnabled(Ativo);
    DBTextNicePlanetNomeAPI->setEnabled(Ativo);
}

void TF_ParametroDetalhe::DBCkUtilizaIntegracaoNicePlanetClick(QObject*)
{
    HabilitaNicePlanet(DBCkUtilizaIntegracaoNicePlanet->isChecked());
}

void TF_ParametroDetalhe::bNicePlanetApiClick(QObject*)
{
    if (canFocus(DBEditNicePlanetAPI))
        DBEditNicePlanetAPI->setFocus();
    const QVariant api = wordSearch(ParametroSql::lookupIntegracaoApi());
    if (api.isNull())
        return;
    setField(QStringLiteral("NICEPLANET_ID_API")).setValue(api);
    // Called directly to fetch the name of the chosen API, since setting the value by code does
    // not leave the field.
    DBEditNicePlanetAPIExit(bNicePlanetApi);
}

void TF_ParametroDetalhe::DBEditNicePlanetAPIExit(QObject*)
{
    const Field& api = setField(QStringLiteral("NICEPLANET_ID_API"));
    // An empty id is allowed: nothing is looked up and no message appears, unlike in
    // DBEdit3Exit().
    if (api.isNull())
        return;
    const QVariant nome = BuscaValor(QStringLiteral("velko_mat.integracao_api"), QStringLiteral("nome"),
                                     QStringLiteral("id_integracao_api"), QString(), api.value());
    if (!nome.isNull())
        setField(QStringLiteral("NICEPLANET_NOME_API")).setAsString(nome.toString());
}

void TF_ParametroDetalhe::DBEditNicePlanetAPIKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_F3)
        return;
    Key = 0;
    bNicePlanetApiClick(bNicePlanetApi);
}

void TF_ParametroDetalhe::HabilitaNotificacaoPropriedadeBloqueada(bool Ativo)
{
    setOpen(edtAutoTextoPropriedadeBloqueada, Ativo);
    btnAutoTextoPropriedadeBloqueada->setEnabled(Ativo);
    setOpen(edtDestinatarioNotificacaoPropriedadeBloqueada, Ativo);
    // The fields are emptied just when the option is off and the set is open for writing. On a set
    // that is merely shown, the controls change and the row is left alone.
    if (Ativo || !isEditingSet())
        return;
    for (const char* field : {"ID_AUTO_TEXTO_PROPRIEDADE", "DESCRICAO_AUTO_TEXTO_PROP", "EMAIL_DEST_BLOQ_PROPRIEDADE"})
        setField(QString::fromUtf8(field)).clear();
}

void TF_ParametroDetalhe::ckbUtilizaNotificacaoPropriedadeBloqueadaClick(QObject*)
{
    HabilitaNotificacaoPropriedadeBloqueada(ckbUtilizaNotificacaoPropriedadeBloqueada->isChecked());
}

void TF_ParametroDetalhe::btnAutoTextoPropriedadeBloqueadaClick(QObject*)
{
    // F3 in the edit calls this method directly, and the edit can have the focus even when it is
    // locked. Testing the button here keeps the search shut in that case too.
    if (!btnAutoTextoPropriedadeBloqueada->isEnabled())
        return;
    pickAutoText(edtAutoTextoPropriedadeBloqueada, ParametroSql::lookupAutoTextoPropriedade(),
                 QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE"),
                 [this] { edtAutoTextoPropriedadeBloqueadaExit(btnAutoTextoPropriedadeBloqueada); });
}

void TF_ParametroDetalhe::edtAutoTextoPropriedadeBloqueadaExit(QObject*)
{
    // Looks for the text among those of process 8, the same condition that the list window applies
    // before the set is written. If the two differed, a code accepted here could be refused at the
    // post.
    autoTextExit(edtAutoTextoPropriedadeBloqueada, QStringLiteral("ID_AUTO_TEXTO_PROPRIEDADE"),
                 QStringLiteral("DESCRICAO_AUTO_TEXTO_PROP"), QStringLiteral("id_processo_notificacao = 8"));
}

void TF_ParametroDetalhe::edtAutoTextoPropriedadeBloqueadaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_F3)
        return;
    Key = 0;
    btnAutoTextoPropriedadeBloqueadaClick(btnAutoTextoPropriedadeBloqueada);
}

void TF_ParametroDetalhe::HabilitaAceiteFornecedor(bool Ativo)
{
    for (platform::ui::DBEdit* edit :
         {edtURLCriptografiaAceiteFornecedor, edtURLAplicacaoWEBAceiteFornecedor, edtAutoTextoAceiteFornecedor})
        setOpen(edit, Ativo);
    btnAutoTextoAceiteFornecedor->setEnabled(Ativo);
    setOpen(edtTermoAceiteFornecedor, Ativo);
    // As with the notification, switching the option off empties its fields, but just in a set
    // that is being edited. FormShow() calls this too, so opening a set for change with the option
    // off already clears leftovers.
    if (Ativo || !isEditingSet())
        return;
    for (const char* field : {"URL_CRIPTOGRAFIA_ACEITE_OC", "URL_PROCESSO_WEB_ACEITE_OC", "ID_AUTO_TEXTO_ACEITE_OC",
                              "NOME_AUTO_TEXTO_ACEITE_OC", "TERMO_DE_ACEITE"})
        setField(QString::fromUtf8(field)).clear();
}

void TF_ParametroDetalhe::ckbAceiteFornecedorClick(QObject*) { HabilitaAceiteFornecedor(ckbAceiteFornecedor->isChecked()); }

void TF_ParametroDetalhe::btnAutoTextoAceiteFornecedorClick(QObject*)
{
    // Needed for F3, which comes here without passing through the button.
    if (!btnAutoTextoAceiteFornecedor->isEnabled())
        return;
    pickAutoText(edtAutoTextoAceiteFornecedor, ParametroSql::lookupAutoTextoAceite(), QStringLiteral("ID_AUTO_TEXTO_ACEITE_OC"),
                 [this] { edtAutoTextoAceiteFornecedorExit(btnAutoTextoAceiteFornecedor); });
}

void TF_ParametroDetalhe::edtAutoTextoAceiteFornecedorExit(QObject*)
{
    // Process 2 is the condition that checkFutureMarketAcceptance() in the list window uses too;
    // the two must stay the same.
    autoTextExit(edtAutoTextoAceiteFornecedor, QStringLiteral("ID_AUTO_TEXTO_ACEITE_OC"),
                 QStringLiteral("NOME_AUTO_TEXTO_ACEITE_OC"), QStringLiteral("id_processo_notificacao = 2"));
}

void TF_ParametroDetalhe::edtAutoTextoAceiteFornecedorKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_F3)
        return;
    Key = 0;
    btnAutoTextoAceiteFornecedorClick(btnAutoTextoAceiteFornecedor);
}

void TF_ParametroDetalhe::pickAutoText(QWidget* edit, const QString& sql, const QString& keyField,
                                       const std::function<void()>& exit)
{
    if (canFocus(edit))
        edit->setFocus();
    const QVariant autoTexto = wordSearch(sql);
    if (autoTexto.isNull())
        return;
    // The key goes into the set first, and then the exit step given by the caller looks up its
    // name. A text picked from the search thus passes the same check as one typed by hand.
    setField(keyField).setValue(autoTexto);
    exit();
}

void TF_ParametroDetalhe::autoTextExit(platform::ui::DBEdit* edit, const QString& keyField, const QString& nameField,
                                       const QString& condition)
{
    // An emptied code is no error here: the name goes with it, and the focus may move on. Whether
    // the code is required is decided when the set is posted.
    if (edit->text().isEmpty()) {
        setField(nameField).clear();
        return;
    }
    const QVariant nome = BuscaValor(QStringLiteral("velko.auto_texto"), QStringLiteral("nome"), QStringLiteral("id_auto_texto"),
                                     condition, setField(keyField).asFloat());
    // The focus is sent back before fail(), because fail() does not return. The user then stands
    // in the field that holds the unknown code, and the former name is not overwritten.
    if (nome.isNull()) {
        edit->setFocus();
        fail(message("IDS_1"), MsgDlgType::Confirmation);
    }
    setField(nameField).setAsString(nome.toString());
}

// Payment forms -----------------------------------------------------------------------------

void TF_ParametroDetalhe::SpeedButton4Click(QObject*)
{
    // A form refers to the key of its set, so a new set is stored first. If that is refused, the
    // abort leaves this method before a row is added.
    saveNewSet();
    Q_Pagamento->append();
    if (canFocus(DBGrid1))
        DBGrid1->setFocus();
}

void TF_ParametroDetalhe::saveNewSet()
{
    if (!isNewSet())
        return;
    // Grava() stores the set, with the list window's checks on the way. Going back to edit keeps
    // the header open for changes, and because the set is no longer in insert state, a further
    // call returns at once.
    Grava();
    MainTable->edit();
}

void TF_ParametroDetalhe::SpeedButton6Click(QObject*)
{
    // The delete protocol works on its table argument; the window's row stays the set.
    const QPointer<Query> set = MainTable;
    // Runs on leaving the method in whatever way, so the window gets its set back even when the
    // delete is refused or fails.
    const auto restore = qScopeGuard([&] { MainTable = set; });
    ExcluiRegistro(Q_Pagamento, true, 0);
}

void TF_ParametroDetalhe::Adiciona1Click(QObject*)
{
    // The menu item can also be started by its shortcut, so the state of the button is asked here.
    if (SpeedButton4->isEnabled())
        SpeedButton4Click(Adiciona1);
}

void TF_ParametroDetalhe::Exclui1Click(QObject*)
{
    if (SpeedButton6->isEnabled())
        SpeedButton6Click(Exclui1);
}

void TF_ParametroDetalhe::DBGrid1Enter(QObject*)
{
    if (!Q_Pagamento->active())
        return;
    // Lets the user type at once: an empty list gets its first row, otherwise the current row goes
    // into edit. A row that is started here and left untouched does no harm, since
    // detailsChanged() ignores the keys it was given.
    if (Q_Pagamento->isEmpty())
        Q_Pagamento->append();
    else
        Q_Pagamento->edit();
}

void TF_ParametroDetalhe::DBGrid1ColExit(int Column)
{
    // The steps below write into the row, which takes an open insert or edit. Merely moving
    // through the columns changes nothing.
    if (!isEditing(Q_Pagamento))
        return;
    // A column number outside the list gives an empty field name, which matches neither case
    // below.
    const QString column = DBGrid1->columns().value(Column).fieldName;
    if (column == codigoColumn) {
        // Description and days are both looked up by the code just left. A code that is not found
        // gives an empty text for both, so nothing remains from the code before it.
        const QVariant codigo = paymentField(codigoColumn).value();
        const QString table = QStringLiteral("VELKO_MAT.FORMA_PAGAMENTO");
        const QString key = QStringLiteral("CODIGO_FORMA_PAGAMENTO");
        paymentField(QStringLiteral("Descrição"))
            .setAsString(BuscaValor(table, QStringLiteral("DESCRICAO"), key, QString(), codigo).toString());
        paymentField(QStringLiteral("Quantidade Dias"))
            .setAsString(BuscaValor(table, QStringLiteral("DIAS"), key, QString(), codigo).toString());
    } else if (column == especieColumn) {
        // The species text is derived from the stored key, not from what stands in the cell: the
        // F3 search sets the key, and leaving the column shows the code that belongs to it.
        const QVariant especie =
            BuscaValor(QStringLiteral("VELKO_FIN.ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"),
                       QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QString(),
                       paymentField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).value());
        paymentField(especieColumn).setAsString(especie.toString());
        // Skips the column with the days, which has no editor, and goes straight to the share.
        DBGrid1->setSelectedIndex(porcentagemColumn);
    }
}

void TF_ParametroDetalhe::DBGrid1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    // The grid's own menu comes first while the grid has the focus.
    for (QAction* item : {Adiciona1, Exclui1})
        if (matchesShortcut(item, Key, Shift)) {
            // The key gets this far because takesGridMenuShortcut() claimed it before Qt looked
            // for a shortcut. It is marked as used before the item runs, so a failure there does
            // not hand it on.
            Key = 0;
            item->trigger();
            return;
        }
    // F3 searches in the code and species columns, and just in a row that is open for input, since
    // the result is written into it.
    if (Key != Qt::Key_F3 || !isEditing(Q_Pagamento))
        return;
    const int column = DBGrid1->selectedIndex();
    const QString field = DBGrid1->columns().value(column).fieldName;
    if (field == codigoColumn) {
        const QVariant codigo = lookup(ParametroSql::lookupFormaPagamento(), 2, 1, TF_PesquisaGlobal5::pgSingle);
        if (codigo.isNull())
            return;
        // The result is stored as if typed, and the column's exit step then fills in the
        // description and the days.
        paymentField(codigoColumn).setAsFloat(codigo.toDouble());
        DBGrid1ColExit(column);
    } else if (field == especieColumn) {
        const QVariant especie = lookup(ParametroSql::lookupEspecieTitulo(), 3, 1, TF_PesquisaGlobal5::pgSingle);
        if (especie.isNull())
            return;
        // What is stored is the key of the species; the exit step turns it into the visible code
        // and moves on to the share.
        paymentField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setAsFloat(especie.toDouble());
        DBGrid1ColExit(column);
    }
}

void TF_ParametroDetalhe::Q_PagamentoAfterOpen()
{
    paymentField(porcentagemField).displayFormat = QStringLiteral("##,###,##0.00%");
}

void TF_ParametroDetalhe::Q_PagamentoAfterInsert()
{
    try {
        // Gives the row its own key and ties it to the set. These two values are there before the
        // user types, which is why detailsChanged() does not count them.
        paymentField(QStringLiteral("ID_PARAMETRO_FORMA_PAGAMENTO"))
            .setAsFloat(ProximoSequencial(QStringLiteral("VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO")));
        paymentField(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))
            .setValue(setField(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).value());
    } catch (...) {
        // A row without its key is not started.
        Q_Pagamento->cancel();
        throw;
    }
}

void TF_ParametroDetalhe::Q_PagamentoBeforePost()
{
    // Pending changes of the set are saved before the form, and the set is then opened again for
    // further editing. If the set is refused, the exception stops the post of the form as well.
    if (isEditingSet()) {
        Grava();
        MainTable->edit();
    }
    // A row without a code is not checked here. Q_PagamentoAfterPost() drops it if it has no share
    // either.
    if (paymentField(codigoColumn).isNull())
        return;
    const Field& porcentagem = paymentField(porcentagemField);
    // The share must be above 0 and at most 100: 0.01 and 100 pass, while an empty share, 0 and
    // 100.01 are refused. This test needs no lock, so it comes before the total is read.
    const platform::db::Decimal share = porcentagem.asDecimal();
    if (porcentagem.isNull() || share <= platform::db::Decimal() || exceeds100(share))
        fail(message("IDS_2"), MsgDlgType::Confirmation);
    // A changed row replaces what it stored; nothing is stored yet for a row not written.
    const bool stored = Q_Pagamento->state() == DataSetState::Edit
                        && Q_Pagamento->updateStatus() != platform::db::UpdateStatus::Inserted;
    // Example: the stored forms make 100, and this row changes from 40 to 30: 100 - 40 + 30 = 90
    // passes. A new row of 10 beside a stored 95 replaces nothing: 95 - 0 + 10 = 105 is refused.
    const platform::db::Decimal replaced =
        stored ? platform::db::numberOf(porcentagem.oldValue()).value_or(platform::db::Decimal()) : platform::db::Decimal();
    // The set stays locked until the row is written (or the check fails), so that users adding
    // forms to one set at the same time cannot pass 100 together.
    if (exceeds100(lockedStoredTotal() - replaced + share)) {
        // Rolled back before the message opens, so the set is not kept locked for other users
        // while this one reads it.
        Q_Pagamento->database().rollbackQuietly();
        fail(message("IDS_3"), MsgDlgType::Error);
    }
}

platform::db::Decimal TF_ParametroDetalhe::lockedStoredTotal()
{
    const double set = setField(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).asFloat();
    platform::db::Database& database = Q_Pagamento->database();
    // The order matters: the transaction starts, the set is locked, and then the total is read, so
    // it cannot change between the reading and the write. On success the transaction stays open
    // and the caller has to see it ended; on failure it is rolled back here.
    database.startTransaction();
    try {
        Q_TravaParametro->paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO")).setAsFloat(set);
        Q_TravaParametro->execSql();
        // Closed first, since a total left open from an earlier row would not show what has been
        // written since.
        Q_Porcentagem->close();
        Q_Porcentagem->paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO")).setAsFloat(set);
        Q_Porcentagem->open();
        return Q_Porcentagem->fieldByName(QStringLiteral("TOTAL")).asDecimal();
    } catch (...) {
        database.rollbackQuietly();
        throw;
    }
}

void TF_ParametroDetalhe::Q_PagamentoAfterPost()
{
    // With neither code nor share the row holds nothing from the user that is worth storing, so it
    // leaves the grid instead of being written.
    if (paymentField(codigoColumn).isNull() && paymentField(porcentagemField).isNull()) {
        // Dropped, not written: a stored row keeps what it holds in the database.
        const bool stored = Q_Pagamento->updateStatus() != platform::db::UpdateStatus::Inserted;
        Q_Pagamento->remove();
        // Clears the removal from the cached changes without applying it, so that no delete is
        // sent later together with another row.
        if (stored)
            Q_Pagamento->commitUpdates();
        return;
    }
    writePostedPayment();
}

void TF_ParametroDetalhe::writePostedPayment()
{
    platform::db::Database& database = Q_Pagamento->database();
    database.startTransaction();
    try {
        // Sends the cached row to the database; the commit then makes it lasting and releases the
        // lock taken for the total.
        Q_Pagamento->applyUpdates();
        database.commit();
    } catch (...) {
        // The row stays in the grid, not stored, for the user to correct.
        database.rollbackQuietly();
        throw;
    }
    // Done after the commit, because it marks the cached row as stored. Done earlier, a failed
    // write would leave a row that looks stored, and its share would then be taken off a total
    // that does not contain it.
    Q_Pagamento->commitUpdates();
}

void TF_ParametroDetalhe::postDetails()
{
    // Posting runs the whole chain: the set is saved, the share is checked, and the row is written
    // or dropped. A refusal comes out of here as an exception, so the caller does not go on.
    if (isEditing(Q_Pagamento))
        Q_Pagamento->post();
}

bool TF_ParametroDetalhe::detailsChanged() const
{
    // An edited row is compared by content, because merely entering the grid already puts the
    // current row into edit.
    if (Q_Pagamento->state() == DataSetState::Edit)
        return DataSetAlterado(Q_Pagamento);
    if (Q_Pagamento->state() != DataSetState::Insert)
        return false;
    // A new row holds its keys from the start; only what the user chose counts.
    for (const QString& typed : {codigoColumn, QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), porcentagemField})
        if (!paymentField(typed).isNull())
            return true;
    return false;
}

void TF_ParametroDetalhe::cancelDetails()
{
    // Drops just the row that is open; forms posted earlier are already in the database and stay
    // there.
    if (isEditing(Q_Pagamento))
        Q_Pagamento->cancel();
}

// Helpers -----------------------------------------------------------------------------------

bool TF_ParametroDetalhe::isNewSet() const { return MainTable && MainTable->state() == DataSetState::Insert; }

bool TF_ParametroDetalhe::isEditingSet() const { return isEditing(MainTable); }

// Goes through MainTable, so it reads the set just as long as that points to it. This is why
// SpeedButton6Click() restores the pointer after a form is deleted.
Field& TF_ParametroDetalhe::setField(const QString& name) const { return MainTable->fieldByName(name); }

Field& TF_ParametroDetalhe::paymentField(const QString& name) const { return Q_Pagamento->fieldByName(name); }

void TF_ParametroDetalhe::fail(const QString& text, MsgDlgType type)
{
    // The user reads the message first, and Abort() then ends the action without a further one.
    // The code after a call of fail() relies on not being reached.
    platform::ui::MessageDlg(text, type, platform::ui::mbOK, siLang_F_DetailGrid5, this);
    platform::ui::Abort();
}
