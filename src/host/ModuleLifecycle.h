#pragma once

#include <QPointer>

namespace platform::db {
class Connection;
}
#include "Application.h"

class TF_Parametro;

/// The module's life from load to unload, and what the three exports do.
class ModuleLifecycle {
public:
    static ModuleLifecycle& instance();

    /// Library initialization: control suite, module-wide windows, data module, date format.
    void load();
    /// Binds to the host's connection and takes over its session parameters and language.
    void dbSync(platform::db::Connection* handle);
    /// Opens the parameters window, modal or not, guarded by the server clock.
    void exFParametro(bool modal);
    /// Releases the module-wide objects before the host frees the library.
    void libExit();
    /// Library unload: what remains is destroyed with the application object.
    void unload();

    platform::ui::Application& application() { return *application_; }

private:
    ModuleLifecycle() = default;
    /// A new list window owned by the application object; F_Parametro designates it.
    TF_Parametro* createListWindow();
    void releaseModuleWideObjects();

    // Owned; null when the host's QApplication already destroyed it as its child.
    QPointer<platform::ui::Application> application_;
};
