// The clock guard of the modal window.
#include <gtest/gtest.h>

#include "ServerClock.h"

namespace {

// Tests the clock comparison at the edge of its limit, in both directions. Times are counted in
// days, so 0.125 is 3/24, three hours, and a second is 1/86400.
constexpr double oneSecond = 1.0 / 86400;
// This value and 0.125 are exact in binary, so the cases of exactly three hours suffer no
// rounding.
constexpr double local = 46000.5;

struct ClockCase {
    const char* name;
    double server;
    bool agree;
};

TEST(ServerClock, ThreeHoursAgreeThreeHoursAndOneSecondDoNot)
{
    const ClockCase cases[] = {
        {"same time", local, true},
        {"server exactly 3 hours ahead", local + 0.125, true},
        {"server exactly 3 hours behind", local - 0.125, true},
        {"server 3 hours and 1 second ahead", local + 0.125 + oneSecond, false},
        {"server 3 hours and 1 second behind", local - 0.125 - oneSecond, false},
    };
    for (const ClockCase& c : cases)
        EXPECT_EQ(clocksAgree(c.server, local), c.agree) << c.name;
}

} // namespace
