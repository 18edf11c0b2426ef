// The listing built from a grid's description or from a grid, written to PDF and read back.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

#include "DBGrid.h"
#include "DataSource.h"
#include "PdfFile.h"
#include "ReportDBText.h"
#include "ReportFixture.h"
#include "TF_Listagem5.h"

using namespace platform::report;

namespace {

// A4 in points, as pdfinfo reports a page's media box.
constexpr double a4Short = 595.28;
constexpr double a4Long = 841.89;

// Compares both sides with half a point of tolerance, so rounding in the written or reported size
// does not fail a test; swapped sides differ by some 246 points and do.
void expectA4(const QSizeF& size, QPageLayout::Orientation orientation)
{
    const bool portrait = orientation == QPageLayout::Portrait;
    EXPECT_NEAR(size.width(), portrait ? a4Short : a4Long, 0.5);
    EXPECT_NEAR(size.height(), portrait ? a4Long : a4Short, 0.5);
}

// Picks the band's items of one type by dynamic_cast, keeping their order, so index i of the
// headings can be compared with index i of the detail texts. The pointers are borrowed from the
// band and hold only as long as its items do.
template <typename Item> std::vector<const Item*> itemsOf(const ReportBand& band)
{
    std::vector<const Item*> items;
    for (const auto& item : band.items())
        if (const auto* typed = dynamic_cast<const Item*>(item.get()))
            items.push_back(typed);
    return items;
}

/// Caption and left of each heading, in order.
std::vector<std::pair<QString, int>> headings(const TF_Listagem5& listagem)
{
    std::vector<std::pair<QString, int>> result;
    for (const ReportLabel* label : itemsOf<ReportLabel>(*listagem.ColumnHeaderBand1))
        result.emplace_back(label->caption, label->left);
    return result;
}

// Each column is title, field name, width. The three together run 1 to 61, 71 to 371 and 381 to
// 441, well inside the portrait 718.
const GridColumn codigo{QStringLiteral("Código"), QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 60};
const GridColumn descricao{QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 300};
const GridColumn dias{QStringLiteral("Dias"), QStringLiteral("DIAS"), 60};

class ListagemTest : public ReportDatabaseTest {
protected:
    // Ties the columns to the fixture's formasPagamento dataset, which the description points to
    // without owning.
    GridDescription grid(std::vector<GridColumn> columns) const { return {formasPagamento.get(), std::move(columns)}; }
};

TEST_P(ListagemTest, ColumnsThatFitPrintInPortraitWithEveryRow)
{
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(grid({codigo, descricao, dias}));
    // Set after the columns are built and before printing; the text is looked for in the PDF
    // below, so a later caption must still reach the page.
    listagem.QRLabel1->caption = QStringLiteral("Formas de Pagamento");
    listagem.writePdf(pdfPath(QStringLiteral("portrait")));

    EXPECT_EQ(listagem.page.orientation, QPageLayout::Portrait);
    const PdfFile pdf(pdfPath(QStringLiteral("portrait")));
    ASSERT_EQ(pdf.pageCount(), 1);
    expectA4(pdf.pageSize(1), QPageLayout::Portrait);
    const QString text = pdf.text(1);
    for (const QString& expected : {QStringLiteral("Formas de Pagamento"), QStringLiteral("Código"),
                                    QStringLiteral("Descrição"), QStringLiteral("Dias"), QStringLiteral("À Vista"),
                                    QStringLiteral("30/60 Dias"), QStringLiteral("VELKO - Sistemas Corporativos")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " missing from\n" << text.toStdString();
    // The word boundaries keep the pattern from matching inside longer numbers, such as a code 14
    // or a term of 300.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b4\\s+30 Dias\\s+30\\b")))) << "a row on one line";
    // Only the shape of the date and time is checked, since the value changes with every run.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Emissão:\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+1\\b"))));
}

TEST_P(ListagemTest, WideColumnsTurnThePageAndMoveTheFooterRight)
{
    TF_Listagem5 listagem;
    // These four footer items are expected to shift with the page edge. Their positions are noted
    // before CriaRelatorio, because that call is what moves them.
    const std::vector<const ReportItem*> moved{listagem.QRLabel5, listagem.QRSysData1, listagem.QRLabel6, listagem.QRSysData2};
    std::vector<int> leftsBefore;
    for (const ReportItem* item : moved)
        leftsBefore.push_back(item->left);
    const int companyLeft = listagem.QRLabel4->left;

    // The third column ends at 581 + 300 = 881, past the portrait 718.
    listagem.CriaRelatorio(grid({codigo, {descricao.titleCaption, descricao.fieldName, 500}, {dias.titleCaption, dias.fieldName, 300}}));

    EXPECT_EQ(listagem.page.orientation, QPageLayout::Landscape);
    // The shift is the difference between the two band widths, 1046 - 718 = 328, the same for each
    // item, so the gaps between them are kept.
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ(moved[i]->left, leftsBefore[i] + 328) << moved[i]->name().toStdString();
    EXPECT_EQ(listagem.QRLabel4->left, companyLeft) << "the company text stays at the left";
    EXPECT_EQ(listagem.QRSysData2->right(), 1046) << "the page number ends at the landscape edge";

    listagem.writePdf(pdfPath(QStringLiteral("landscape")));
    const PdfFile pdf(pdfPath(QStringLiteral("landscape")));
    ASSERT_EQ(pdf.pageCount(), 1);
    expectA4(pdf.pageSize(1), QPageLayout::Landscape);
    EXPECT_TRUE(pdf.text(1).contains(QStringLiteral("30/60 Dias")));
}

TEST_P(ListagemTest, ADroppedColumnLeavesRoomForALaterNarrowOne)
{
    TF_Listagem5 listagem;
    // 1..501, 511..911 (landscape), 921 + 300 passes 1046 and is left out, 921 + 20 fits.
    listagem.CriaRelatorio(grid({{QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 500},
                                 {QStringLiteral("Dias"), QStringLiteral("DIAS"), 400},
                                 {QStringLiteral("Código largo"), QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 300},
                                 {QStringLiteral("Nº"), QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 20}}));

    // Each left is the previous one plus its width plus 10: 1 + 500 + 10 = 511, then 511 + 400 +
    // 10 = 921. The dropped column does not advance the position, so the last one takes the 921 it
    // was tried at.
    const std::vector<std::pair<QString, int>> expected{
        {QStringLiteral("Descrição"), 1}, {QStringLiteral("Dias"), 511}, {QStringLiteral("Nº"), 921}};
    EXPECT_EQ(headings(listagem), expected);
    const auto texts = itemsOf<ReportDBText>(*listagem.DetailBand1);
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i]->left, expected[i].second) << "a text sits under its heading";
    // The dropped column and the last one show the same field, so the width of 20 rather than 300
    // tells which of them was kept.
    EXPECT_EQ(texts[2]->width, 20);

    listagem.writePdf(pdfPath(QStringLiteral("dropped")));
    const QString text = PdfFile(pdfPath(QStringLiteral("dropped"))).text(1);
    EXPECT_FALSE(text.contains(QStringLiteral("Código largo")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nº")));
}

TEST_P(ListagemTest, NumericColumnsAlignRightAndTextLeft)
{
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(grid({codigo, descricao, dias}));
    const auto labels = itemsOf<ReportLabel>(*listagem.ColumnHeaderBand1);
    const auto texts = itemsOf<ReportDBText>(*listagem.DetailBand1);
    ASSERT_EQ(labels.size(), 3u);
    ASSERT_EQ(texts.size(), 3u);
    // The columns are given no alignment here, so it has to follow from the fields: the code and
    // the days are numbers, the description is text. Heading and detail text must agree.
    const std::vector<Qt::Alignment> expected{Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(labels[i]->alignment, expected[i]) << labels[i]->caption.toStdString();
        EXPECT_EQ(texts[i]->alignment, expected[i]) << texts[i]->dataField.toStdString();
    }
}

TEST_P(ListagemTest, WithoutADatasetOnlyTitleLogoAndFooterPrint)
{
    // Stored before the listing prints, so that the image count below has a logo to find.
    storeLogo(pngBytes(40, 20));
    TF_Listagem5 listagem;
    // Columns are passed on purpose: with a null dataset they must be ignored, leaving both the
    // heading band and the detail band without items.
    listagem.CriaRelatorio(GridDescription{nullptr, {codigo, descricao}});
    EXPECT_TRUE(listagem.ColumnHeaderBand1->items().empty());
    EXPECT_TRUE(listagem.DetailBand1->items().empty());

    listagem.writePdf(pdfPath(QStringLiteral("empty")));
    const PdfFile pdf(pdfPath(QStringLiteral("empty")));
    ASSERT_EQ(pdf.pageCount(), 1);
    expectA4(pdf.pageSize(1), QPageLayout::Portrait);
    EXPECT_EQ(pdf.imageCount(), 1) << "the logo";
    const QString text = pdf.text(1);
    // No caption is set in this test, so the title printed is the one the listing starts with.
    EXPECT_TRUE(text.contains(QStringLiteral("Título do Relatório")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Código")));
}

TEST_P(ListagemTest, TheLogoIsLoadedOncePerListing)
{
    // The two logos differ in size, 40 by 20 and 80 by 10, so the size of the loaded picture shows
    // which of them a listing holds.
    storeLogo(pngBytes(40, 20));
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(grid({codigo}));
    listagem.writePdf(pdfPath(QStringLiteral("first")));
    EXPECT_EQ(listagem.QRImage1->tag, 1);
    EXPECT_EQ(listagem.QRImage1->picture.size(), QSize(40, 20));

    storeLogo(pngBytes(80, 10));
    listagem.writePdf(pdfPath(QStringLiteral("again")));
    EXPECT_EQ(listagem.QRImage1->picture.size(), QSize(40, 20)) << "printing again does not reload it";

    TF_Listagem5 next;
    // This listing prints without CriaRelatorio, so loading the logo must not depend on columns
    // having been built.
    next.writePdf(pdfPath(QStringLiteral("next")));
    EXPECT_EQ(next.QRImage1->picture.size(), QSize(80, 10)) << "a new listing loads the current logo";
}

// Bytes that do not decode as an image must leave the picture null and put no image in the PDF,
// without an exception and without losing the rows.
TEST_P(ListagemTest, ALogoThatCannotBeReadLeavesItEmptyAndTheListingPrints)
{
    storeLogo(QByteArray("not a bitmap"));
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(grid({codigo, descricao}));
    listagem.writePdf(pdfPath(QStringLiteral("nologo")));
    EXPECT_TRUE(listagem.QRImage1->picture.isNull());
    const PdfFile pdf(pdfPath(QStringLiteral("nologo")));
    EXPECT_EQ(pdf.imageCount(), 0);
    EXPECT_TRUE(pdf.text(1).contains(QStringLiteral("À Vista")));
}

TEST_P(ListagemTest, AClassicGridPrintsAllItsColumnsAtTheirWidths)
{
    platform::db::DataSource source(formasPagamento.get());
    platform::ui::DBGrid grid;
    grid.setDataSource(&source);
    // Here the field name comes before the title, the reverse of GridColumn. The false on the
    // second column hides it on screen.
    grid.setColumns({{QStringLiteral("CODIGO_FORMA_PAGAMENTO"), QStringLiteral("Código"), 60},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200, Qt::AlignLeft, false},
                     {QStringLiteral("DIAS"), QStringLiteral("Dias"), 80}});
    // Index 2 is the days column, going from 80 to 120; the listing has to use the current width,
    // not the one first given.
    grid.setColumnWidth(2, 120); // the user widened it on screen

    TF_Listagem5 listagem;
    listagem.CriaRelatorio(grid);

    EXPECT_EQ(listagem.dataSet, formasPagamento.get());
    // Widths of 60 and 200 with gaps of 10 give 1, 1 + 60 + 10 = 71 and 71 + 200 + 10 = 281. If
    // the hidden column were skipped, the last one would stand at 71.
    const std::vector<std::pair<QString, int>> expected{
        {QStringLiteral("Código"), 1}, {QStringLiteral("Descrição"), 71}, {QStringLiteral("Dias"), 281}};
    EXPECT_EQ(headings(listagem), expected) << "a hidden grid column is printed too";
    const auto texts = itemsOf<ReportDBText>(*listagem.DetailBand1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1]->width, 200);
    EXPECT_EQ(texts[2]->width, 120);
}

TEST_P(ListagemTest, PreviewOpensMaximisedOnTheWholeLandscapePage)
{
    TF_Listagem5 listagem;
    // The second column runs from 71 to 871, past 718 but within 1046, so the page turns and the
    // column stays.
    listagem.CriaRelatorio(grid({codigo, {descricao.titleCaption, descricao.fieldName, 800}}));

    // The starting values all differ from the expected ones, so a value that was never read from
    // the dialog fails its check.
    QString title;
    bool maximized = false;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int pages = 0;
    QTimer poll;
    // The preview is modal and holds this thread until it closes, so the dialog is inspected from
    // a timer served by its event loop. Ticks that find no preview dialog active just wait for the
    // next one.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped first, so the dialog is read and dismissed once.
        poll.stop();
        const auto* view = dialog->findChild<QPrintPreviewWidget*>();
        title = dialog->windowTitle();
        maximized = dialog->windowState() & Qt::WindowMaximized;
        zoom = view->zoomMode();
        orientation = view->orientation();
        pages = view->pageCount();
        // Closing the dialog ends its modal loop and lets preview() return to the checks below.
        dialog->reject();
    });
    // Has to start before preview(), which does not return while the dialog is open.
    poll.start(10);
    listagem.preview();

    EXPECT_EQ(title, QStringLiteral("Visualização"));
    EXPECT_TRUE(maximized);
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitInView);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_EQ(pages, 1);
}

