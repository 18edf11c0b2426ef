#include "Guard.h"

#include <QDebug>

#include <stdexcept>

#include "Application.h"
#include "EAbort.h"

namespace platform::ui {

namespace {

void report(const std::exception& e)
{
    if (Application* app = Application::instance()) {
        try {
            app->handleException(e);
        } catch (const EAbort&) {
        } catch (const std::exception& inner) {
            qWarning("exception while showing an exception: %s", inner.what());
        }
        return;
    }
    qWarning("unhandled exception: %s", e.what());
}

} // namespace

void guard(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EAbort&) {
        // The operation has shown its own message.
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        report(std::runtime_error("Unknown exception"));
    }
}

} // namespace platform::ui
