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

template <typename T> T& child(QWidget& window, const char* name)
{
    auto* found = window.findChild<T*>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(std::string("no ") + name + " in " + window.objectName().toStdString());
    return *found;
}

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

} // namespace

DetailRoundTrip::DetailRoundTrip(QWidget& list) : list_(list) {}

DetailRoundTrip::Times DetailRoundTrip::run(QWidget& list)
{
    DetailRoundTrip trip(list);
    QCoreApplication::instance()->installEventFilter(&trip);
    trip.timer_.start();
    child<QAbstractButton>(list, "B_Altera").click(); // returns when the detail window has closed
    QCoreApplication::instance()->removeEventFilter(&trip);
    if (!trip.error_.empty())
        throw std::runtime_error(trip.error_);
    if (trip.gravaClicked_ < 0)
        throw std::runtime_error("the detail window was not saved");

    FirstRowsPaint paint;
    child<QAbstractItemView>(list, "DBGrid1").viewport()->update();
    const QDeadlineTimer deadline(30000);
    while (!paint.seen()) {
        if (deadline.hasExpired())
            throw std::runtime_error("the list did not paint after the save");
        QCoreApplication::processEvents();
    }
    trip.times_.saved = elapsedMs(trip.timer_) - trip.gravaClicked_;
    return trip.times_;
}

bool DetailRoundTrip::eventFilter(QObject* watched, QEvent* event)
{
    if (!detailPainted_ && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String("F_ParametroDetalhe")) {
        detailPainted_ = true;
        // Queued: it runs once the paint is done.
        QTimer::singleShot(0, this, [this] {
            times_.opened = elapsedMs(timer_);
            try {
                saveAndClose();
            } catch (const std::exception& e) { // no exception may cross the window's loop
                error_ = e.what();
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            }
        });
    }
    return false;
}

void DetailRoundTrip::saveAndClose()
{
    QWidget* detail = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("F_ParametroDetalhe") && window->isVisible())
            detail = window;
    if (!detail)
        throw std::runtime_error("no detail window");
    auto& unit = child<QComboBox>(*detail, "DBCUnidade_Compra");
    unit.setCurrentIndex(unit.currentIndex() == 0 ? 1 : 0);
    gravaClicked_ = elapsedMs(timer_);
    child<QAbstractButton>(*detail, "B_Grava").click();
}
