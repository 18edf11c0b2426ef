/*
 * Paints cells from a copy of the style option that the owner can recolour, and reports clicks in
 * the check column. It changes no model data itself: the box changes only when the owner's
 * onToggle updates the value.
 */
#include "SelectionDelegate.h"

#include <QApplication>
#include <QMouseEvent>

#include "Guard.h"

SelectionDelegate::SelectionDelegate(QObject* parent, int checkColumn)
    : QStyledItemDelegate(parent), checkColumn_(checkColumn)
{
}

void SelectionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (index.column() == checkColumn_) {
        cell.features |= QStyleOptionViewItem::HasCheckIndicator;
        // Any text other than "1", empty included, shows as unchecked; the text is then cleared so
        // the digit is not drawn beside the box.
        cell.checkState = cell.text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        cell.text.clear();
    }
    // The owner's colours replace the platform's selection highlight.
    cell.state &= ~QStyle::State_Selected;
    // Runs after initStyleOption, which would otherwise overwrite the owner's colours.
    if (onCustomDraw)
        onCustomDraw(painter, cell, index);
    const QWidget* view = option.widget;
    (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
}

bool SelectionDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                    const QModelIndex& index)
{
    if (index.column() != checkColumn_ || event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !onToggle)
        return false;
    platform::ui::guard([&] { onToggle(index.row()); });
    return true;
}