TEST_P(ListagemTest, PreviewSavesTheListingAsPdfByDefault)
{
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(grid({codigo, descricao}));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    QStringList filters;
    bool pressed = false;
    QTimer poll;
    // Each tick acts on whichever dialog is active. The first preview tick requests the save, a
    // chooser tick records the filters and accepts, and the next preview tick finds filters
    // recorded and closes the preview. Filters thus double as the sign that the chooser has been
    // handled.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            filters = chooser->nameFilters();
            // A name typed without its extension.
            chooser->selectFile(folder.filePath(QStringLiteral("listagem")));
            // Called by name through the meta-object because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(chooser, "accept");
        } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
            if (!filters.isEmpty()) {
                poll.stop();
                preview->reject();
                return;
            }
            // exchange returns the old value, so the first tick goes on and later ones leave,
            // which keeps the save from being triggered twice while the chooser is still to
            // appear.
            if (std::exchange(pressed, true))
                return;
            auto* save = preview->findChild<QAction*>(QStringLiteral("SaveReport"));
            ASSERT_NE(save, nullptr) << "the preview has a save button";
            // Queued rather than called directly, so this tick returns before the chooser's own
            // modal loop starts instead of running that loop inside the handler.
            QTimer::singleShot(0, save, &QAction::trigger);
        }
    });
    poll.start(10);
    listagem.preview();

    // Stops here if the chooser never appeared, since first() needs a list that is not empty.
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.first(), QStringLiteral("PDF (*.pdf)")) << "PDF is the format offered first";
    const QString saved = folder.filePath(QStringLiteral("listagem.pdf"));
    ASSERT_TRUE(QFile::exists(saved)) << "the PDF extension is added";
    EXPECT_EQ(PdfFile(saved).pageCount(), 1);
}

VELKO_DATABASE_TEST_SUITE(ListagemTest);

} // namespace
