#pragma once

#include <string>

#include "DatabaseError.h"

namespace platform::db {

/// A number with more significant digits than the database keeps exactly; refused before it
/// is stored changed.
class DB_EXPORT EInexactNumber : public EDatabaseError {
public:
    EInexactNumber(const std::string& number, int digits)
        : EDatabaseError("SQLite cannot hold the number " + number + " exactly: it keeps " + std::to_string(digits)
                         + " significant digits"),
          number_(number), digits_(digits)
    {
    }
    const std::string& number() const { return number_; }
    int digits() const { return digits_; }

private:
    std::string number_;
    int digits_;
};

} // namespace platform::db
