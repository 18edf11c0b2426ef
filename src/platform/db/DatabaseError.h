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

/// A modify or delete of the update cache refused because another user changed or deleted
/// the row since it was read.
class DB_EXPORT ERecordChanged : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

/// The connection to the server broke; its transaction, if any, is gone with it.
class DB_EXPORT EConnectionLost : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

} // namespace platform::db
