#pragma once

#include <QStyledItemDelegate>

#include <functional>

/// Draws the cells of the multi-select view: the owner's custom drawing sets the colours, the
/// selection column shows its "1"/"0" as a check box, and a click on that box toggles it.
class SelectionDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SelectionDelegate(QObject* parent, int checkColumn);

    /// Fills the cell's background and chooses its text colour before the text is drawn.
    std::function<void(QPainter*, QStyleOptionViewItem&, const QModelIndex&)> onCustomDraw;
    /// The user clicked the check box of `row`.
    std::function<void(int row)> onToggle;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    int checkColumn_;
};
