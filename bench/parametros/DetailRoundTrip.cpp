/*
 * Drives the detail window from inside its own modal loop and times it. Both static entry points
 * install a temporary object as the application's event filter and click a button of the list. The
 * filter catches the window's first paint and queues a step that notes the time and then saves or
 * gives up the set. An error in that step is kept as text and thrown by the entry point once the
 * click has returned.
 */
#include "DetailRoundTrip.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

#include "FirstRowsPaint.h"

namespace {

// Searches the whole tree below the window; a missing widget throws, so callers can use the
// reference at once.
template <typename T> T& child(QWidget& window, const char* name)
{
    auto* found = window.findChild<T*>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(std::string("no ") + name + " in " + window.objectName().toStdString());
    return *found;
}

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

} // namespace

DetailRoundTrip::DetailRoundTrip(QWidget& list, bool newSet) : list_(list), newSet_(newSet) {}

double DetailRoundTrip::openNew(QWidget& list)
{
    DetailRoundTrip trip(list, true);
    QCoreApplication::instance()->installEventFilter(&trip);
    trip.timer_.start();
    child<QAbstractButton>(list, "B_Novo").click(); // returns when the detail window has closed
    QCoreApplication::instance()->removeEventFilter(&trip);
    if (!trip.error_.empty())
        throw std::runtime_error(trip.error_);
    if (!trip.detailPainted_)
        throw std::runtime_error("the detail window of a new set did not paint");
    return trip.times_.opened;
}

DetailRoundTrip::Times DetailRoundTrip::run(QWidget& list)
{
    DetailRoundTrip trip(list, false);
    QCoreApplication::instance()->installEventFilter(&trip);
    trip.timer_.start();
    child<QAbstractButton>(list, "B_Altera").click(); // returns when the detail window has closed
    QCoreApplication::instance()->removeEventFilter(&trip);
    if (!trip.error_.empty())
        throw std::runtime_error(trip.error_);
    // The field starts at -1, so a negative value means the Grava step was never reached.
    if (trip.gravaClicked_ < 0)
        throw std::runtime_error("the detail window was not saved");

    // Created only after the detail window has closed, so earlier paints of the list do not count;
    // the update asks for a paint even if nothing changed.
    FirstRowsPaint paint;
    child<QAbstractItemView>(list, "DBGrid1").viewport()->update();
    const QDeadlineTimer deadline(30000);
    while (!paint.seen()) {
        if (deadline.hasExpired())
            throw std::runtime_error("the list did not paint after the save");
        QCoreApplication::processEvents();
    }
    // Both times count from the first click: 900 ms now less 600 ms at Grava gives 300.
    trip.times_.saved = elapsedMs(trip.timer_) - trip.gravaClicked_;
    return trip.times_;
}

bool DetailRoundTrip::eventFilter(QObject* watched, QEvent* event)
{
    if (!detailPainted_ && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String("F_ParametroDetalhe")) {
        // Set before the step is queued, so further paints cannot queue it again.
        detailPainted_ = true;
        // Queued: it runs once the paint is done.
        QTimer::singleShot(0, this, [this] {
            times_.opened = elapsedMs(timer_);
            try {
                if (newSet_)
                    giveUpNewSet();
                else
                    saveAndClose();
            } catch (const std::exception& e) { // no exception may cross the window's loop
                error_ = e.what();
                // Closing the window ends its loop; otherwise the click in the entry point would
                // not return.
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            }
        });
    }
    return false;
}

QWidget& DetailRoundTrip::detailWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("F_ParametroDetalhe") && window->isVisible())
            return *window;
    throw std::runtime_error("no detail window");
}

void DetailRoundTrip::giveUpNewSet()
{
    // Sair asks whether to save the new set: the answer is Não, once the question is up.
    QTimer::singleShot(0, this, [] {
        if (QWidget* question = QApplication::activeModalWidget())
            if (auto* no = question->findChild<QAbstractButton*>(QStringLiteral("mbNo")))
                no->click();
    });
    // Blocks while the question is open, which is why the answer is queued beforehand.
    child<QAbstractButton>(detailWindow(), "B_Sair").click();
}

void DetailRoundTrip::saveAndClose()
{
    QWidget& detail = detailWindow();
    auto& unit = child<QComboBox>(detail, "DBCUnidade_Compra");
    // Index 0 becomes 1 and any other becomes 0, so there is always a change to save.
    unit.setCurrentIndex(unit.currentIndex() == 0 ? 1 : 0);
    gravaClicked_ = elapsedMs(timer_);
    child<QAbstractButton>(detail, "B_Grava").click();
}
