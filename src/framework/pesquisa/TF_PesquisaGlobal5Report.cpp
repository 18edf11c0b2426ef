/*
 * Runs a modal lookup whose input is the record parametrosPesquisa and whose result is a list of
 * texts. Open guards pick, which opens the statement, lays out the grid, shows the dialog and
 * reads the result while the query is still open. Showing the dialog runs a first search, and
 * every later search is rebuilt from the base statement plus the word condition and the flag
 * boxes. Ticks are written to the SEL field of the cached rows and collected after OK. The
 * parameters must outlive an accepted close, because pick still reads them; after that they are
 * reset.
 */
#include "TF_PesquisaGlobal5Report.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include "DBGrid.h"
#include "Guard.h"
#include "LookupSql.h"
#include "MessageDlg.h"
#include "Query.h"
#include "SelectionDelegate.h"
#include "SpeedButton.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

using platform::ui::DBGridColumn;
using platform::ui::guarded;

namespace {

const QString selField = QStringLiteral("SEL");
const QString activeGuess = QStringLiteral("ATIVO");

// Returns the widget it names, so that const members can be created and named within the
// constructor's initializer list.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QToolButton* tickButton(QWidget* parent, const char* name, const QString& glyph, const QString& hint)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(glyph);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

// Any non-zero flag counts as ticked and becomes 0; 0 becomes 1.
int inverted(int flag) { return flag != 0 ? 0 : 1; }

} // namespace

