/*
 * Keeps the module's windows and its QApplication in a workable order of life. ensureHandle()
 * borrows or creates the QApplication, adopt() collects windows, and the destructor takes them
 * down before an own QApplication goes.
 */
#include "Application.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>

namespace platform::ui {

namespace {
Application* current = nullptr;
// QApplication keeps references to these, so they must outlive it and cannot be locals of
// ensureHandle().
int argc = 1;
char argv0[] = "velko-module";
char* argv[] = {argv0, nullptr};
} // namespace

Application::Application() { current = this; }

Application::~Application()
{
    // Newest first; a window already deleted elsewhere has a null pointer here, which delete
    // ignores.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        delete it->data();
    windows_.clear();
    // Everything the module owns goes before a QApplication of the module's own.
    while (!children().isEmpty())
        delete children().first();
    if (current == this)
        current = nullptr;
}

Application* Application::instance() { return current; }

void Application::ensureHandle()
{
    // With an application of its own the object takes no parent, since it owns that application
    // itself.
    if (!QApplication::instance())
        ownApplication_ = std::make_unique<QApplication>(argc, argv);
    else if (!ownApplication_ && !parent())
        setParent(QApplication::instance());
}

void Application::adopt(QWidget* window)
{
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](const QPointer<QWidget>& w) { return w.isNull(); }),
                   windows_.end());
    windows_.emplace_back(window);
}

void Application::setMainFormIfNone(QWidget* window)
{
    if (!mainForm_)
        mainForm_ = window;
}

void Application::handleException(const std::exception& e)
{
    if (onException_) {
        onException_(e);
        return;
    }
    // The platform's own display, until the module installs its handler.
    QMessageBox box(QMessageBox::Critical, QString(), QString::fromUtf8(e.what()), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace platform::ui
