#pragma once

#include <QDir>
#include <QObject>
#include <QString>

class QTabWidget;
class QWidget;

/// Takes the pictures of the module's screens on headless machines (the README's): the list
/// window, then every page of the first set's detail window, opened as a user would (select the
/// row, press B_Altera), then that set's change history. Closes what it opened and leaves the event loop when done.
class ScreenshotTaker : public QObject {
    Q_OBJECT
public:
    /// Starts once the event loop runs, on the list window opened non-modally before (its show
    /// handler processes events: a taker made earlier would find the window still empty).
    explicit ScreenshotTaker(const QString& dir);

    /// False when a window did not come or a picture could not be written.
    bool succeeded() const { return succeeded_; }

private:
    using Finder = QWidget* (*)();
    using Step = void (ScreenshotTaker::*)(QWidget* window);
    /// Runs `step` on the window named `name` as soon as `find` gives it; gives up after a while.
    void waitFor(const char* name, Finder find, Step step, int attempt = 0);
    void takeList(QWidget* list);
    void takeDetail(QWidget* detail);
    void takeHistory(QWidget* history);
    /// One picture per page; a page holding pages of its own gives one per inner page instead.
    void takePages(QWidget* window, QTabWidget* pages);
    void save(QWidget* window, const QString& name);
    void fail(const QString& reason);

    QDir dir_;
    bool succeeded_ = true;
    bool detailTaken_ = false;
};
