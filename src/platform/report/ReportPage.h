#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

namespace platform::report {

/// Paper, orientation and margins of a report. Lengths are millimetres; the layout is in
/// units, screen pixels at 96 dots per inch.
class ReportPage {
public:
    static constexpr double unitsPerInch = 96.0;

    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// Left, top, right and bottom margins in millimetres.
    QMarginsF marginsMm{10, 10, 10, 10};

    /// The width between the margins in whole units (a partial unit is not printable).
    int usableWidth(QPageLayout::Orientation o) const;
    int usableHeight(QPageLayout::Orientation o) const;
    int usableWidth() const { return usableWidth(orientation); }
    int usableHeight() const { return usableHeight(orientation); }
    /// The page as Qt's printing classes take it.
    QPageLayout pageLayout() const;

private:
    QSizeF usableSizeMm(QPageLayout::Orientation o) const;
};

} // namespace platform::report
