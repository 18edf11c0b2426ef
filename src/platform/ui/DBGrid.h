#pragma once

#include <QPointer>
#include <QTableView>

#include <functional>

#include "DBGridColumn.h"
#include "QueryTableModel.h"

#include "DataSource.h"

namespace platform::ui {

class GridCellDelegate;

/// The classic data grid: the rows of the query behind a data source, its current row kept
/// in step with the query's, clickable column titles and a selected column.
class DBGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QString noDataText READ noDataText WRITE setNoDataText)
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(platform::db::DataSource* source);
    platform::db::DataSource* dataSource() const { return source_; }
    platform::db::Query* dataSet() const;
    /// Defines the columns; without any, the grid shows one column per visible field.
    void setColumns(const QList<DBGridColumn>& columns);
    const QList<DBGridColumn>& columns() const { return model_.columns(); }
    /// Gives the column at `index` another title (a translation); the column widens to show it.
    Q_INVOKABLE void setColumnTitle(int index, const QString& title);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return model_.readOnly; }
    /// The selected column, counted from 0.
    int selectedIndex() const;
    void setSelectedIndex(int column);
    /// Moves the selected column one to the right, from the last back to the first.
    void selectNextColumn();
    /// Writes the open cell editor's text to its field and closes the editor.
    void commitEditor();
    /// Shown in the middle of a grid without rows; none unless a translation file gives one.
    const QString& noDataText() const { return noDataText_; }
    void setNoDataText(const QString& text);

    /// A click on a column title.
    std::function<void(const DBGridColumn&)> onTitleClick;
    /// The selected column is about to change (the column left, counted from 0).
    std::function<void(int column)> onColumnExit;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    /// Ctrl+End goes to the last row of the query, also one not read yet.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void bindQuery();
    void followQuery();
    void applyWidths();

    GridCellDelegate* const cellDelegate_;
    QPointer<platform::db::DataSource> source_;
    QueryTableModel model_;
    bool following_ = false;
    QString noDataText_;
};

} // namespace platform::ui
