#include "SpeedButton.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

#include "KeypadEnter.h"

namespace platform::ui {

SpeedButton::SpeedButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
    setAutoRaise(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // As on the platform, a toolbar button is clicked or reached by its shortcut, never focused:
    // the Enter of the last field must not land on it.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: navy; }"
                                 "QToolButton:disabled { color: gray; }"));
}

void SpeedButton::setGlyph(const QIcon& glyph)
{
    setIcon(glyph);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

QSize SpeedButton::sizeHint() const
{
    // 65 × 26 unless the caption and glyph need more: a caption is never cut.
    const QSize needed = QToolButton::sizeHint();
    return {std::max(65, needed.width()), std::max(26, needed.height())};
}

QSize SpeedButton::minimumSizeHint() const { return sizeHint(); }

QAction* addClickItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                      QAbstractButton* target)
{
    auto* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcuts(withKeypadEnter(shortcut));
    item->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(item, &QAction::triggered, target, [target] {
        if (target->isEnabled())
            target->click();
    });
    return item;
}

} // namespace platform::ui
