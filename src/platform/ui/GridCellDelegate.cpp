/*
 * Remembers the editor it creates for a grid cell and handles Enter itself, while other events
 * keep Qt's handling.
 */
#include "GridCellDelegate.h"

#include <QKeyEvent>

namespace platform::ui {

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    editor_ = QStyledItemDelegate::createEditor(parent, option, index);
    return editor_;
}

QWidget* GridCellDelegate::openEditor() const
{
    // A closed editor is hidden at once and deleted later.
    return editor_ && editor_->isVisible() ? editor_.data() : nullptr;
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The commit must come first, while the editor is still open with its text.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // False lets the key travel on; skipping the base class keeps it from committing a
            // second time.
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace platform::ui
