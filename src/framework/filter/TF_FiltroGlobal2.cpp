/*
 * Lets the user edit filter criteria as rows of a cached query and rebuilds the caller's query
 * from them. Filtro drives it all: it lists the caller's fields, saves the parameter values, runs
 * the dialog, turns the rows into conditions, tries the new statement on a separate query, and
 * then changes and opens the caller's query. OK becomes true at the end of that path and stays
 * false on every earlier exit. The criteria query is left open after a call, so the form brings
 * the same criteria back the next time.
 */
#include "TF_FiltroGlobal2.h"

#include <QEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

#include "BusyCursor.h"
#include "DBComboBox.h"
#include "DBCtrlGrid.h"
#include "DBEdit.h"
#include "DBNavigator.h"
#include "DataSource.h"
#include "EAbort.h"
#include "Guard.h"
#include "Looks.h"
#include "MarkedStatement.h"
#include "MessageDlg.h"
#include "Query.h"
#include "SpeedButton.h"
#include "ToolbarPanel.h"

using platform::db::Query;

namespace {

constexpr int clientWidth = 602;
constexpr int clientHeight = 309;
constexpr int toolbarHeight = 37;
constexpr int criteriaShown = 8;
constexpr int criterionHeight = 29;
// Sets both the width of the VALOR1 and VALOR2 columns and the longest text their edits accept, so
// that what is typed fits the column.
constexpr int valueWidth = 40;

// This name and the next are compared with the OPERADOR field, so they must match the names in
// FilterClause's operator table.
const QString nulo = QStringLiteral("NULO");
const QString entre = QStringLiteral("ENTRE");

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QPoint& at)
{
    auto* result = new QLabel(caption, parent);
    result->setObjectName(name);
    result->move(at);
    result->adjustSize();
    return result;
}

/// Empties a value edit and its field, as a person deleting the text would.
void clearValue(platform::ui::DBEdit* edit)
{
    edit->clear();
    edit->dataLink().writeText(QString());
}

void setEditable(QLineEdit* edit, bool editable)
{
    // Read-only instead of disabled: a disabled edit would receive neither the clicks nor the
    // focus through which its rule is applied again after the operator changes.
    edit->setReadOnly(!editable);
    edit->setCursor(editable ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      Q_Criterio(new Query(QStringLiteral("Data_base"), this)),
      DS_Criterio(new platform::db::DataSource(Q_Criterio, this))
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    setFixedSize(clientWidth, clientHeight);
    buildQuery();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolbar());
    column->addWidget(buildHeading());
    column->addWidget(buildGrid());
    centreOnScreen();
}

QStringList TF_FiltroGlobal2::criteriaTemplate()
{
    const auto blanks = [](int width) {
        return QLatin1Char('\'') + QString(width, QLatin1Char(' ')) + QLatin1Char('\'');
    };
    // Selecting blank literals from DUAL under a condition that is never true gives an empty
    // result with five text columns. The length of each literal sets the width of its column, so
    // CAMPO holds names of up to 30 characters.
    return {QStringLiteral("SELECT %1 CONECTOR,").arg(blanks(2)),
            QStringLiteral("       %1 CAMPO,").arg(blanks(30)),
            QStringLiteral("       %1 OPERADOR,").arg(blanks(15)),
            QStringLiteral("       %1 VALOR1,").arg(blanks(valueWidth)),
            QStringLiteral("       %1 VALOR2").arg(blanks(valueWidth)),
            QStringLiteral("  FROM DUAL"),
            QStringLiteral(" WHERE 1 = 0")};
}

void TF_FiltroGlobal2::buildQuery()
{
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Q_Criterio->setSql(criteriaTemplate());
    Q_Criterio->setCachedUpdates(true);
    // The placeholders only make the cached rows editable; they are never applied.
    Upd_Criterio.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio->setUpdateObject(&Upd_Criterio);
    // The handler reads DBComboBox1, which buildGrid creates later; the query therefore has to
    // stay closed until Filtro opens it.
    Q_Criterio->afterInsert = [this](Query& dataSet) { Q_CriterioAfterInsert(dataSet); };
}

QWidget* TF_FiltroGlobal2::buildToolbar()
{
    auto* toolbar = new ToolbarPanel(this);
    auto* ok = toolbar->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), ToolbarGlyph::OK);
    auto* cancela = toolbar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), ToolbarGlyph::Cancela);
    connect(ok, &QToolButton::clicked, this, platform::ui::guarded([this](bool) { B_OK1Click(); }));
    connect(cancela, &QToolButton::clicked, this, platform::ui::guarded([this](bool) { B_Cancela1Click(); }));
    return toolbar;
}

