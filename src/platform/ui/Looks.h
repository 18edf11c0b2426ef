#pragma once

class QTabWidget;
class QWidget;

namespace platform::ui {

/// Bold navy text, as names shown beside codes are drawn; a disabled control keeps the
/// platform's disabled look.
void emphasize(QWidget* widget);

/// Every tab caption shown whole: no scroll arrows, no elision; the tab bar's width then
/// counts in the window's minimum width.
void showWholeTabs(QTabWidget* pages);

} // namespace platform::ui
