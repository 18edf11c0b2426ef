#pragma once

#include <string>

#include "../DatabaseError.h"

namespace platform::db::sql {

/// An Oracle construct the translator does not rewrite.
[[noreturn]] inline void throwUnsupported(const std::string& construct)
{
    throw ESqlTranslationError("Unsupported Oracle construct: " + construct);
}

/// An outer join written with (+) that has no faithful ANSI form.
[[noreturn]] inline void throwOuterJoin(const std::string& reason)
{
    throw ESqlTranslationError("Outer join (+) cannot be rewritten: " + reason);
}

/// A construct Oracle itself refuses, with Oracle's error text.
[[noreturn]] inline void throwOracleError(const std::string& oracleMessage)
{
    throw ESqlTranslationError(oracleMessage);
}

/// Text that is not SQL of the translated subset.
[[noreturn]] inline void throwSyntax(const std::string& what, std::size_t offset)
{
    throw ESqlTranslationError("Cannot translate SQL: " + what + " at offset " + std::to_string(offset));
}

} // namespace platform::db::sql