QWidget* TF_FiltroGlobal2::buildHeading()
{
    auto* heading = new QWidget(this);
    heading->setObjectName(QStringLiteral("Panel1"));
    // The heading takes the height the toolbar and the grid leave: 309 - 37 - 8 * 29 = 40 pixels.
    heading->setFixedHeight(clientHeight - toolbarHeight - criteriaShown * criterionHeight);
    QLabel* title = label(heading, QStringLiteral("Label1"), QStringLiteral("Critério de Seleção"), QPoint(8, 3));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(10);
    title->setFont(bold);
    label(heading, QStringLiteral("Label2"), QStringLiteral("Campo"), QPoint(52, 22));
    label(heading, QStringLiteral("Label3"), QStringLiteral("Operador"), QPoint(224, 22));
    label(heading, QStringLiteral("Label4"), QStringLiteral("Valor"), QPoint(340, 22));
    auto* navigator = new DBNavigator(DS_Criterio, heading);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->move(540, 4);
    return heading;
}

QWidget* TF_FiltroGlobal2::buildGrid()
{
    auto* grid = new DBCtrlGrid(DS_Criterio, criteriaShown, criterionHeight, this);
    grid->setObjectName(QStringLiteral("DBCtrlGrid1"));
    QWidget* panel = grid->panel();
    // Each x below is the column's position within a row and agrees with the heading's labels: 52
    // for Campo, 224 for Operador, 340 for Valor. A top of 3 and a height of 23 leave 3 pixels
    // below the control in a row of 29.
    const auto place = [&](auto* control, const QString& name, const QString& field, int x, int width) {
        control->setObjectName(name);
        control->setDataSource(DS_Criterio);
        control->setDataField(field);
        control->setGeometry(x, 3, width, 23);
        return control;
    };
    DBComboBox3 = place(new DBComboBox(panel), QStringLiteral("DBComboBox3"), QStringLiteral("CONECTOR"), 4, 44);
    DBComboBox1 = place(new DBComboBox(panel), QStringLiteral("DBComboBox1"), QStringLiteral("CAMPO"), 52, 168);
    DBComboBox2 = place(new DBComboBox(panel), QStringLiteral("DBComboBox2"), QStringLiteral("OPERADOR"), 224, 112);
    DBEdit1 = place(new platform::ui::DBEdit(panel), QStringLiteral("DBEdit1"), QStringLiteral("VALOR1"), 340, 118);
    DBEdit2 = place(new platform::ui::DBEdit(panel), QStringLiteral("DBEdit2"), QStringLiteral("VALOR2"), 462, 118);

    // The criteria's lists are drawn bold navy.
    for (DBComboBox* list : {DBComboBox3, DBComboBox1, DBComboBox2})
        platform::ui::emphasize(list);
    DBComboBox3->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox2->setSorted(true);
    DBComboBox2->setItems(FilterClause::operatorNames());
    // Runs once the pick has been written to the field, so currentOperator already returns the new
    // operator.
    DBComboBox2->onChange = [this] { DBComboBox2Change(); };
    for (platform::ui::DBEdit* edit : {DBEdit1, DBEdit2}) {
        edit->setMaxLength(valueWidth);
        edit->installEventFilter(this);
    }
    // A new criterion starts with IGUAL, which takes no second value.
    DBEdit2->setCursor(Qt::ForbiddenCursor);
    return grid;
}

void TF_FiltroGlobal2::centreOnScreen()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event)
{
    // A click, a double click or entering the edit all apply the edit's rule.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick || type == QEvent::FocusIn) {
        if (watched == DBEdit1)
            platform::ui::guard([this] { DBEdit1Click(); });
        else if (watched == DBEdit2)
            platform::ui::guard([this] { DBEdit2Click(); });
    }
    // The event is passed on, so the edit still handles the click or focus itself, with its
    // read-only state already set.
    return QDialog::eventFilter(watched, event);
}

// Handlers ----------------------------------------------------------------------------------

void TF_FiltroGlobal2::Q_CriterioAfterInsert(Query& DataSet)
{
    DataSet.fieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("E"));
    DataSet.fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("IGUAL"));
    // CampoDefault is the first field of the caller's query, so a new criterion names a field even
    // before the user picks one.
    if (DBComboBox1->currentIndex() < 0)
        DataSet.fieldByName(QStringLiteral("CAMPO")).setAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change()
{
    // Values the new operator does not use are removed: changing from ENTRE to MAIOR empties the
    // second edit, and changing to NULO empties both.
    const QString op = currentOperator();
    if (op == nulo)
        clearValue(DBEdit1);
    if (op != entre)
        clearValue(DBEdit2);
}

QString TF_FiltroGlobal2::currentOperator() const
{
    const platform::db::Field* field = Q_Criterio->findField(QStringLiteral("OPERADOR"));
    // Without a current row the result is empty, which is neither NULO nor ENTRE: the first edit
    // is then editable and the second is not.
    return field && Q_Criterio->currentRow() >= 0 ? field->asString().trimmed() : QString();
}

