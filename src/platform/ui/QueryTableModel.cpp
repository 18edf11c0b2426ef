/*
 * Shows a query's fetched rows to Qt views and writes cell edits back into the query. setQuery()
 * ties the query's signals to the model, so inserts, removals and rereads rebuild it through
 * reset(), while fetched pages and changed rows are announced more narrowly. Cells resolve a
 * column position to a field by name through fieldAt() and then read the value by row. Rows come
 * on demand through canFetchMore() and fetchMore(), which match() also drives; after a failed
 * fetch they stop until the next reset().
 */
#include "QueryTableModel.h"

#include "DisplayFormat.h"
#include "Field.h"
#include "Guard.h"
#include "Query.h"

using platform::db::DataSetState;
using platform::db::Field;
using platform::db::FieldType;

namespace platform::ui {

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setQuery(platform::db::Query* query)
{
    // Without this, signals of the previous query would keep resetting a model that shows another
    // one.
    if (query_)
        disconnect(query_, nullptr, this, nullptr);
    query_ = query;
    if (query_) {
        connect(query_, &platform::db::Query::rowsReset, this, &QueryTableModel::reset);
        connect(query_, &platform::db::Query::rowInserted, this, &QueryTableModel::reset);
        connect(query_, &platform::db::Query::rowRemoved, this, &QueryTableModel::reset);
        // Qt needs beginInsertRows() before the rows exist and endInsertRows() after, so these two
        // signals must arrive as a pair. Both bounds are inclusive: 50 to 99 means fifty rows.
        connect(query_, &platform::db::Query::rowsAboutToBeFetched, this,
                [this](int first, int last) { beginInsertRows({}, first, last); });
        connect(query_, &platform::db::Query::rowsFetched, this, &QueryTableModel::endInsertRows);
        connect(query_, &platform::db::Query::rowChanged, this, [this](int row) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    reset();
}

void QueryTableModel::setColumns(const QList<DBGridColumn>& columns)
{
    defined_ = columns;
    reset();
}

void QueryTableModel::reset()
{
    beginResetModel();
    fetchFailed_ = false;
    effective_ = defined_;
    // With no defined columns the visible fields stand in, which needs an open query; a closed one
    // leaves zero columns.
    if (effective_.isEmpty() && query_ && query_->active()) {
        for (int i = 0; i < query_->fieldCount(); ++i) {
            const Field& f = query_->field(i);
            if (f.visible)
                effective_ << DBGridColumn{f.name(), f.displayLabel.isEmpty() ? f.name() : f.displayLabel};
        }
    }
    endResetModel();
}

Field* QueryTableModel::fieldAt(int column) const
{
    if (!query_ || !query_->active() || column < 0 || column >= effective_.size())
        return nullptr;
    return query_->findField(effective_[column].fieldName);
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !query_ || !query_->active() ? 0 : query_->fetchedCount();
}

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && query_ && query_->canFetchMore() && !fetchFailed_;
}

void QueryTableModel::fetchMore(const QModelIndex& parent)
{
    // The view asks while it scrolls or paints: a failure (a lost server) is reported once, not
    // thrown through the view, and the view stops asking until the rows are read anew.
    if (canFetchMore(parent))
        guardQueued([this] {
            try {
                query_->fetchMore();
            } catch (...) {
                fetchFailed_ = true;
                throw;
            }
        });
}

QModelIndexList QueryTableModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                       Qt::MatchFlags flags) const
{
    QModelIndexList found = QAbstractTableModel::match(start, role, value, hits, flags);
    auto* self = const_cast<QueryTableModel*>(this); // reading more rows changes what is shown, not what is
    while (found.isEmpty() && canFetchMore({})) {
        // Rows already searched are not searched again: the next round starts at the old row
        // count, without wrapping. With 50 rows read and 50 more fetched, it starts at row 50. An
        // unchanged count means nothing arrived, and stopping there prevents an endless loop.
        const int from = rowCount();
        self->fetchMore({});
        if (rowCount() == from)
            break;
        found = QAbstractTableModel::match(index(from, start.column()), role, value, hits, flags & ~Qt::MatchWrap);
    }
    return found;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(effective_.size()); }

QString QueryTableModel::displayText(const Field& field, int row) const
{
    // onGetText wins over the stored value and gets just the row number; the display format comes
    // next, for numbers that are not NULL.
    if (field.onGetText)
        return field.onGetText(row);
    const QVariant value = Field::toVariant(query_->cellAt(row, field.index()), field.type());
    if (!value.isNull() && !field.displayFormat.isEmpty()
        && (field.type() == FieldType::Float || field.type() == FieldType::Integer))
        return formatNumber(value.toDouble(), field.displayFormat);
    return Field::toText(value, field.type());
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    const Field* field = fieldAt(index.column());
    if (!field || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return displayText(*field, index.row());
    // An editor gets the plain value, without onGetText or displayFormat, since setData() hands
    // the edited text back to the field.
    case Qt::EditRole: return Field::toText(Field::toVariant(query_->cellAt(index.row(), field->index()), field->type()), field->type());
    case Qt::TextAlignmentRole:
        return int((field->type() == FieldType::Float || field->type() == FieldType::Integer ? Qt::AlignRight : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= effective_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return effective_[section].title;
    if (role == Qt::TextAlignmentRole)
        return int(effective_[section].titleAlignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool QueryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Field* field = fieldAt(index.column());
    if (role != Qt::EditRole || !field || readOnly)
        return false;
    bool written = false;
    guardQueued([&] {
        // The write goes to the query's current record, so the query must stand on the edited row
        // first. edit() is called just from Browse; in another state the write goes ahead without
        // it. written stays false if a step throws.
        if (query_->currentRow() != index.row())
            query_->moveTo(index.row());
        if (query_->state() == DataSetState::Browse)
            query_->edit();
        field->setAsString(value.toString());
        written = true;
    });
    return written;
}

} // namespace platform::ui