// The two frames are parents of the boxes and buttons, so their members must stay declared before
// those. columns_ gets 11 slots, 0 to 10: the tick column, nine data columns and the flag column.
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : WordSearchDialog(parent, QStringLiteral("cxGrid1DBTableView1"),
                       Layout{LookupSql::operators(), SearchPanel::CaseOrder::UpperFirst, QStringLiteral("&Localizar"),
                              QStringLiteral("Localizar")}),
      cxGrid1DBTableView1(grid()),
      B_Localiza(addToolbarSearchButton()),
      pnlAtivo(named(new QFrame(this), "pnlAtivo")),
      chkAtivos(named(new QCheckBox(QStringLiteral("Ativos"), pnlAtivo), "chkAtivos")),
      chkInativos(named(new QCheckBox(QStringLiteral("Inativos"), pnlAtivo), "chkInativos")),
      pnlMultiplasSelecao(named(new QFrame(this), "pnlMultiplasSelecao")),
      b_SelecionarTodos(tickButton(pnlMultiplasSelecao, "b_SelecionarTodos", QStringLiteral("✔"),
                                   QStringLiteral("Selecionar Todos"))),
      b_DesmarcarTodos(tickButton(pnlMultiplasSelecao, "b_DesmarcarTodos", QStringLiteral("✘"),
                                  QStringLiteral("Desmarcar Todos"))),
      b_InverterSelecao(tickButton(pnlMultiplasSelecao, "b_InverterSelecao", QStringLiteral("⇄"),
                                   QStringLiteral("Inverter Seleção"))),
      columns_(grdAtivo + 1)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    resize(526, 380);
    // Ticks stay in the cache: the update object has no statements and is never applied.
    Query->setCachedUpdates(true);
    Query->setUpdateObject(&UPD_Query);
    setSearchMenuOwner(Panel1->Word_Search);
    // setChecked does not emit clicked, the signal the searches are connected to, so presetting a
    // box from code starts no search.
    chkAtivos->setChecked(true);

    auto* flags = new QHBoxLayout(pnlAtivo);
    flags->setContentsMargins(4, 0, 4, 0);
    flags->addWidget(chkAtivos);
    flags->addWidget(chkInativos);
    flags->addStretch();
    // The base class inserted the search line at position 1, so position 2 puts the flag boxes
    // right below it.
    body()->insertWidget(2, pnlAtivo);
    auto* ticks = new QHBoxLayout(pnlMultiplasSelecao);
    ticks->setContentsMargins(4, 2, 4, 2);
    ticks->addWidget(b_SelecionarTodos);
    ticks->addWidget(b_DesmarcarTodos);
    ticks->addWidget(b_InverterSelecao);
    ticks->addStretch();
    body()->addWidget(pnlMultiplasSelecao);
    // From the search box a person goes on to the rows found, before the search options.
    setTabOrder(Panel1->Word_Search, cxGrid1DBTableView1);

    auto* cells = new SelectionDelegate(cxGrid1DBTableView1, grdColunSelecionado);
    cells->onCustomDraw = [this](QPainter* painter, QStyleOptionViewItem& cell, const QModelIndex& index) {
        cxGrid1DBTableView1CustomDrawCell(painter, cell, index);
    };
    cells->onToggle = [this](int row) { toggleRow(row); };
    cxGrid1DBTableView1->setItemDelegate(cells);
    // The focused row is drawn apart from the others, so a move repaints them all.
    connect(Query, &platform::db::Query::currentRowChanged, cxGrid1DBTableView1->viewport(),
            qOverload<>(&QWidget::update));

    connect(chkAtivos, &QAbstractButton::clicked, this, guarded([this](auto&&...) { chkAtivosClick(); }));
    connect(chkInativos, &QAbstractButton::clicked, this, guarded([this](auto&&...) { chkInativosClick(); }));
    connect(b_SelecionarTodos, &QAbstractButton::clicked, this, guarded([this](auto&&...) { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QAbstractButton::clicked, this, guarded([this](auto&&...) { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QAbstractButton::clicked, this, guarded([this](auto&&...) { b_InverterSelecaoClick(); }));
    connect(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this,
            guarded([this](auto&&...) { cxGrid1DBTableView1DblClick(); }));
    // Without the mouse, Space ticks or unticks the focused row.
    auto* tick = new QAction(cxGrid1DBTableView1);
    tick->setShortcut(QKeySequence(Qt::Key_Space));
    tick->setShortcutContext(Qt::WidgetShortcut);
    cxGrid1DBTableView1->addAction(tick);
    connect(tick, &QAction::triggered, this, guarded([this](auto&&...) {
                if (parametrosPesquisa.utilizaMultiplasSelecao && !Query->isEmpty())
                    toggleRow(Query->currentRow());
            }));
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

QStringList TF_PesquisaGlobal5Report::baseStatement() const
{
    // Built afresh from the parameters on each call, so it never carries a condition from an
    // earlier search.
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
            LookupSql::whereMarker, LookupSql::orderMarker};
}

void TF_PesquisaGlobal5Report::MontaSQL()
{
    Query->close();
    Query->setSql(baseStatement());
    Query->open();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // The guard runs after the returned list has been built, so pick can read rows up to its end,
    // and the query is closed on failure too.
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    try {
        return pick();
    } catch (...) {
        // A failure ends the lookup without a list and without a message.
        LimpaParametros();
        return std::nullopt;
    }
}

std::optional<QStringList> TF_PesquisaGlobal5Report::pick()
{
    // A reference, not a copy: the flag name filled in below must be seen by flagCondition and
    // prepareView as well.
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multi);
    // A name given by the caller wins. Otherwise the text ATIVO anywhere in the SELECT, in any
    // letter case, turns the flag filter on.
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(activeGuess))
        p.nomeCampoAtivo = activeGuess;
    // This visibility is also state: filtersByFlag reads it. Hiding the two boxes one by one, with
    // the frame left visible, keeps the filter working.
    pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
    chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
    chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
    // The query must be open before the field names can be read for the grid and the field list.
    MontaSQL();
    usePanel(true);

    QStringList fieldNames;
    for (int i = 0; i < Query->fieldCount(); ++i)
        fieldNames << Query->field(i).name();
    prepareView(fieldNames);
    // Positions count from 1 in a list without SEL and the flag column; the defaults 2 and 3
    // become indexes 1 and 2. This has to follow prepareView, which refills the list.
    Panel1->ComboBox1->setCurrentIndex(p.DefaultField - 1);
    Panel1->ComboBox2->setCurrentIndex(p.DefaultOperator - 1);

    if (ShowModal() != Accepted)
        return std::nullopt;
    // With a single row in the result no tick is needed, and the whole row is returned even in
    // multi-select mode. The texts must be taken before the reset, since tickedTexts reads
    // ResultField.
    const QStringList texts = multi && Query->recordCount() != 1 ? tickedTexts() : rowTexts();
    LimpaParametros();
    return texts;
}

void TF_PesquisaGlobal5Report::prepareView(const QStringList& fieldNames)
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    QStringList listed = fieldNames;
    // Only the field name is upper-cased, so nomeCampoAtivo has to be in upper case to match.
    const auto flagEntry = std::find_if(listed.begin(), listed.end(),
                                        [&](const QString& name) { return name.toUpper() == p.nomeCampoAtivo; });
    if (!p.nomeCampoAtivo.isEmpty() && flagEntry != listed.end())
        listed.erase(flagEntry);
    // With the flag column last, the columns from here on are the flag and the unused ones.
    const int firstHidden = int(listed.size()) + (multi ? 0 : 1);

    columns_[grdColunSelecionado] = DBGridColumn{multi ? fieldNames.value(0) : QString(), QString(), 41, Qt::AlignCenter, multi};
    for (int column = grdColunSelecionado + 1; column < grdAtivo; ++column) {
        // Without ticks the data shifts by one, because column 0 is then unused. Past the last
        // field, value() yields an empty name; fields beyond the ninth data column are not shown.
        const QString field = fieldNames.value(multi ? column : column - 1);
        columns_[column] = DBGridColumn{field, field, column == 1 ? 50 : 64, Qt::AlignCenter, column < firstHidden};
    }
    // Bound although hidden, because the cell drawing reads the flag from this column.
    columns_[grdAtivo] = DBGridColumn{p.nomeCampoAtivo, p.nomeCampoAtivo, 64, Qt::AlignCenter, false};
    cxGrid1DBTableView1->setColumns(columns_);
    cxGrid1DBTableView1->horizontalHeader()->setSectionResizeMode(listed.size() > 3 ? QHeaderView::ResizeToContents
                                                                                     : QHeaderView::Stretch);
    // SEL leaves the list only now: the column count and the resize choice above still include it.
    if (multi)
        listed.removeIf([](const QString& name) { return name.compare(selField, Qt::CaseInsensitive) == 0; });
    Panel1->ComboBox1->clear();
    Panel1->ComboBox1->addItems(listed);
}

