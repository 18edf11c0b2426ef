/*
 * Turns row heights into page plans by arithmetic alone, painting nothing. Each page starts from
 * startPage and takes rows until the next one would cross the footer's top.
 */
#include "PagePlanner.h"

namespace platform::report {

PagePlanner::PagePlanner(const PageFrame& frame) : frame_(frame) {}

PagePlan PagePlanner::startPage(bool first) const
{
    PagePlan page;
    page.header = !first || frame_.headerOnFirstPage;
    page.columnHeaderTop = page.header ? frame_.headerHeight : 0;
    page.footerTop = frame_.pageHeight - frame_.footerHeight;
    return page;
}

std::vector<PagePlan> PagePlanner::plan(const std::vector<int>& rowHeights) const
{
    std::vector<PagePlan> pages;
    PagePlan page = startPage(true);
    int y = page.columnHeaderTop + frame_.columnHeaderHeight;
    for (int row = 0; row < int(rowHeights.size()); ++row) {
        const int height = rowHeights[row];
        // With footerTop 1000, a row of 20 at y 980 ends exactly at 1000 and stays; at 981 it
        // moves to a new page.
        if (!page.rows.empty() && y + height > page.footerTop) {
            page.footer = true;
            pages.push_back(std::move(page));
            // Assigning a fresh plan also gives the moved-from page an empty row list again.
            page = startPage(false);
            y = page.columnHeaderTop + frame_.columnHeaderHeight;
        }
        page.rows.push_back({row, y, height});
        y += height;
    }
    page.footer = frame_.footerOnLastPage;
    pages.push_back(std::move(page));
    return pages;
}

} // namespace platform::report
