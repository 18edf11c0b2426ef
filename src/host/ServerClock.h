#pragma once

/// The tolerance between the server's clock and the local one: 0.125 day (three hours).
constexpr double serverClockTolerance = 0.125;

/// Whether two clocks, as day numbers, agree closely enough to open the modal window.
/// A difference of exactly the tolerance still agrees.
constexpr bool clocksAgree(double server, double local)
{
    return !(server - serverClockTolerance > local || server + serverClockTolerance < local);
}
