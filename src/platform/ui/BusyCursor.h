#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace platform::ui {

/// Shows the database-busy cursor for its lifetime; the default cursor comes back in every case.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform::ui
