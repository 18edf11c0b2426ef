/*
 * Keeps the finalizations as a stack: registering pushes one, finalizing pops and runs the newest.
 */
#include "ControlSuite.h"

ControlSuite& ControlSuite::instance()
{
    static ControlSuite suite;
    return suite;
}

void ControlSuite::initialize()
{
    initialized_ = true;
    registerFinalization([this] { initialized_ = false; });
}

void ControlSuite::registerFinalization(std::function<void()> finalization)
{
    finalizations_.push_back(std::move(finalization));
}

void ControlSuite::finalize()
{
    while (!finalizations_.empty()) {
        // Taken off the list before it runs, so a finalization may register another and the loop
        // still reaches it.
        auto finalization = std::move(finalizations_.back());
        finalizations_.pop_back();
        finalization();
    }
}
