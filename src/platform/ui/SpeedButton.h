#pragma once

#include <QToolButton>

class QAction;
class QMenu;

namespace platform::ui {

/// A toolbar button of the framework: flat, at least 65 × 26, bold navy caption with its accelerator,
/// a hint on hover, and a glyph above the caption (greyed while the button is disabled).
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent = nullptr);

    /// Shows `glyph` above the caption.
    void setGlyph(const QIcon& glyph);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

/// Adds a menu item named `name` whose shortcut and click perform a click on `target`, so
/// that rebinding the button also rebinds the item.
QAction* addClickItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                      QAbstractButton* target);

} // namespace platform::ui
