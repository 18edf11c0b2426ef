/*
 * Plays the user of a modal lookup and reads back what its grid shows. Open blocks until the
 * dialog closes, so the actions wait on zero-time timers and run inside the dialog's own event
 * loop. Clicks and keys go to the widgets as events, which makes the dialog's handlers run as they
 * would for a person. Columns are found by their visible titles. Around each test the fixture
 * gathers the exceptions reported to the application and fails the test if some are left at the
 * end.
 */
#include "LookupFixture.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include "Connection.h"
#include "DBGrid.h"
#include "Query.h"

void LookupTest::SetUp()
{
    BoundDatabaseTest::SetUp();
    application.setOnException([this](const std::exception& e) { reportedErrors << QString::fromUtf8(e.what()); });
}

// A test that provokes an error on purpose has to empty `reportedErrors` itself before it ends.
void LookupTest::TearDown() { EXPECT_TRUE(reportedErrors.isEmpty()) << reportedErrors.join(u'\n').toStdString(); }

void LookupTest::execute(const QString& sql)
{
    // The callback answers every name with an empty QVariant, so a statement given here has to
    // carry its values as literals.
    host->execute(sql, [](const QString&) { return QVariant(); });
}

// `table` is pasted into the statement as it stands, so it has to be a valid table name, with its
// schema where one is needed.
int LookupTest::rowsOf(const QString& table)
{
    platform::db::Query count(QStringLiteral("Data_Base"));
    count.setSqlText(QStringLiteral("select count(*) N from ") + table);
    count.open();
    return int(count.field(0).asInteger());
}

void whileShown(QDialog* dialog, std::function<void()> actions)
{
    // The user acts once the window is laid out: after the zero-time work its showing queued.
    QTimer::singleShot(0, dialog, [dialog, actions = std::move(actions)] {
        // Queued from inside the first timer, so it lines up behind the work that was already
        // waiting. With `dialog` as context, both timers are dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(0, dialog, [dialog, actions] {
            if (!dialog->isVisible())
                return;
            // A failed assertion returns only from `actions`, not from the test. Without this
            // guard the dialog would stay open and Open would never return.
            const auto cancelLeftOpen = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            actions();
        });
    });
}

// Call it before the step that shows the box: that step blocks, and the timer fires in the box's
// own event loop. `text` must still exist by then.
void answerMessageBox(const char* buttonName, QString* text)
{
    QTimer::singleShot(0, [buttonName, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no message box is shown";
        // Read before the click, because the click closes the box.
        if (text)
            *text = box->text();
        auto* button = box->findChild<QPushButton*>(QLatin1String(buttonName));
        ASSERT_NE(button, nullptr) << buttonName;
        button->click();
    });
}

void typeWord(QWidget* box, const QString& word)
{
    // Character by character with its text, so that letters like "À" are typed as well.
    for (const QChar letter : word)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

void pressKey(QWidget* control, int key) { QTest::keyClick(control, Qt::Key(key)); }

namespace {

// Hidden columns are passed over even if their title matches. A missing title marks the test as
// failed and yields column 0, so callers still have an index to go on with.
int columnTitled(const platform::ui::DBGrid* grid, const QString& title)
{
    const QList<platform::ui::DBGridColumn>& columns = grid->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].title == title && !grid->isColumnHidden(i))
            return i;
    ADD_FAILURE() << "no column titled " << title.toStdString();
    return 0;
}

// The point is in viewport coordinates, which is why the clicks are sent to the grid's viewport
// and not to the grid.
QPoint cellCentre(platform::ui::DBGrid* grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

} // namespace

void clickTitle(platform::ui::DBGrid* grid, const QString& title)
{
    QHeaderView* header = grid->horizontalHeader();
    const int section = columnTitled(grid, title);
    // The middle of the title, clear of the edges where a press would resize the column. A section
    // that starts at 100 and is 80 wide is clicked at 140.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void clickCell(platform::ui::DBGrid* grid, int row, int column)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, column));
}

void doubleClickCell(platform::ui::DBGrid* grid, int row, int column)
{
    // What the window system delivers for a double click: press, release, double click, release.
    const QPoint at = cellCentre(grid, row, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

QStringList visibleTitles(const platform::ui::DBGrid* grid)
{
    QStringList titles;
    for (int i = 0; i < grid->columns().size(); ++i)
        if (!grid->isColumnHidden(i))
            titles << grid->columns()[i].title;
    return titles;
}

// The texts come in the order of the grid's rows, so comparing them checks the sorting as well as
// the content.
QStringList columnTexts(const platform::ui::DBGrid* grid, const QString& title)
{
    const int column = columnTitled(grid, title);
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, column).data().toString();
    return texts;
}
