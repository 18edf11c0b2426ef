#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include "DBGridColumn.h"

#include "Query.h"

namespace platform::ui {

/// The rows of a query as a table: one row per record, one column per grid column (or per
/// visible field when the grid defines none). Edits put the query into editing.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(QObject* parent = nullptr);

    void setQuery(platform::db::Query* query);
    platform::db::Query* query() const { return query_; }
    void setColumns(const QList<DBGridColumn>& columns);
    /// The columns in use: the defined ones, or one per visible field titled by its name.
    const QList<DBGridColumn>& columns() const { return effective_; }
    platform::db::Field* fieldAt(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    /// The rows of a query read in pages come as the view scrolls to them.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    /// A search (a view's keyboard search) that matches none of the rows read so far reads the
    /// next pages until one matches.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    bool readOnly = false;

private:
    void reset();
    QString displayText(const platform::db::Field& field, int row) const;

    QPointer<platform::db::Query> query_;
    QList<DBGridColumn> defined_;
    QList<DBGridColumn> effective_;
    bool fetchFailed_ = false;
};

} // namespace platform::ui
