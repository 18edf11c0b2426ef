#pragma once

#include <functional>
#include <string>
#include <vector>

/// The user-interface library's deferred unit initialization and finalization: what
/// registers a finalization during the module's life is undone, in reverse order, by
/// `finalize` before the library is freed.
class ControlSuite {
public:
    static ControlSuite& instance();

    /// Starts the suite; its own finalization is the first one registered.
    void initialize();
    bool initialized() const { return initialized_; }
    void registerFinalization(std::function<void()> finalization);
    /// Runs the finalizations in reverse order of registration and empties the list.
    void finalize();
    bool pending() const { return !finalizations_.empty(); }

    /// The message for a library freed without `finalize`.
    static constexpr const char* missingFinalize = "Need call dxFinalize before free library!";

private:
    std::vector<std::function<void()>> finalizations_;
    bool initialized_ = false;
};
