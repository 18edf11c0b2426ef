/*
 * Lists the accounting inconsistencies in a read-only grid with a row count below and prints the
 * same rows as a report. One query feeds the grid, the footer and the report. The constructor sets
 * its statement but leaves opening it to the caller, and the query's signals then keep the count
 * current. Company and period are worked out once in FormCreate and copied into the report's
 * header just before printing.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>

#include "ClickBinding.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "DisplayFormat.h"
#include "Guard.h"
#include "Query.h"
#include "ShortDateFormat.h"
#include "SpeedButton.h"
#include "ToolbarPanel.h"
#include "U_VELKO.h"

using platform::db::Query;
using platform::ui::DBGridColumn;

namespace {

// The grid shows `descricao`, cut to 250 characters, while the report takes the full
// descricao_erro from i.*. Both must stay in the select list.
const QStringList inconsistenciaStatement{
    QStringLiteral("select i.*,"),
    QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
    QStringLiteral("  from velko_fis.inconsistencia_contabilizacao i"),
    QStringLiteral(" order by i.data, i.especie"),
};

// Shared by the grid's first column and the footer label, so that the total stays lined up under
// that column.
constexpr int empresaWidth = 76;

// After a divider, right of "Sair".
platform::ui::SpeedButton* addImprime(ToolbarPanel& toolbar)
{
    toolbar.addDivider();
    return toolbar.addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
                             ToolbarGlyph::Imprime);
}

DBGridColumn column(const QString& title, const QString& field, int width)
{
    return DBGridColumn{field, title, width, Qt::AlignCenter, true};
}

} // namespace

// C++ initialises members in the order the class declares them, whatever the order written here.
// Q_Inconsistencia must therefore be declared before DS_Inconsistencia and Relatorio, which
// receive it.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent),
      Q_Inconsistencia(new Query(QStringLiteral("Data_Base"), this)),
      DS_Inconsistencia(new platform::db::DataSource(Q_Inconsistencia, this)),
      B_Imprime(addImprime(*Panel_ToolBar)),
      Grid_Inconsistencia(new platform::ui::DBGrid(this)),
      RodapeEmpresa(new QLabel(this)),
      Relatorio(Q_Inconsistencia)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(885, 560);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSql(inconsistenciaStatement);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    // The grid enters the layout before the footer, which puts the footer after it; createFooter
    // also reads the grid's frame width.
    createGrid();
    layout()->addWidget(createFooter());
    bindClick(B_Imprime, [this] { B_ImprimeClick(B_Imprime); });
    // The report is a member and the callback captures `this`, so neither outlives the window.
    Relatorio.beforePrint = [this](platform::report::Report&) { RelatorioBeforePrint(this); };
    // Called from a constructor, this runs the version of this class even if a derived class
    // overrides it.
    FormCreate(this);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::createGrid()
{
    Grid_Inconsistencia->setObjectName(QStringLiteral("Grid_Inconsistencia"));
    Grid_Inconsistencia->setReadOnly(true);
    Grid_Inconsistencia->verticalHeader()->hide();
    // The description column takes whatever width is left over, so its 200 below is not the width
    // seen on screen.
    Grid_Inconsistencia->horizontalHeader()->setStretchLastSection(true);
    Grid_Inconsistencia->setColumns({
        column(QStringLiteral("Empresa"), QStringLiteral("CODIGO_EMPRESA"), empresaWidth),
        column(QStringLiteral("Data"), QStringLiteral("DATA"), 74),
        column(QStringLiteral("Chave"), QStringLiteral("CHAVE"), 69),
        column(QStringLiteral("Espécie"), QStringLiteral("ESPECIE"), 126),
        column(QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 146),
        column(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 200),
    });
    Grid_Inconsistencia->setDataSource(DS_Inconsistencia);
    layout()->addWidget(Grid_Inconsistencia);
    // The cast is unchecked: the layout set up by the base form has to be a box layout. The factor
    // gives the grid the spare room, so the footer keeps its natural size.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(Grid_Inconsistencia, 1);
}

QWidget* TF_ProcessarContabilizacaoInconsistencia::createFooter()
{
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("Panel_Rodape"));
    auto* row = new QHBoxLayout(footer);
    // Under the grid's first column.
    row->setContentsMargins(Grid_Inconsistencia->frameWidth(), 2, 0, 2);
    RodapeEmpresa->setObjectName(QStringLiteral("RodapeEmpresa"));
    RodapeEmpresa->setFixedWidth(empresaWidth);
    row->addWidget(RodapeEmpresa);
    row->addStretch();
    // These two signals have no parameters and share one type, which lets a single loop connect
    // them; the row signals carry an int and are connected separately.
    for (auto signal : {&Query::rowsReset, &Query::stateChanged})
        connect(Q_Inconsistencia, signal, this, platform::ui::guarded([this] { updateFooter(); }));
    connect(Q_Inconsistencia, &Query::rowInserted, this, platform::ui::guarded([this](int) { updateFooter(); }));
    connect(Q_Inconsistencia, &Query::rowRemoved, this, platform::ui::guarded([this](int) { updateFooter(); }));
    // Sets the first text, since no signal has arrived yet at this point.
    updateFooter();
    return footer;
}

void TF_ProcessarContabilizacaoInconsistencia::updateFooter()
{
    RodapeEmpresa->setText(QStringLiteral("Total:") + platform::ui::formatNumber(Q_Inconsistencia->recordCount(), QStringLiteral(",0")));
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    // The base form's set-up runs first, before the company and the date are asked for.
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().toDouble());
    const QString hoje = DataHoraServidor().toString(platform::ui::shortDateFormat());
    // The period starts and ends on the same day, the one DataHoraServidor() gave when the window
    // was created, and later prints reuse it.
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    // Replaces the "-" placeholders the report was built with; a change to the strings after this
    // point would not reach that printout.
    Relatorio.pplbEmpresa->caption = sEmpresaContabil;
    Relatorio.pplbPeriodo->caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) { Relatorio.print(printer()); }

QPrinter& TF_ProcessarContabilizacaoInconsistencia::printer()
{
    // A printer already set in printer_ takes precedence over the default one.
    if (printer_)
        return *printer_;
    // Created on the first print only, so a window that never prints builds no QPrinter; later
    // prints reuse the same object, which the window owns.
    if (!defaultPrinter_)
        defaultPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *defaultPrinter_;
}
