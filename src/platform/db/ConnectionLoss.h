#pragma once

#include <string>

#include "DbExport.h"

namespace platform::db {

/// A broken link to the database server as the caller meets it: one message however it broke
/// (a killed session, a restart, a server stopped, refusing or not answering). The driver's own
/// words, which may name the server's address, go to the log only.
class DB_EXPORT ConnectionLoss {
public:
    /// Logs `driverText` and throws EConnectionLost with the layer's message.
    [[noreturn]] static void raise(const std::string& driverText);
    /// The layer's message for a broken link.
    static const char* message();
};

} // namespace platform::db
