#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

/// Loads the module library as the ERP does and calls its three exports.
class ModuleLoader {
public:
    /// Loads the library (its start-up runs now); throws with dlerror's text on failure.
    explicit ModuleLoader(const QString& libraryPath);
    /// Frees the library (its unload runs now).
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    void dbSync(platform::db::Connection& handle) const;
    void exFParametro(bool modal) const;
    void libExit() const;

    /// The library beside the program (installed) or in the build tree.
    static QString defaultLibraryPath();

private:
    template <typename F> F symbol(const char* name) const;

    void* library_ = nullptr;
};
