/*
 * Opens the module as a shared library and calls its exports by name, looking each one up at the
 * time of the call; a library or symbol that cannot be found becomes an exception.
 */
#include "ModuleLoader.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "Connection.h"
#include "ProgramFiles.h"

namespace {
#if defined(__i386__)
// On 32-bit x86 this passes the first three integer or pointer arguments in registers; both sides
// of a call must agree on it.
#define HOST_CALL __attribute__((regparm(3)))
#else
#define HOST_CALL
#endif
using DBSyncFn = void(HOST_CALL*)(void*, void*, void*);
using ExFParametroFn = void(HOST_CALL*)(void*, unsigned char);
using LibExitFn = void(HOST_CALL*)();
} // namespace

ModuleLoader::ModuleLoader(const QString& libraryPath)
    : library_(dlopen(libraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL))
{
    if (!library_)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
}

// The handle is never null here: when the constructor throws, the destructor does not run.
ModuleLoader::~ModuleLoader() { dlclose(library_); }

// F must match the real signature of the export, since the cast cannot check it.
template <typename F> F ModuleLoader::symbol(const char* name) const
{
    void* address = dlsym(library_, name);
    if (!address)
        throw std::runtime_error(std::string("the module does not export ") + name);
    return reinterpret_cast<F>(address);
}

void ModuleLoader::dbSync(platform::db::Connection& handle) const
{
    symbol<DBSyncFn>("DBSync")(nullptr, &handle, nullptr);
}

void ModuleLoader::exFParametro(bool modal) const
{
    symbol<ExFParametroFn>("Ex_F_Parametro")(nullptr, modal ? 1 : 0);
}

void ModuleLoader::libExit() const { symbol<LibExitFn>("LibExit")(); }

QString ModuleLoader::defaultLibraryPath()
{
    return ProgramFiles::find(QStringLiteral(VELKO_MODULE_FILE_NAME), QStringLiteral(VELKO_MODULE_BUILD_DIR));
}
