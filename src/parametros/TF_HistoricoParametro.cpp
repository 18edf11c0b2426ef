/*
 * Lists the recorded changes of one parameter set in a read-only grid that can also be printed.
 * The constructor builds the button, query and grid, then the translations, then the
 * CamposParametro that words fields and values, and opens the query last. Opening runs
 * showAsTheDetailWindow(), which hangs text functions on the columns, so a cell is worded from its
 * row's stored texts when it is drawn. A language change therefore needs just a new title and a
 * repaint, not another read.
 */
#include "TF_HistoricoParametro.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "CamposParametro.h"
#include "ClickBinding.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "LangComponent.h"
#include "LangDispatcher.h"
#include "ParametroSql.h"
#include "ParametroTranslations.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Listagem5.h"
#include "ToolbarPanel.h"

using platform::db::Query;

namespace {

const QString dispatcherName = QStringLiteral("DataModule_Library.siLangDispatcher_Main");

} // namespace

TF_HistoricoParametro::TF_HistoricoParametro(QWidget* parent, const QVariant& idParametro, const QString& empresa)
    : TF_Single_Form5(parent),
      B_Imprime(Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprime o histórico"), ToolbarGlyph::Imprime, B_Sair)),
      Q_Historico(new Query(QStringLiteral("Data_Base"), this)),
      DS_Historico(new platform::db::DataSource(Q_Historico, this)),
      grdHistorico(new platform::ui::DBGrid(this)),
      empresa_(empresa)
{
    setObjectName(QStringLiteral("F_HistoricoParametro"));
    Q_Historico->setObjectName(QStringLiteral("Q_Historico"));
    Q_Historico->setSql(ParametroSql::historico());
    Q_Historico->paramByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).setValue(idParametro);
    // Set before open() below, which triggers it. The text functions it installs use
    // siLang_F_HistoricoParametro and campos_, so both are created before the query opens.
    Q_Historico->afterOpen = [this](Query&) { showAsTheDetailWindow(); };
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setReadOnly(true);
    grdHistorico->setDataSource(DS_Historico);
    grdHistorico->setColumns({{QStringLiteral("DATA_HORA"), QStringLiteral("Data/Hora"), 130},
                              {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90},
                              {QStringLiteral("OPERACAO"), QStringLiteral("Operação"), 80},
                              {QStringLiteral("CAMPO"), QStringLiteral("Campo"), 380},
                              {QStringLiteral("VALOR_ANTERIOR"), QStringLiteral("Valor Anterior"), 150},
                              {QStringLiteral("VALOR_NOVO"), QStringLiteral("Valor Novo"), 150}});
    grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistorico->horizontalHeader()->setStretchLastSection(true);
    // Below the toolbar the base window has placed.
    auto* layout = qobject_cast<QBoxLayout*>(this->layout());
    layout->addWidget(grdHistorico, 1);
    resize(1040, 480);
    bindClick(B_Imprime, [this] { B_ImprimeClick(); });
    buildTranslations();
    // Takes the component that buildTranslations() creates, so it has to come after that call.
    campos_ = std::make_unique<CamposParametro>(*siLang_F_HistoricoParametro);
    Q_Historico->open();
    grdHistorico->setFocus();
}

// Defined here because the header just declares CamposParametro, and unique_ptr needs the complete
// type to delete it.
TF_HistoricoParametro::~TF_HistoricoParametro() = default;

void TF_HistoricoParametro::buildTranslations()
{
    siLang_F_HistoricoParametro = new platform::lang::LangComponent(this, QStringLiteral("siLang_F_HistoricoParametro"));
    ParametroTranslations::addHistoryTexts(*siLang_F_HistoricoParametro);
    siLang_F_HistoricoParametro->linkTo(dispatcherName);
    retitle();
    // Captions and values are drawn in the language of the moment.
    if (auto* dispatcher = platform::lang::LangDispatcher::find(dispatcherName))
        connect(dispatcher, &platform::lang::LangDispatcher::languageChanged, this, [this] {
            retitle();
            grdHistorico->viewport()->update();
        });
}

void TF_HistoricoParametro::retitle()
{
    // The caption is looked up under the object name, so setObjectName() has to run before
    // buildTranslations() calls this.
    setWindowTitle(siLang_F_HistoricoParametro->caption(objectName()) + QStringLiteral(" - ") + empresa_);
}

void TF_HistoricoParametro::showAsTheDetailWindow()
{
    Q_Historico->fieldByName(QStringLiteral("CAMPO")).onGetText = [this](int row) { return fieldCaptionAt(row); };
    // The field name is captured by copy: the functions outlive the loop and its temporary list.
    for (const QString& value : {QStringLiteral("VALOR_ANTERIOR"), QStringLiteral("VALOR_NOVO")})
        Q_Historico->fieldByName(value).onGetText = [this, value](int row) { return valueAt(row, value); };
    // The stored operation completes a text key: a row holding "X" shows the text OPERACAO_X, so a
    // new kind of operation needs a text under such a key.
    Q_Historico->fieldByName(QStringLiteral("OPERACAO")).onGetText = [this](int row) {
        return siLang_F_HistoricoParametro->text(QStringLiteral("OPERACAO_") + textAt(row, QStringLiteral("OPERACAO")));
    };
}

QString TF_HistoricoParametro::textAt(int row, const QString& field) const
{
    // This has to give the stored text and not the displayed one: fieldCaptionAt() is the text
    // function of CAMPO and reads CAMPO through here, so the displayed text would lead back into
    // itself.
    return CamposParametro::storedText(*Q_Historico, row, field);
}

// A caption C of a form named F gives "C (F)". Fields of the set, the form's own code and rows
// without a form keep the bare caption.
QString TF_HistoricoParametro::fieldCaptionAt(int row) const
{
    const QString table = textAt(row, QStringLiteral("TABELA"));
    const QString column = textAt(row, QStringLiteral("CAMPO"));
    const QString caption = campos_->caption(table, column);
    if (table != CamposParametro::tabelaFormas || column == QStringLiteral("CODIGO_FORMA_PAGAMENTO"))
        return caption;
    // A payment form's share or kind is named with the form it belongs to.
    const QString form = textAt(row, QStringLiteral("FORMA_PAGAMENTO"));
    return form.isEmpty() ? caption : QStringLiteral("%1 (%2)").arg(caption, campos_->paymentFormName(form));
}

QString TF_HistoricoParametro::valueAt(int row, const QString& valueField) const
{
    return campos_->shown(textAt(row, QStringLiteral("TABELA")), textAt(row, QStringLiteral("CAMPO")),
                          textAt(row, valueField));
}

void TF_HistoricoParametro::B_ImprimeClick()
{
    TF_Listagem5 listing;
    listing.CriaRelatorio(*grdHistorico);
    // The window title already names the company, so the printed heading does too.
    listing.QRLabel1->caption = windowTitle();
    listing.preview(this);
}
