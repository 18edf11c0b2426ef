#pragma once

#include <functional>
#include <utility>

namespace platform::ui {

/// Runs `action` so that no exception crosses the Qt event loop: the silent abort is
/// swallowed, anything else goes to the application's exception handler.
void guard(const std::function<void()>& action);

/// As `guard`, for code that runs inside a view's commit, paint or focus change: a failure
/// is reported once control is back in the event loop, because the modal window that reports
/// it would otherwise run while the editor or widget that called is being destroyed.
void guardQueued(const std::function<void()>& action);

/// Wraps a slot so that it runs through `guard`.
template <typename Slot> auto guarded(Slot slot)
{
    return [slot = std::move(slot)](auto&&... args) { guard([&] { slot(std::forward<decltype(args)>(args)...); }); };
}

} // namespace platform::ui
