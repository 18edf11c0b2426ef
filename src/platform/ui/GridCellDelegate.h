#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace platform::ui {

/// The cell editor of the classic data grid. Enter writes the text to the field and closes
/// the editor at once, then travels on to the grid, whose window applies its Enter rule once.
/// (Qt's own delegate writes later, after the grid has moved on.)
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// The editor open in the grid, if any.
    QWidget* openEditor() const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPointer<QWidget> editor_;
};

} // namespace platform::ui
