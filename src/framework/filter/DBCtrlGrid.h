#pragma once

#include <QPointer>
#include <QWidget>

#include "DataSource.h"

class QScrollBar;

/// A control grid: one panel of data-aware controls stands on the query's current row, the
/// other rows are painted in the panel's layout; `rowCount` rows show at a time. Clicking a
/// painted row makes it current.
class DBCtrlGrid : public QWidget {
    Q_OBJECT
public:
    DBCtrlGrid(platform::db::DataSource* source, int rowCount, int rowHeight, QWidget* parent = nullptr);

    /// Where the window puts the data-aware controls of one row.
    QWidget* panel() const { return panel_; }
    /// The first row shown, counted from 0.
    int topRow() const { return top_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::db::Query* query() const { return source_ ? source_->dataSet() : nullptr; }
    void followQuery();
    void scrollTo(int top);
    QRect slot(int row) const;
    void paintRow(QPainter& painter, int row) const;

    QPointer<platform::db::DataSource> source_;
    int rowCount_;
    int rowHeight_;
    QWidget* panel_;
    QScrollBar* scrollBar_;
    int top_ = 0;
};
