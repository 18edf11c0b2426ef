/*
 * Keeps a table view and a query on the same row in both directions. setDataSource() and
 * bindQuery() wire the source and its query to the model; currentChanged then carries the user's
 * moves to the query, and followQuery() carries the query's moves back, with following_ set to
 * stop the echo. A model reset applies the column widths and the current row again.
 */
#include "DBGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>

#include <algorithm>

#include "DataSource.h"
#include "GridCellDelegate.h"
#include "Guard.h"
#include "Localizer.h"
#include "LocalizerKeys.h"
#include "Query.h"

namespace platform::ui {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), cellDelegate_(new GridCellDelegate(this))
{
    // The model must be set before the connections below, as setModel() creates the selection
    // model they use.
    setModel(&model_);
    setItemDelegate(cellDelegate_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(20);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, guarded([this](int section) {
        if (onTitleClick && section >= 0 && section < columns().size())
            onTitleClick(columns()[section]);
    }));
    // The user's moves reach the query; the query's moves reach the grid (without echo). The
    // selection model lives as long as the model, so one connection serves every query.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            guarded([this](const QModelIndex& current, const QModelIndex& previous) {
                // Moves made in code, such as setSelectedIndex(), pass here too and report the
                // column left. After a reset there is no valid previous cell, so nothing is
                // reported.
                if (previous.isValid() && previous.column() != current.column() && onColumnExit)
                    onColumnExit(previous.column());
                platform::db::Query* query = dataSet();
                // Comparing rows keeps a move along the same row from reaching the query.
                if (!following_ && query && query->active() && current.isValid() && current.row() != query->currentRow())
                    query->moveTo(current.row());
            }));
    // The view drops its current cell on a reset. Its own slot was connected earlier, by
    // setModel(), so it has run before this one restores the row.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        followQuery();
    });
    platform::lang::bindLocalized(this, "noDataText", platform::lang::keys::gridNoData, QString());
}

void DBGrid::setDataSource(platform::db::DataSource* source)
{
    // Without this, the former source could still rebind the grid when its data set changes.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &platform::db::DataSource::dataSetChanged, this, &DBGrid::bindQuery);
    bindQuery();
}

platform::db::Query* DBGrid::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

void DBGrid::bindQuery()
{
    // Must come before setQuery(), while the model still knows the former query; binding the same
    // query again would otherwise double the connections.
    if (model_.query())
        disconnect(model_.query(), nullptr, this, nullptr);
    model_.setQuery(dataSet());
    if (platform::db::Query* query = dataSet()) {
        connect(query, &platform::db::Query::currentRowChanged, this, &DBGrid::followQuery);
        connect(query, &platform::db::Query::updateRecord, this, &DBGrid::commitEditor);
    }
}

void DBGrid::commitEditor()
{
    QWidget* editor = cellDelegate_->openEditor();
    if (!editor)
        return;
    // The value is committed before closing, since closing releases the editor. NoHint keeps the
    // view from opening another editor afterwards.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DBGrid::followQuery()
{
    platform::db::Query* query = dataSet();
    // Already there: the user's own move, whose selection (Ctrl, Shift) must stay as it is.
    if (!query || !query->active() || query->currentRow() < 0 || currentIndex().row() == query->currentRow())
        return;
    following_ = true;
    // Rows just added or read are laid out later; scrolling before that stops at the old end.
    executeDelayedItemsLayout();
    // Keeps the user's column while the row changes, within the columns there are: column 5
    // becomes 2 when only three remain, and no current cell counts as column 0.
    const int column = std::max(0, currentIndex().column());
    setCurrentIndex(model_.index(query->currentRow(), std::min(column, model_.columnCount() - 1)));
    following_ = false;
}

void DBGrid::setColumns(const QList<DBGridColumn>& columns) { model_.setColumns(columns); }

void DBGrid::setColumnTitle(int index, const QString& title)
{
    // An unchanged title returns early, which spares the model a needless new column list.
    if (index < 0 || index >= columns().size() || columns()[index].title == title)
        return;
    QList<DBGridColumn> changed = columns();
    changed[index].title = title;
    setColumns(changed);
}

void DBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // The titles' size hints depend on the font, and the widths are bounded by them.
    if (event->type() == QEvent::FontChange)
        applyWidths();
}

void DBGrid::setNoDataText(const QString& text)
{
    noDataText_ = text;
    viewport()->update();
}

QModelIndex DBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    platform::db::Query* query = dataSet();
    // The rows are fetched first because the base class picks its target from the rows the model
    // has at that moment.
    if (cursorAction == MoveEnd && modifiers.testFlag(Qt::ControlModifier) && query && query->canFetchMore())
        guard([query] { query->fetchAll(); });
    return QTableView::moveCursor(cursorAction, modifiers);
}

void DBGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (noDataText_.isEmpty() || model_.rowCount() > 0)
        return;
    // A table view draws its content on the viewport, so the painter must open there and not on
    // the grid itself.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, noDataText_);
}

void DBGrid::applyWidths()
{
    // A column is never narrower than its title; a stretched last column takes the room left.
    const int count = int(model_.columns().size());
    for (int i = 0; i < count; ++i) {
        // The larger value wins: a width of 40 under a title that needs 65 gives 65.
        if (!(horizontalHeader()->stretchLastSection() && i == count - 1))
            setColumnWidth(i, std::max(model_.columns()[i].width, horizontalHeader()->sectionSizeHint(i)));
        setColumnHidden(i, !model_.columns()[i].visible);
    }
}

void DBGrid::setReadOnly(bool readOnly)
{
    // The flag is what the model and isReadOnly() go by; the triggers decide which clicks and keys
    // open an editor, so the two must change together.
    model_.readOnly = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
}

// Without a current cell the column is -1, reported as 0 like the first column.
int DBGrid::selectedIndex() const { return std::max(0, currentIndex().column()); }

void DBGrid::setSelectedIndex(int column)
{
    const int row = std::max(0, currentIndex().row());
    setCurrentIndex(model_.index(row, column));
}

void DBGrid::selectNextColumn()
{
    const int count = model_.columnCount();
    // With three columns, 2 wraps to 0; the check also avoids a division by zero when there are
    // none.
    if (count > 0)
        setSelectedIndex((selectedIndex() + 1) % count);
}

} // namespace platform::ui
