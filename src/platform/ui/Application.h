#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QApplication;

namespace platform::ui {

/// The module's application object: it uses the host's QApplication when there is one and
/// creates its own otherwise, owns the module's windows, and holds the exception handler
/// that every guarded handler reports to.
class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    static Application* instance();

    /// Makes sure the Qt application exists (the hidden application window of the platform).
    /// Under the host's QApplication the object becomes its child, so that the host can find
    /// the module's objects by name.
    void ensureHandle();
    /// Takes ownership of a top-level window: destroyed with this object unless deleted before.
    void adopt(QWidget* window);
    /// The first window made the main window; later ones do not replace it.
    void setMainFormIfNone(QWidget* window);
    QWidget* mainForm() const { return mainForm_; }

    using ExceptionHandler = std::function<void(const std::exception&)>;
    void setOnException(ExceptionHandler handler) { onException_ = std::move(handler); }
    bool hasExceptionHandler() const { return bool(onException_); }
    /// Reports an exception that a guarded handler let through.
    void handleException(const std::exception& e);

private:
    std::unique_ptr<QApplication> ownApplication_;
    std::vector<QPointer<QWidget>> windows_;
    QPointer<QWidget> mainForm_;
    ExceptionHandler onException_;
};

} // namespace platform::ui
