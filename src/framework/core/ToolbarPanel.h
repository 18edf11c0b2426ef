#pragma once

#include <QFrame>

#include "ToolbarGlyph.h"

class QHBoxLayout;

namespace platform::ui {
class SpeedButton;
}

/// The framework's toolbar arrangement: `Panel_ToolBar` (white, as high as its buttons need)
/// holding the `Panel_TopToolBar` strip, the `ToolBar1` row of buttons started by
/// `Panel_Separator_1`, and the `Bevel_Panel` line at the bottom.
class ToolbarPanel : public QFrame {
    Q_OBJECT
public:
    explicit ToolbarPanel(QWidget* parent, const QString& toolBarName = QStringLiteral("ToolBar1"));

    /// Appends a toolbar button showing the glyph of its action, or puts it just before `before`.
    platform::ui::SpeedButton* addButton(const QString& name, const QString& caption, const QString& hint,
                                         ToolbarGlyph::Action glyph, platform::ui::SpeedButton* before = nullptr);
    /// Appends a divider (a separator of `width` pixels between groups of buttons).
    void addDivider(int width = 8);
    QWidget* toolBar() const { return toolBar_; }

private:
    QWidget* toolBar_;
    QHBoxLayout* buttons_;
};
