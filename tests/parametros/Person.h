#pragma once

#include <QString>

class QAbstractButton;
class QTabWidget;
class QWidget;

namespace platform::ui {
class DBGrid;
}

/// What a person does with the mouse and the keyboard, on real widgets.
namespace person {

void click(QWidget* button);
/// Clicks a check box or radio button on its indicator.
void tick(QAbstractButton* box);
/// Replaces the text of an edit or memo by `text`, as typed.
void type(QWidget* edit, const QString& text);
/// Leaves a control with the Tab key.
void leave(QWidget* control);
void pressF3(QWidget* control);
void showPage(QTabWidget* pages, QWidget* page);
/// Clicks a cell, opens its editor, replaces its text and confirms with Enter.
void typeInCell(platform::ui::DBGrid& grid, int row, int column, const QString& text);
/// Clicks a cell of the grid.
void clickCell(platform::ui::DBGrid& grid, int row, int column);
/// In a lookup dialog: clicks the row whose first column shows `key`, then OK.
void pickInLookup(QWidget* lookup, const QString& key);

} // namespace person
