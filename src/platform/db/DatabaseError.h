#pragma once

#include <stdexcept>
#include <string>

#include "DbExport.h"

namespace platform::db {

/// Every failure of the database layer: the driver's message, unchanged.
class DB_EXPORT EDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An Oracle construct the translator does not know; the message names it.
class DB_EXPORT ESqlTranslationError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

/// A modify or delete of the update cache that changed no row.
class DB_EXPORT ERecordChanged : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

} // namespace platform::db
