// The engine printing a dataset: page breaks, bands on every page, stretching text, failures.
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "PdfFile.h"
#include "PrintContext.h"
#include "Report.h"
#include "ReportCanvas.h"
#include "ReportDBText.h"
#include "ReportFixture.h"
#include "ReportLabel.h"
#include "ReportSysData.h"

using namespace platform::report;

namespace {

// Builds the report band by band in code, so the tests exercise the engine without a finished
// listing class.
class ReportEngineTest : public ReportDatabaseTest {
protected:
    /// A report of the payment forms' descriptions, one detail band of `detailHeight` per row.
    ReportDBText& describeFormasPagamento(int detailHeight)
    {
        report.dataSet = formasPagamento.get();
        // Both flags are on so that the first and last pages carry the bands too; the row counts
        // per page worked out below depend on it.
        report.headerOnFirstPage = true;
        report.footerOnLastPage = true;
        report.addBand(BandType::PageHeader, QStringLiteral("header"), 50).add<ReportLabel>(QStringLiteral("title")).caption
            = QStringLiteral("Cabeçalho");
        ReportBand& footer = report.addBand(BandType::PageFooter, QStringLiteral("footer"), 30);
        footer.add<ReportLabel>(QStringLiteral("pageLabel")).caption = QStringLiteral("Folha");
        footer.add<ReportSysData>(QStringLiteral("page")).data = SysDataKind::PageNumber;
        // The report keeps the item and the caller gets a reference, so a test can change the text
        // after the bands are built.
        auto& text = report.addBand(BandType::Detail, QStringLiteral("detail"), detailHeight)
                         .add<ReportDBText>(QStringLiteral("descricao"));
        text.dataSet = formasPagamento.get();
        text.dataField = QStringLiteral("descricao"); // found without regard to case
        return text;
    }

    Report report;
};

TEST_P(ReportEngineTest, RowsBreakOverPagesWithHeaderAndFooterOnEach)
{
    // Rows of 300 from 50 fit up to the footer at 1046 - 30 = 1016 three times: 3 + 2 rows.
    describeFormasPagamento(300);
    // A row other than the first, so that printing which fails to restore the position shows up in
    // the check.
    formasPagamento->moveTo(3);
    report.writePdf(pdfPath(QStringLiteral("pages")));
    EXPECT_EQ(formasPagamento->currentRow(), 3) << "printing leaves the grid's current row alone";

    const PdfFile pdf(pdfPath(QStringLiteral("pages")));
    ASSERT_EQ(pdf.pageCount(), 2);
    const QString first = pdf.text(1);
    const QString second = pdf.text(2);
    for (const QString& page : {first, second})
        EXPECT_TRUE(page.contains(QStringLiteral("Cabeçalho"))) << page.toStdString();
    // Three rows end at 50 + 3 * 300 = 950; a fourth would end at 1250, past 1016, so it opens the
    // second page.
    EXPECT_TRUE(first.contains(QStringLiteral("À Vista")) && first.contains(QStringLiteral("15 Dias"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("30 Dias")));
    EXPECT_TRUE(second.contains(QStringLiteral("30 Dias")) && second.contains(QStringLiteral("30/60 Dias")))
        << second.toStdString();
    // The boundary after the digit keeps page 1 from matching a number such as 10.
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Folha\\s+1\\b"))));
    EXPECT_TRUE(second.contains(QRegularExpression(QStringLiteral("Folha\\s+2\\b"))));
}

TEST_P(ReportEngineTest, AStretchingTextGrowsItsRowToHoldEveryLine)
{
    ReportDBText& text = describeFormasPagamento(17);
    text.autoSize = false;
    text.width = 30; // "30/60 Dias" needs two lines at this width
    text.font = QFont(QStringLiteral("Arial"), 8);
    const ReportBand& detail = *report.band(BandType::Detail);

    // Nothing is printed in this test; the image only gives the painter a device on which text can
    // be measured.
    QImage surface(200, 200, QImage::Format_RGB32);
    QPainter painter(&surface);
    ReportCanvas canvas(painter);
    // Row 4 is the last of the five, counted from 0, and holds the long description the narrow
    // width is meant for.
    const PrintContext lastRow{1, {}, 4, report.bandWidth()};
    EXPECT_EQ(detail.heightFor(canvas, lastRow), 17) << "without stretching the band keeps its height";
    // One property changes between measurements: stretching at width 30 must grow the band, and
    // width 300 with stretching still on must bring it back to 17, so the set height acts as a
    // minimum.
    text.autoStretch = true;
    EXPECT_GT(detail.heightFor(canvas, lastRow), 17);
    text.width = 300;
    EXPECT_EQ(detail.heightFor(canvas, lastRow), 17) << "one line fits the band's own height";
}

TEST_P(ReportEngineTest, AFileThatCannotBeWrittenIsReported)
{
    describeFormasPagamento(17);
    // The parent folders are never created, so the file cannot be opened, and the failure has to
    // reach the caller as an exception.
    EXPECT_THROW(report.writePdf(folder.filePath(QStringLiteral("missing/folder/report.pdf"))), std::runtime_error);
}

VELKO_DATABASE_TEST_SUITE(ReportEngineTest);

} // namespace
