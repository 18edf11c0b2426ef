#include "LocalizerAnnouncer.h"

namespace platform::lang {

LocalizerAnnouncer& LocalizerAnnouncer::instance()
{
    // Lives as long as the library that holds it: a module unloaded by its host takes it along.
    static LocalizerAnnouncer announcer;
    return announcer;
}

} // namespace platform::lang
