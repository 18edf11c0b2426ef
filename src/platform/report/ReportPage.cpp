/*
 * Derives the printable area from paper, orientation and margins, first in millimetres, then in
 * whole units. pageLayout gives Qt the same values.
 */
#include "ReportPage.h"

#include <cmath>

namespace platform::report {

namespace {

// A4 portrait with 10 mm margins leaves 190 mm: 190 / 25.4 * 96 = 718.1, floored to 718.
int toUnits(double mm) { return int(std::floor(mm / 25.4 * ReportPage::unitsPerInch)); }

} // namespace

QSizeF ReportPage::usableSizeMm(QPageLayout::Orientation o) const
{
    QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    // Only the paper turns; each margin keeps its side.
    if (o == QPageLayout::Landscape)
        size.transpose();
    return {size.width() - marginsMm.left() - marginsMm.right(), size.height() - marginsMm.top() - marginsMm.bottom()};
}

int ReportPage::usableWidth(QPageLayout::Orientation o) const { return toUnits(usableSizeMm(o).width()); }

int ReportPage::usableHeight(QPageLayout::Orientation o) const { return toUnits(usableSizeMm(o).height()); }

QPageLayout ReportPage::pageLayout() const
{
    return QPageLayout(QPageSize(paper), orientation, marginsMm, QPageLayout::Millimeter);
}

} // namespace platform::report
