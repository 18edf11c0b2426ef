#include "Person.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "DBGrid.h"

namespace person {

namespace {

/// A person works in the window in front: when a dialog closes, the window manager activates
/// the window below it again, which the offscreen platform leaves to the test.
void bringToFront(QWidget* control)
{
    QWidget* window = control->window();
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the window cannot come to the front";
}

} // namespace

void click(QWidget* button)
{
    bringToFront(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void tick(QAbstractButton* box)
{
    bringToFront(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

void type(QWidget* edit, const QString& text)
{
    bringToFront(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void leave(QWidget* control)
{
    bringToFront(control);
    QTest::keyClick(control, Qt::Key_Tab);
}

void pressF3(QWidget* control)
{
    bringToFront(control);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F3);
}

void showPage(QTabWidget* pages, QWidget* page)
{
    bringToFront(pages);
    QTabBar* tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(pages->indexOf(page)).center());
}

void clickCell(platform::ui::DBGrid& grid, int row, int column)
{
    bringToFront(&grid);
    // Leaving a row may re-read the grid (a dropped row) and put the cursor elsewhere: a
    // person looks and clicks the cell again.
    for (int attempt = 0; attempt < 2 && grid.currentIndex() != grid.model()->index(row, column); ++attempt)
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, column)).center());
}

void typeInCell(platform::ui::DBGrid& grid, int row, int column, const QString& text)
{
    clickCell(grid, row, column);
    QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void pickInLookup(QWidget* lookup, const QString& key)
{
    auto* grid = lookup->findChild<platform::ui::DBGrid*>(QStringLiteral("DBGrid1"));
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 0).data().toString() == key) {
            clickCell(*grid, row, 0);
            break;
        }
    click(lookup->findChild<QAbstractButton*>(QStringLiteral("B_OK")));
}

} // namespace person
