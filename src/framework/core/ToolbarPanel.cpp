/*
 * Builds the white toolbar frame and fills its button row from left to right. The constructor
 * stacks a strip, the row and a bevel line, then closes the row with a stretch. Both add methods
 * count on that stretch staying the last item, because they insert in front of it.
 */
#include "ToolbarPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "SpeedButton.h"

namespace {

QWidget* whitePanel(QWidget* parent, const QString& name, int height)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setFixedHeight(height);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

} // namespace

ToolbarPanel::ToolbarPanel(QWidget* parent, const QString& toolBarName) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    // As high as the glyphs and captions of its buttons need, in any font.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(whitePanel(this, QStringLiteral("Panel_TopToolBar"), 5));
    toolBar_ = whitePanel(this, toolBarName, 30);
    // whitePanel fixed the height at 30; lifting the maximum leaves 30 as the minimum only, so
    // taller glyphs or fonts can make the row grow.
    toolBar_->setMaximumHeight(QWIDGETSIZE_MAX);
    column->addWidget(toolBar_);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(2);
    column->addWidget(bevel);

    buttons_ = new QHBoxLayout(toolBar_);
    buttons_->setContentsMargins(0, 2, 0, 2);
    buttons_->setSpacing(0);
    auto* separator = whitePanel(toolBar_, QStringLiteral("Panel_Separator_1"), 26);
    separator->setFixedWidth(1);
    buttons_->addWidget(separator);
    buttons_->addStretch();
}

platform::ui::SpeedButton* ToolbarPanel::addButton(const QString& name, const QString& caption, const QString& hint,
                                                   ToolbarGlyph::Action glyph, platform::ui::SpeedButton* before)
{
    auto* button = new platform::ui::SpeedButton(name, caption, hint, toolBar_);
    button->setGlyph(ToolbarGlyph::of(glyph));
    // indexOf gives -1 for a widget that is not in the row, so such a `before` ends in a plain
    // append.
    const int position = before ? buttons_->indexOf(before) : -1;
    // In a new row the separator is 0 and the stretch 1, so count() - 1 puts the first button at 1
    // and moves the stretch to 2.
    buttons_->insertWidget(position >= 0 ? position : buttons_->count() - 1, button);
    return button;
}

void ToolbarPanel::addDivider(int width)
{
    auto* divider = new QFrame(toolBar_);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(width);
    buttons_->insertWidget(buttons_->count() - 1, divider);
}
