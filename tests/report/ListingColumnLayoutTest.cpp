// Where the listing's columns go on A4 with 10 mm margins: 718 units portrait, 1046 landscape.
#include <gtest/gtest.h>

#include "ListingColumnLayout.h"

namespace {

constexpr int portrait = 718;
constexpr int landscape = 1046;

struct LayoutCase {
    const char* name;
    std::vector<int> widths;
    std::vector<std::optional<int>> lefts;
    bool landscape;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ListingColumnLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(ListingColumnLayoutTest, PlacesTurnsAndDrops)
{
    const ListingColumnLayout::Plan plan = ListingColumnLayout(portrait, landscape).plan(GetParam().widths);
    EXPECT_EQ(plan.lefts, GetParam().lefts);
    EXPECT_EQ(plan.landscape, GetParam().landscape);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ListingColumnLayoutTest,
    testing::Values(
        // 1, then 10 past each right edge: 1+100+10 = 111, 111+200+10 = 321, ending at 621.
        LayoutCase{"FitsInPortrait", {100, 200, 300}, {1, 111, 321}, false},
        // 1 + 717 = 718: ending on the band's edge is not beyond it.
        LayoutCase{"EndsOnThePortraitEdge", {717}, {1}, false},
        // 1 + 718 = 719 passes 718 by one unit.
        LayoutCase{"OneUnitPastPortrait", {718}, {1}, true},
        // The third column ends at 621 + 300 = 921: landscape, nothing dropped.
        LayoutCase{"NeedsLandscape", {300, 300, 300}, {1, 311, 621}, true},
        // 921 + 300 = 1221 passes 1046 and is dropped; the next column is tried at the same
        // place and 921 + 20 = 941 fits.
        LayoutCase{"NarrowColumnAfterADroppedOne", {500, 400, 300, 20}, {1, 511, std::nullopt, 921}, true},
        // 1 + 1100 passes even landscape: the page has turned all the same, the column is out.
        LayoutCase{"TooWideEvenForLandscape", {1100}, {std::nullopt}, true},
        // A column dropped in landscape leaves the page landscape and later ones still placed.
        LayoutCase{"DroppedThenFitsAgain", {700, 1000, 300}, {1, std::nullopt, 711}, true},
        LayoutCase{"NoColumns", {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