QStringList TF_PesquisaGlobal5Report::rowTexts() const
{
    QStringList texts;
    for (int i = 0; i < Query->fieldCount(); ++i)
        texts << Query->field(i).asString();
    return texts;
}

// Leaves the last row current. With nothing ticked the list is empty, which differs from the
// missing list of a cancelled lookup.
QStringList TF_PesquisaGlobal5Report::tickedTexts()
{
    QStringList texts;
    const platform::db::Field& selected = Query->fieldByName(selField);
    // Counted from 0, unlike the positions in the other lookups: with SEL as field 0, the default
    // 1 is the first data column.
    const platform::db::Field& result = Query->field(parametrosPesquisa.ResultField);
    for (int row = 0; row < Query->recordCount(); ++row) {
        Query->moveTo(row);
        if (selected.asInteger() == 1)
            texts << result.asString();
    }
    return texts;
}

void TF_PesquisaGlobal5Report::FormShow()
{
    Panel1->Word_Search->setFocus();
    Panel1->Word_Search->selectAll();
    // Ticking "Ativos" before unticking "Inativos" never leaves both unticked on the way.
    setFlagBox(chkAtivos, true);
    setFlagBox(chkInativos, false);
    // Needed even if neither box changed, because the query still holds the unfiltered statement
    // from MontaSQL.
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::setFlagBox(QCheckBox* box, bool checked)
{
    if (box->isChecked() == checked)
        return;
    // No clicked signal follows from setChecked, hence the explicit search.
    box->setChecked(checked);
    B_LocalizaClick();
}

// isVisibleTo(this) ignores whether the dialog itself is on screen, so the answer is also right
// before it is shown.
bool TF_PesquisaGlobal5Report::filtersByFlag() const { return pnlAtivo->isVisibleTo(this); }

QString TF_PesquisaGlobal5Report::flagCondition() const
{
    const QString& flag = parametrosPesquisa.nomeCampoAtivo;
    // Equal boxes mean no restriction; B_LocalizaClick has already turned away the case of both
    // unticked. With only "Inativos" ticked and the flag ATIVO, the result is " AND ATIVO = 0 ".
    if (chkAtivos->isChecked() == chkInativos->isChecked())
        return {};
    return QStringLiteral(" AND ") + flag + (chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    if (filtersByFlag() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        platform::ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                                 platform::ui::MsgDlgType::Information, platform::ui::mbOK, nullptr, this);
        // The rows of the previous search stay on display.
        return;
    }
    // Starting from Query's current SQL instead would pile up one flag line per search.
    QStringList lines = withSearchCondition(baseStatement());
    if (filtersByFlag())
        lines << flagCondition();
    reopenWith(lines);
    acceptSoleRow();
}

void TF_PesquisaGlobal5Report::chkAtivosClick() { B_LocalizaClick(); }

void TF_PesquisaGlobal5Report::chkInativosClick() { B_LocalizaClick(); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    if (Query->isEmpty())
        return;
    // Sets the tick rather than inverting it, so a row already ticked stays in the result.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        setSelected(1);
    B_OK->click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(QPainter* painter, QStyleOptionViewItem& cell,
                                                                  const QModelIndex& index)
{
    QColor background = cell.palette.color(QPalette::Base);
    QColor text = Qt::black;
    // The current row is tested first, so an inactive row loses its red while it has the focus.
    if (index.row() == Query->currentRow()) {
        background = QColor(10, 36, 106);
        text = Qt::white;
    } else if (filtersByFlag() && index.sibling(index.row(), grdAtivo).data().toString() != QLatin1String("1")) {
        text = Qt::red;
    }
    painter->fillRect(cell.rect, background);
    cell.palette.setColor(QPalette::Text, text);
}

// Writes to the current row, so callers must move to the intended row first.
void TF_PesquisaGlobal5Report::setSelected(int value)
{
    Query->edit();
    Query->fieldByName(selField).setValue(value);
    Query->post();
}

void TF_PesquisaGlobal5Report::toggleRow(int row)
{
    Query->moveTo(row);
    setSelected(inverted(int(Query->fieldByName(selField).asInteger())));
}

void TF_PesquisaGlobal5Report::tickRows(const std::function<int(int current)>& value)
{
    if (Query->isEmpty())
        return;
    // setSelected needs each row to be current in turn; the user's row is restored at the end.
    const int remembered = Query->currentRow();
    for (int row = 0; row < Query->recordCount(); ++row) {
        Query->moveTo(row);
        setSelected(value(int(Query->fieldByName(selField).asInteger())));
    }
    Query->moveTo(remembered);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() { tickRows([](int) { return 1; }); }

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() { tickRows([](int) { return 0; }); }

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() { tickRows(inverted); }

void TF_PesquisaGlobal5Report::FormCloseQuery(int result)
{
    // On Accepted the parameters stay, since pick has yet to read the mode and ResultField.
    if (result != Accepted)
        LimpaParametros();
}

// QDialog's accept() and reject() both end here, which makes it the one place to catch every
// result.
void TF_PesquisaGlobal5Report::done(int result)
{
    FormCloseQuery(result);
    WordSearchDialog::done(result);
}
