#pragma once

#include <vector>

namespace platform::report {

/// The heights (in units) and options that decide where a page's bands go.
struct PageFrame {
    int pageHeight = 0;
    int headerHeight = 0;
    int columnHeaderHeight = 0;
    int footerHeight = 0;
    bool headerOnFirstPage = false;
    bool footerOnLastPage = false;
};

/// One dataset row on a page.
struct PlacedRow {
    int row;
    int top;
    int height;
};

/// What one page prints and where.
struct PagePlan {
    bool header = false;
    int columnHeaderTop = 0;
    std::vector<PlacedRow> rows;
    bool footer = false;
    int footerTop = 0;
};

/// Breaks the dataset's rows into pages: a row that does not fit above the footer starts a
/// new page, unless it is the first row of its page (an oversized row is printed anyway).
class PagePlanner {
public:
    explicit PagePlanner(const PageFrame& frame);

    /// The pages for rows of the given heights; at least one page, even without rows.
    std::vector<PagePlan> plan(const std::vector<int>& rowHeights) const;

private:
    PagePlan startPage(bool first) const;

    PageFrame frame_;
};

} // namespace platform::report
