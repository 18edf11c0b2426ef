/*
 * Supplies what items share: geometry set in one call, and a stretched height equal to the plain
 * height unless overridden.
 */
#include "ReportItem.h"

namespace platform::report {

ReportItem::ReportItem(QString name) : name_(std::move(name)) {}

ReportItem::~ReportItem() = default;

void ReportItem::setGeometry(int l, int t, int w, int h)
{
    left = l;
    top = t;
    width = w;
    height = h;
}

int ReportItem::stretchedHeight(ReportCanvas&, const PrintContext&) const { return height; }

} // namespace platform::report
