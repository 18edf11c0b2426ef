/*
 * Shows a window of query rows with one set of live controls: followQuery puts the panel over the
 * current row, and paintEvent draws the other visible rows from the query's cells in the same
 * layout. Query signals, resizing and the scroll bar all lead to followQuery, which keeps top_ in
 * range. Clicking and scrolling move the query's own current row, so the grid holds no selection
 * of its own.
 */
#include "DBCtrlGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "DataAwareControl.h"
#include "Field.h"
#include "Guard.h"
#include "Query.h"

DBCtrlGrid::DBCtrlGrid(platform::db::DataSource* source, int rowCount, int rowHeight, QWidget* parent)
    : QWidget(parent), source_(source), rowCount_(rowCount), rowHeight_(rowHeight), panel_(new QWidget(this)),
      scrollBar_(new QScrollBar(Qt::Vertical, this))
{
    setFixedHeight(rowCount_ * rowHeight_);
    scrollBar_->setFixedWidth(scrollBar_->sizeHint().width());
    scrollBar_->setPageStep(rowCount_);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &DBCtrlGrid::scrollTo);
    panel_->setAutoFillBackground(true);

    platform::db::Query* q = query();
    for (auto signal : {&platform::db::Query::rowsReset, &platform::db::Query::currentRowChanged,
                        &platform::db::Query::stateChanged})
        connect(q, signal, this, &DBCtrlGrid::followQuery);
    for (auto signal : {&platform::db::Query::rowChanged, &platform::db::Query::rowInserted,
                        &platform::db::Query::rowRemoved})
        connect(q, signal, this, &DBCtrlGrid::followQuery);
    followQuery();
}

void DBCtrlGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    followQuery();
}

QRect DBCtrlGrid::slot(int row) const
{
    return QRect(0, (row - top_) * rowHeight_, width() - scrollBar_->width(), rowHeight_);
}

void DBCtrlGrid::followQuery()
{
    const platform::db::Query* q = query();
    const int count = q && q->active() ? q->recordCount() : 0;
    const int current = q && q->active() ? q->currentRow() : -1;
    // Shifts the window just far enough to hold the current row: with 8 rows shown and row 10
    // current, top_ must lie between 3 and 10.
    if (current >= 0)
        top_ = std::clamp(top_, current - rowCount_ + 1, current);
    // Keeps the last page full: 12 rows with 8 shown allow top_ up to 4, and fewer rows than slots
    // force it to 0.
    top_ = std::clamp(top_, 0, std::max(0, count - rowCount_));
    {
        // Without the blocker, setValue would emit valueChanged and re-enter scrollTo, which can
        // move the current row.
        const QSignalBlocker blocker(scrollBar_);
        scrollBar_->setRange(0, std::max(0, count - rowCount_));
        scrollBar_->setValue(top_);
    }
    scrollBar_->setGeometry(width() - scrollBar_->width(), 0, scrollBar_->width(), height());
    const bool shown = current >= top_ && current < top_ + rowCount_;
    panel_->setGeometry(slot(current >= 0 ? current : 0));
    panel_->setVisible(shown || count == 0);
    panel_->setEnabled(current >= 0);
    update();
}

void DBCtrlGrid::scrollTo(int top)
{
    // Scrolling carries the current row along, so that it stays in view.
    platform::db::Query* q = query();
    const int current = q->currentRow();
    // Scrolling to top 5 with 8 rows shown allows rows 5 to 12: current row 3 becomes 5, row 9
    // stays.
    const int shown = std::clamp(current, top, top + rowCount_ - 1);
    if (current >= 0 && shown != current)
        platform::ui::guard([&] { q->moveTo(shown); });
    // Set after the move, because the query's signals can run followQuery meanwhile and shift
    // top_.
    top_ = top;
    followQuery();
}

void DBCtrlGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const platform::db::Query* q = query();
    if (!q || !q->active())
        return;
    const int last = std::min(q->recordCount(), top_ + rowCount_);
    for (int row = top_; row < last; ++row)
        if (row != q->currentRow() || !panel_->isVisible())
            paintRow(painter, row);
}

void DBCtrlGrid::paintRow(QPainter& painter, int row) const
{
    const platform::db::Query* q = query();
    const QPoint origin = slot(row).topLeft();
    for (QWidget* control : panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* dataAware = dynamic_cast<platform::ui::DataAwareControl*>(control);
        const platform::db::Field* field = dataAware ? q->findField(dataAware->dataLink().fieldName()) : nullptr;
        if (!field)
            continue;
        const QRect box = control->geometry().translated(origin);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setFont(control->font());
        painter.setPen(control->palette().color(control->foregroundRole()));
        const QString text = platform::db::Field::toText(
            platform::db::Field::toVariant(q->cellAt(row, field->index()), field->type()), field->type());
        painter.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* event)
{
    platform::db::Query* q = query();
    // With rows 29 pixels high and top_ at 3, a click at y = 60 gives 3 + 60 / 29 = row 5.
    const int row = top_ + event->position().toPoint().y() / rowHeight_;
    if (!q || !q->active() || row >= q->recordCount() || row == q->currentRow())
        return;
    platform::ui::guard([&] { q->moveTo(row); });
    // By now the panel has followed the query to the clicked row, so the control under the same
    // point can take the focus with this one click.
    if (QWidget* control = panel_->childAt(event->position().toPoint() - panel_->pos()))
        control->setFocus(Qt::MouseFocusReason);
}
