/*
 * Drives the module's windows from timers and saves a picture of each screen. waitFor() polls for
 * a window and passes it to the next step: the list, then the detail window, then the history. The
 * last two run their own event loops inside a button click, so each wait is set up before the
 * click and fires within it. succeeded_ gathers the failures and decides the exit code.
 */
#include "ScreenshotTaker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int pollMs = 100;
// 100 attempts with 100 ms between them give a window about ten seconds to open.
constexpr int maxAttempts = 100;

// The list is not modal, so it is searched among the visible top-level windows.
QWidget* openList()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QLatin1String("F_Parametro"))
            return window;
    return nullptr;
}

/// A window once its own loop runs: while its show handler still reads the data, it is visible
/// but not yet the modal window.
QWidget* modalNamed(const char* name)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->objectName() == QLatin1String(name) ? modal : nullptr;
}

QWidget* openDetail() { return modalNamed("F_ParametroDetalhe"); }

QWidget* openHistory() { return modalNamed("F_HistoricoParametro"); }

} // namespace

ScreenshotTaker::ScreenshotTaker(const QString& dir) : dir_(dir)
{
    // A folder that cannot be made shows as the first picture that cannot be written.
    dir_.mkpath(QStringLiteral("."));
    QTimer::singleShot(0, this, [this] { waitFor("F_Parametro", openList, &ScreenshotTaker::takeList); });
}

void ScreenshotTaker::waitFor(const char* name, Finder find, Step step, int attempt)
{
    if (QWidget* window = find()) {
        (this->*step)(window);
        return;
    }
    if (attempt == maxAttempts) {
        fail(QStringLiteral("the window %1 did not open").arg(QLatin1String(name)));
        return;
    }
    // The retry is a timer and not a sleep, so the event loop can go on opening the window.
    QTimer::singleShot(pollMs, this, [=, this] { waitFor(name, find, step, attempt + 1); });
}

void ScreenshotTaker::takeList(QWidget* list)
{
    save(list, QStringLiteral("lista"));
    auto* grid = list->findChild<QAbstractItemView*>(QStringLiteral("DBGrid1"));
    auto* altera = list->findChild<QAbstractButton*>(QStringLiteral("B_Altera"));
    if (!grid || !altera || grid->model()->rowCount() == 0) {
        fail(QStringLiteral("the list shows no set to open"));
        return;
    }
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The detail window runs its own loop inside the click: it is taken from there.
    waitFor("F_ParametroDetalhe", openDetail, &ScreenshotTaker::takeDetail);
    // Returns only when the detail window has closed, after takeDetail() has run inside it.
    altera->click();
    // Still false when the click came back without a detail window having been seen.
    if (!detailTaken_)
        fail(QStringLiteral("B_Altera opened no detail window"));
    list->close();
    QCoreApplication::exit(succeeded_ ? 0 : 1);
}

void ScreenshotTaker::takeDetail(QWidget* detail)
{
    detailTaken_ = true;
    if (auto* pages = detail->findChild<QTabWidget*>(QStringLiteral("pgItens")))
        takePages(detail, pages);
    else
        fail(QStringLiteral("the detail window has no pages"));
    // The history is optional: without the button no picture is taken and nothing fails.
    if (auto* historico = detail->findChild<QAbstractButton*>(QStringLiteral("B_Historico"))) {
        waitFor("F_HistoricoParametro", openHistory, &ScreenshotTaker::takeHistory);
        historico->click();
    }
    detail->close();
}

void ScreenshotTaker::takeHistory(QWidget* history)
{
    save(history, QStringLiteral("historico"));
    history->close();
}

void ScreenshotTaker::takePages(QWidget* window, QTabWidget* pages)
{
    for (int i = 0; i < pages->count(); ++i) {
        // The page must be in front before the picture, because save() grabs the whole window as
        // it is shown.
        pages->setCurrentIndex(i);
        QWidget* page = pages->widget(i);
        // Only tab widgets directly below the page count. The recursion handles their own pages in
        // the same way, so a page with two inner pages gives two pictures and none of itself.
        const auto inner = page->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly);
        if (inner.isEmpty())
            save(window, QStringLiteral("detalhe-") + page->objectName());
        for (QTabWidget* innerPages : inner)
            takePages(window, innerPages);
    }
}

void ScreenshotTaker::save(QWidget* window, const QString& name)
{
    const QString file = dir_.filePath(name + QStringLiteral(".png"));
    if (window->grab().save(file))
        QTextStream(stdout) << file << '\n';
    else
        fail(QStringLiteral("cannot write ") + file);
}

void ScreenshotTaker::fail(const QString& reason)
{
    // exit() only asks the loops to end and the calling code runs on, so a caller that cannot
    // continue must return itself.
    QTextStream(stderr) << "velko-host: " << reason << '\n';
    succeeded_ = false;
    // Leaves every loop, the detail window's included.
    QCoreApplication::exit(1);
}
