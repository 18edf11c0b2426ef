// The engine's layout rules, without painting: page widths, item placement, page breaks.
#include <gtest/gtest.h>

#include "PagePlanner.h"
#include "ReportBand.h"
#include "ReportLabel.h"
#include "ReportPage.h"

using namespace platform::report;

namespace {

struct PageCase {
    const char* name;
    QMarginsF marginsMm;
    QPageLayout::Orientation orientation;
    int width;
    int height;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class ReportPageTest : public testing::TestWithParam<PageCase> {};

TEST_P(ReportPageTest, UsableAreaIsInWholeUnitsAt96Dpi)
{
    ReportPage page;
    page.marginsMm = GetParam().marginsMm;
    page.orientation = GetParam().orientation;
    EXPECT_EQ(page.usableWidth(), GetParam().width);
    EXPECT_EQ(page.usableHeight(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    A4, ReportPageTest,
    testing::Values(
        // 190 mm = 718.1 units: the listing's portrait detail band.
        PageCase{"ListingPortrait", {10, 10, 10, 10}, QPageLayout::Portrait, 718, 1046},
        // 277 mm = 1046.9 units: a partial unit is dropped, not rounded up to 1047.
        PageCase{"ListingLandscape", {10, 10, 10, 10}, QPageLayout::Landscape, 1046, 718},
        // 197.3 mm wide and 271.6 mm high between the inconsistency report's margins.
        PageCase{"InconsistencyReport", {6.35, 6.35, 6.35, 19.05}, QPageLayout::Portrait, 745, 1026}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportBandTest, NewItemGoesTenUnitsRightOfTheRightmostEdge)
{
    ReportBand band(BandType::ColumnHeader, QStringLiteral("band"), 20);
    auto& first = band.add<ReportLabel>(QStringLiteral("first"));
    EXPECT_EQ(first.left, 1) << "an empty band starts at 1";
    first.width = 100;
    auto& second = band.add<ReportLabel>(QStringLiteral("second"));
    EXPECT_EQ(second.left, 111);
    second.width = 20;
    first.width = 300; // now reaches further right than the later item
    EXPECT_EQ(band.add<ReportLabel>(QStringLiteral("third")).left, 311);
}

struct PlanCase {
    const char* name;
    PageFrame frame;
    std::vector<int> rowHeights;
    /// Per page: the rows it holds, then whether it prints the header and the footer.
    std::vector<std::vector<int>> rowsPerPage;
    std::vector<bool> headers;
    std::vector<bool> footers;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class PagePlannerTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PagePlannerTest, BreaksRowsIntoPages)
{
    const PlanCase& c = GetParam();
    const std::vector<PagePlan> pages = PagePlanner(c.frame).plan(c.rowHeights);
    ASSERT_EQ(pages.size(), c.rowsPerPage.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<int> rows;
        int expectedTop = pages[p].columnHeaderTop + c.frame.columnHeaderHeight;
        for (const PlacedRow& row : pages[p].rows) {
            rows.push_back(row.row);
            EXPECT_EQ(row.top, expectedTop) << "page " << p + 1 << ": rows follow each other";
            expectedTop += row.height;
        }
        EXPECT_EQ(rows, c.rowsPerPage[p]) << "page " << p + 1;
        EXPECT_EQ(pages[p].header, c.headers[p]) << "page " << p + 1;
        EXPECT_EQ(pages[p].columnHeaderTop, pages[p].header ? c.frame.headerHeight : 0) << "page " << p + 1;
        EXPECT_EQ(pages[p].footer, c.footers[p]) << "page " << p + 1;
        EXPECT_EQ(pages[p].footerTop, c.frame.pageHeight - c.frame.footerHeight);
    }
}

// Page 1000 high, header 100, column header 20, footer 80: rows of 100 fit from 120 to 920,
// eight per page.
constexpr PageFrame listingLike{1000, 100, 20, 80, true, true};
constexpr PageFrame noFirstHeaderNoLastFooter{1000, 100, 20, 80, false, false};

INSTANTIATE_TEST_SUITE_P(
    Rows, PagePlannerTest,
    testing::Values(
        // A report with no data still prints one page with its header and footer.
        PlanCase{"NoRowsOnePage", listingLike, {}, {{}}, {true}, {true}},
        // Eight rows of 100 end exactly at the footer's top (920): still one page.
        PlanCase{"RowsFillThePageExactly", listingLike, std::vector<int>(8, 100), {{0, 1, 2, 3, 4, 5, 6, 7}}, {true}, {true}},
        // The ninth row would pass the footer: it opens page 2 under the header again.
        PlanCase{"NinthRowBreaks", listingLike, std::vector<int>(9, 100), {{0, 1, 2, 3, 4, 5, 6, 7}, {8}},
                 {true, true}, {true, true}},
        // Without the header on page 1 the rows start at 20 and nine fit (to 920).
        PlanCase{"HeaderLeftOffThePageOne", noFirstHeaderNoLastFooter, std::vector<int>(10, 100),
                 {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {9}}, {false, true}, {true, false}},
        // A row taller than the page is printed alone rather than pushed on for ever.
        PlanCase{"OversizedRowStandsAlone", listingLike, {100, 2000, 100}, {{0}, {1}, {2}}, {true, true, true},
                 {true, true, true}},
        // A stretched row that does not fit moves whole to the next page.
        PlanCase{"StretchedRowMovesWhole", listingLike, {300, 300, 300}, {{0, 1}, {2}}, {true, true}, {true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
