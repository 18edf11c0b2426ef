#pragma once

#include <QDateTime>

#include <vector>

#include "PagePlanner.h"
#include "PrintContext.h"
#include "ReportCanvas.h"

class QPagedPaintDevice;
class QPainter;

namespace platform::report {

class Report;
class ReportBand;

/// One print run of a report: measures the rows, plans the pages and paints them.
class ReportRenderer {
public:
    ReportRenderer(Report& report, QPainter& painter, QPagedPaintDevice& device);

    /// Paints every page and returns how many there were.
    int run();

private:
    int rowCount() const;
    std::vector<int> measureRows();
    PageFrame frame() const;
    void paintPage(const PagePlan& plan, int pageNumber);
    void paintBand(ReportBand* band, int top, int height, int pageNumber, int row);

    Report& report_;
    QPagedPaintDevice& device_;
    ReportCanvas canvas_;
    QDateTime printedAt_;
};

} // namespace platform::report
