/*
 * Carries out one print run on a painter that is already open: it measures the detail rows, lets
 * PagePlanner split them into pages, then paints the pages in order. Measuring and painting share
 * one canvas and one start time, so planned heights are in the units painted and each page shows
 * the same moment.
 */
#include "ReportRenderer_p.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "Query.h"
#include "Report.h"

namespace platform::report {

namespace {

// A missing band and a disabled one count alike: neither prints and, through heightOf, neither
// takes up room.
ReportBand* printable(ReportBand* band) { return band && band->enabled ? band : nullptr; }

int heightOf(ReportBand* band) { return printable(band) ? band->height : 0; }

} // namespace

// The canvas reads the painter's device while it is constructed, so the painter must be active by
// then.
ReportRenderer::ReportRenderer(Report& report, QPainter& painter, QPagedPaintDevice& device)
    : report_(report), device_(device), canvas_(painter), printedAt_(QDateTime::currentDateTime())
{
}

int ReportRenderer::rowCount() const
{
    const platform::db::Query* data = report_.dataSet;
    return data && data->active() && printable(report_.band(BandType::Detail)) ? data->recordCount() : 0;
}

std::vector<int> ReportRenderer::measureRows()
{
    std::vector<int> heights;
    ReportBand* detail = report_.band(BandType::Detail);
    // A null detail band makes rowCount 0, so the loop never dereferences it. The page number
    // passed is 0 because pages are not planned yet.
    for (int row = 0; row < rowCount(); ++row)
        heights.push_back(detail->heightFor(canvas_, PrintContext{0, printedAt_, row, report_.bandWidth()}));
    return heights;
}

PageFrame ReportRenderer::frame() const
{
    return PageFrame{report_.page.usableHeight(),
                     heightOf(report_.band(BandType::PageHeader)),
                     heightOf(report_.band(BandType::ColumnHeader)),
                     heightOf(report_.band(BandType::PageFooter)),
                     report_.headerOnFirstPage,
                     report_.footerOnLastPage};
}

int ReportRenderer::run()
{
    const std::vector<PagePlan> pages = PagePlanner(frame()).plan(measureRows());
    for (int i = 0; i < int(pages.size()); ++i) {
        // The device already has its first page once the painter begins; calling newPage for it
        // too would leave a blank page in front.
        if (i > 0)
            device_.newPage();
        paintPage(pages[i], i + 1);
    }
    return int(pages.size());
}

void ReportRenderer::paintPage(const PagePlan& plan, int pageNumber)
{
    if (plan.header)
        paintBand(report_.band(BandType::PageHeader), 0, heightOf(report_.band(BandType::PageHeader)), pageNumber, -1);
    paintBand(report_.band(BandType::ColumnHeader), plan.columnHeaderTop, heightOf(report_.band(BandType::ColumnHeader)),
              pageNumber, -1);
    for (const PlacedRow& row : plan.rows)
        paintBand(report_.band(BandType::Detail), row.top, row.height, pageNumber, row.row);
    if (plan.footer)
        paintBand(report_.band(BandType::PageFooter), plan.footerTop, heightOf(report_.band(BandType::PageFooter)),
                  pageNumber, -1);
}

void ReportRenderer::paintBand(ReportBand* band, int top, int height, int pageNumber, int row)
{
    if (!printable(band))
        return;
    // Runs after all pages are planned, so whatever it changes, the planned positions stay as they
    // are.
    if (band->beforePrint)
        band->beforePrint(*band);
    band->paint(canvas_, top, height, PrintContext{pageNumber, printedAt_, row, report_.bandWidth()});
}

} // namespace platform::report
