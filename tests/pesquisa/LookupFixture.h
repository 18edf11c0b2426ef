#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "Application.h"
#include "TestDatabase.h"

class QDialog;
class QWidget;

namespace platform::ui {
class DBGrid;
}

/// A lookup test: a fresh reference database behind "Data_Base" and the module's application
/// object, which collects what would reach the error dialog (nothing, unless a test says so).
class LookupTest : public BoundDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs a statement on the host's connection.
    void execute(const QString& sql);
    /// The number of rows of `table` as the database holds them.
    int rowsOf(const QString& table);

    platform::ui::Application application;
    QStringList reportedErrors;
};

// The user's side of a modal lookup. Open does not return until the dialog closes, so a test
// schedules what the user does before calling Open.

/// Runs `actions` once `dialog` is on screen; a dialog the actions leave open (a failed
/// assertion) is cancelled so that Open returns. When Open fails before the dialog shows, the
/// actions are still pending: process events before the next Open so that they are dropped.
void whileShown(QDialog* dialog, std::function<void()> actions);
/// Presses the button `buttonName` ("mbOK", ...) of the next message box; keeps its text.
void answerMessageBox(const char* buttonName, QString* text = nullptr);

void typeWord(QWidget* box, const QString& word);
void pressKey(QWidget* control, int key);
/// Clicks the title of the grid's column titled `title`.
void clickTitle(platform::ui::DBGrid* grid, const QString& title);
void clickCell(platform::ui::DBGrid* grid, int row, int column);
void doubleClickCell(platform::ui::DBGrid* grid, int row, int column);

/// The titles of the columns the grid shows.
QStringList visibleTitles(const platform::ui::DBGrid* grid);
/// The texts the grid shows in the column titled `title`, top to bottom.
QStringList columnTexts(const platform::ui::DBGrid* grid, const QString& title);
