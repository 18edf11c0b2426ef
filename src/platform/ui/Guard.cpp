/*
 * Catches exceptions before they reach Qt and passes them to the application, or to the log when
 * there is none. Both guards run the action at once; guardQueued delays only the report.
 */
#include "Guard.h"

#include <QCoreApplication>
#include <QDebug>

#include <exception>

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
    // EAbort is a std::exception too, so its handler must stand first or it would be reported.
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

void guardQueued(const std::function<void()>& action)
{
    std::exception_ptr failure;
    try {
        action();
    } catch (const EAbort&) {
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        return;
    QObject* context = Application::instance() ? static_cast<QObject*>(Application::instance()) : QCoreApplication::instance();
    // The lambda holds the exception by value, which keeps it alive after this function returns;
    // rethrowing it inside guard sorts it as usual.
    QMetaObject::invokeMethod(
        context, [failure] { guard([&] { std::rethrow_exception(failure); }); }, Qt::QueuedConnection);
}

} // namespace platform::ui