void TF_FiltroGlobal2::DBEdit1Click() { setEditable(DBEdit1, currentOperator() != nulo); }

void TF_FiltroGlobal2::DBEdit2Click() { setEditable(DBEdit2, currentOperator() == entre); }

void TF_FiltroGlobal2::B_OK1Click()
{
    // The row still being edited has to be posted before Filtro reads the criteria.
    if (Q_Criterio->active())
        Q_Criterio->post();
    accept();
}

void TF_FiltroGlobal2::B_Cancela1Click() { reject(); }

// Filtro ------------------------------------------------------------------------------------

void TF_FiltroGlobal2::Filtro(Query* MTable)
{
    // Comes before the dialog, because a row inserted there takes its default field from this
    // list.
    fillFieldList(*MTable);
    for (const platform::db::QueryParam& param : MTable->params())
        ParametersValues << param.value();
    // The values must go on every way out, cancelling and exceptions included. Otherwise the next
    // call would append to them, and restoreParameters, which works by position, would hand out
    // the old ones.
    const auto forgetParameters = qScopeGuard([this] { ParametersValues.clear(); });
    // Splitting at the markers drops the conditions of an earlier filter, so filtering again
    // replaces them instead of adding to them.
    const MarkedStatement statement(MTable->sql());

    if (!Q_Criterio->active())
        Q_Criterio->open();
    Q_Criterio->first();
    OK = false;
    if (exec() != QDialog::Accepted)
        return;

    // A missing result means an unsound criterion. An empty list means no criteria at all, and
    // gives the statement without a WHERE clause.
    const std::optional<QStringList> conditions = conditionsOver(*MTable);
    if (!conditions || !statementAccepted(statement.probe(*conditions))) {
        platform::ui::MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), platform::ui::MsgDlgType::Error,
                                 platform::ui::mbOK, nullptr, parentWidget());
        return;
    }
    const platform::ui::BusyCursor busy;
    // The caller's query is left untouched up to this point, so a cancelled or refused filter
    // keeps its statement. The parameters belong to the new text: they are filled after it is set
    // and before it is opened.
    MTable->setSql(statement.filtered(*conditions));
    restoreParameters(*MTable);
    MTable->open();
    OK = true;
}

std::optional<QStringList> TF_FiltroGlobal2::conditionsOver(const Query& MTable) const
{
    try {
        return FilterClause(MTable).lines(criteria());
    } catch (const FilterClause::InvalidDate&) {
        platform::ui::MessageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"),
                                 platform::ui::MsgDlgType::Error, platform::ui::mbOK, nullptr, parentWidget());
        // A wrong date has had its own message, so the call is abandoned here, before Filtro can
        // show its general one.
        platform::ui::Abort();
    } catch (const FilterClause::InvalidCriterion&) {
        // No message here: Filtro shows the same one for this as for a statement the database
        // refuses.
        return std::nullopt;
    }
}

void TF_FiltroGlobal2::fillFieldList(const Query& MTable)
{
    QStringList names;
    for (int i = 0; i < MTable.fieldCount(); ++i)
        names << MTable.field(i).name();
    DBComboBox1->setItems(names);
    // Gives an empty string when the query has no fields, where names[0] would be out of range.
    CampoDefault = names.value(0);
}

QList<FilterClause::Criterion> TF_FiltroGlobal2::criteria() const
{
    QList<FilterClause::Criterion> result;
    const auto text = [this](const char* name) { return Q_Criterio->fieldByName(QLatin1String(name)).asString(); };
    // Reading moves the criteria query's current row to the end; Filtro returns it to the first
    // row before the dialog is shown again.
    for (Q_Criterio->first(); !Q_Criterio->eof(); Q_Criterio->next())
        result << FilterClause::Criterion{text("CONECTOR"), text("CAMPO"), text("OPERADOR"), text("VALOR1"),
                                          text("VALOR2")};
    return result;
}

bool TF_FiltroGlobal2::statementAccepted(const QStringList& lines) const
{
    const platform::ui::BusyCursor busy;
    // A query of its own takes the trial, so a refused statement does not disturb the caller's
    // query.
    Query probe(QStringLiteral("Data_Base"));
    probe.setSql(lines);
    // The trial text still contains the parameters of the caller's statement, so they need values
    // before it is opened.
    restoreParameters(probe);
    try {
        probe.open();
        probe.close();
        return true;
    } catch (const std::exception&) {
        // Whatever the database objects to, the criteria are at fault.
        return false;
    }
}

void TF_FiltroGlobal2::restoreParameters(Query& query) const
{
    std::vector<platform::db::QueryParam>& params = query.params();
    // Values are matched by position up to the shorter of the two lists: three saved values and
    // two parameters fill both parameters and leave the third value unused.
    for (qsizetype i = 0; i < ParametersValues.size() && i < qsizetype(params.size()); ++i)
        params[std::size_t(i)].setValue(ParametersValues[i]);
}
