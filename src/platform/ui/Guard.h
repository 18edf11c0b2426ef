#pragma once

#include <functional>
#include <utility>

namespace platform::ui {

/// Runs `action` so that no exception crosses the Qt event loop: the silent abort is
/// swallowed, anything else goes to the application's exception handler.
void guard(const std::function<void()>& action);

/// Wraps a slot so that it runs through `guard`.
template <typename Slot> auto guarded(Slot slot)
{
    return [slot = std::move(slot)](auto&&... args) { guard([&] { slot(std::forward<decltype(args)>(args)...); }); };
}

} // namespace platform::ui
