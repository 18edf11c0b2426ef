/*
 * Turns a grid into a report with one heading and one data text per column. A DBGrid is first
 * reduced to a GridDescription, whose widths go through ListingColumnLayout to decide the
 * orientation and which columns print. The constructor restyles the inherited header and footer
 * and creates the two bands that addColumn later fills.
 */
#include "TF_Listagem5.h"

#include "DBGrid.h"
#include "Field.h"
#include "ListingColumnLayout.h"
#include "Query.h"
#include "ReportDBText.h"

using namespace platform::report;
using platform::db::FieldType;

namespace {

// Only Float and Integer fields align right; a name the dataset does not have gives a null field
// and aligns left, like text.
Qt::Alignment alignmentOf(const platform::db::Query& dataSet, const QString& fieldName)
{
    const platform::db::Field* field = dataSet.findField(fieldName);
    const bool numeric = field && (field->type() == FieldType::Float || field->type() == FieldType::Integer);
    return numeric ? Qt::AlignRight : Qt::AlignLeft;
}

GridDescription describe(const platform::ui::DBGrid& grid)
{
    GridDescription description{grid.dataSet(), {}};
    const auto& columns = grid.columns();
    for (int i = 0; i < columns.size(); ++i) {
        // A hidden column has no width on screen; it prints at the width it was given.
        const int width = grid.isColumnHidden(i) ? columns[i].width : grid.columnWidth(i);
        description.columns.push_back({columns[i].title, columns[i].fieldName, width});
    }
    return description;
}

} // namespace

TF_Listagem5::TF_Listagem5()
{
    QRBand2->height = 66;
    QRImage1->setGeometry(QRImage1->left, 2, QRImage1->width, 61);
    QRLabel1->setGeometry(QRLabel1->left, 40, QRLabel1->width, 24);
    QRLabel1->font.setPointSize(14);
    QRShape2->enabled = false;

    QRBand4->frameTop = true;
    ShapeRodape->enabled = false;
    for (ReportTextItem* text : std::initializer_list<ReportTextItem*>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        text->font.setPointSize(10);

    ColumnHeaderBand1 = &addBand(BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    ColumnHeaderBand1->color = QColor(0xC0, 0xC0, 0xC0); // silver
    DetailBand1 = &addBand(BandType::Detail, QStringLiteral("DetailBand1"), 17);
    DetailBand1->color = Qt::white;
}

void TF_Listagem5::CriaRelatorio(const platform::ui::DBGrid& grid) { CriaRelatorio(describe(grid)); }

void TF_Listagem5::CriaRelatorio(const GridDescription& grid)
{
    // Set before any column is added, because addColumn binds each data text to this member.
    // Without a dataset the listing keeps its bands but gets no columns.
    dataSet = grid.dataSet;
    if (!grid.dataSet)
        return;
    std::vector<int> widths;
    for (const GridColumn& column : grid.columns)
        widths.push_back(column.width);
    const ListingColumnLayout layout(page.usableWidth(QPageLayout::Portrait), page.usableWidth(QPageLayout::Landscape));
    const ListingColumnLayout::Plan plan = layout.plan(widths);
    if (plan.landscape)
        turnToLandscape(layout.footerShift());
    // The plan holds one entry per width, so one index serves both lists. Only the presence of a
    // left matters here, since addColumn takes the position from the band.
    for (std::size_t i = 0; i < grid.columns.size(); ++i)
        if (plan.lefts[i])
            addColumn(grid.columns[i], alignmentOf(*grid.dataSet, grid.columns[i].fieldName));
}

// The shift is added to the current lefts, so a second call would move the items again. With
// usable widths of 700 and 1000 each moves 300; QRLabel4 stays at the left edge.
void TF_Listagem5::turnToLandscape(int footerShift)
{
    page.orientation = QPageLayout::Landscape;
    for (ReportItem* item : std::initializer_list<ReportItem*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        item->left += footerShift;
}

void TF_Listagem5::addColumn(const GridColumn& column, Qt::Alignment alignment)
{
    // The engine places the heading after the last one; the text goes under it.
    auto& heading = ColumnHeaderBand1->add<ReportLabel>(QStringLiteral("QRLabel_") + column.fieldName);
    // Passing back its own left keeps the place the band gave the heading while fixing its width.
    heading.setGeometry(heading.left, 3, column.width, 14);
    heading.autoSize = false;
    heading.caption = column.titleCaption;
    heading.font = arial(8, QFont::Bold);
    heading.transparent = true;
    heading.alignment = alignment;

    auto& text = DetailBand1->add<ReportDBText>(QStringLiteral("QRDBText_") + column.fieldName);
    text.setGeometry(heading.left, 2, column.width, 13);
    text.autoSize = false;
    text.dataSet = dataSet;
    text.dataField = column.fieldName;
    text.font = arial(8);
    text.alignment = alignment;
}
