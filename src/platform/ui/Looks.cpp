#include "Looks.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace platform::ui {

void emphasize(QWidget* widget)
{
    // Only the weight is set: family and size keep following the window's font.
    QFont bold;
    bold.setBold(true);
    widget->setFont(bold);
    // Only the active and inactive groups: the disabled group keeps its greyed text.
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, Qt::darkBlue);
    widget->setPalette(palette);
}

void showWholeTabs(QTabWidget* pages)
{
    pages->setUsesScrollButtons(false);
    pages->setElideMode(Qt::ElideNone);
}

} // namespace platform::ui
