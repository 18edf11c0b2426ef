#pragma once

#include <exception>

namespace platform::ui {

/// The silent abort: ends an operation after its own message; no handler shows it.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

/// Raises the silent abort.
[[noreturn]] inline void Abort() { throw EAbort(); }

} // namespace platform::ui
