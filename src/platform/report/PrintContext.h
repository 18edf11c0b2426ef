#pragma once

#include <QDateTime>

namespace platform::report {

/// What the items of a band see while it prints.
struct PrintContext {
    int pageNumber = 1;
    /// The moment the print run began, the same on every page.
    QDateTime printedAt;
    /// The dataset row a detail band prints; -1 in the other bands.
    int row = -1;
    /// The width between the page margins, in units.
    int bandWidth = 0;
};

} // namespace platform::report
