// The library's three exports and its load and unload.
#include "ModuleExports.h"

#include "Connection.h"
#include "MappingTables.h"
#include "ModuleLifecycle.h"
#include "SoapBindings.h"

extern "C" {

VELKO_EXPORT void VELKO_HOST_CALL DBSync(void* /*ignored*/, void* handle, void* /*ignored*/)
{
    ModuleLifecycle::instance().dbSync(static_cast<platform::db::Connection*>(handle));
}

VELKO_EXPORT void VELKO_HOST_CALL Ex_F_Parametro(void* /*ignored*/, unsigned char modal)
{
    ModuleLifecycle::instance().exFParametro(modal != 0);
}

VELKO_EXPORT void VELKO_HOST_CALL LibExit()
{
    ModuleLifecycle::instance().libExit();
}

} // extern "C"

namespace {

/// Load: the units' own start-up (SOAP registrations, mapping tables), then the library's.
/// Unload: the library's tear-down, then the units' in reverse.
struct LibraryLifetime {
    LibraryLifetime()
    {
        registerAllSoapBindings();
        data::json::buildMappingTables();
        ModuleLifecycle::instance().load();
    }
    ~LibraryLifetime()
    {
        ModuleLifecycle::instance().unload();
        data::json::releaseMappingTables();
    }
};

LibraryLifetime lifetime;

} // namespace
