/*
 * Builds the page frame that derived reports start from: paper, margins, a header band and a
 * footer band. The items are kept in public members, so a derived constructor can restyle them
 * once this one has run. The logo is not read here but at print time, when both before-print
 * callbacks end in loadLogo.
 */
#include "TF_Relatorio_Default5.h"

#include "U_VELKO.h"

using namespace platform::report;

namespace {

constexpr int footerTextTop = 10;
constexpr int pageNumberWidth = 68;

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    page.marginsMm = QMarginsF(10, 10, 10, 10);
    headerOnFirstPage = true;
    footerOnLastPage = true;
    previewSettings = PreviewSettings{QStringLiteral("Visualização"), true, true, true};
    // The callback captures this, so it must not be called after this object is gone.
    beforePrint = [this](Report&) { QuickRepBeforePrint(); };
    createPageHeader();
    createPageFooter();
}

QFont TF_Relatorio_Default5::arial(int points, QFont::Weight weight)
{
    return QFont(QStringLiteral("Arial"), points, weight);
}

// The caller still has to set the geometry, and may replace the 8-point font as QRLabel1 does.
ReportLabel& TF_Relatorio_Default5::addLabel(ReportBand& band, const QString& name, const QString& caption)
{
    auto& label = band.add<ReportLabel>(name);
    label.caption = caption;
    label.font = arial(8);
    label.transparent = true;
    return label;
}

void TF_Relatorio_Default5::createPageHeader()
{
    QRBand2 = &addBand(BandType::PageHeader, QStringLiteral("QRBand2"), 56);
    QRBand2->beforePrint = [this](ReportBand&) { QRBand2BeforePrint(); };

    QRImage1 = &QRBand2->add<ReportImage>(QStringLiteral("QRImage1"));
    QRImage1->setGeometry(0, 4, 145, 47);
    QRImage1->stretch = true;

    QRLabel1 = &addLabel(*QRBand2, QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório"));
    QRLabel1->setGeometry(160, 16, bandWidth() - 160, 22);
    QRLabel1->font = arial(12, QFont::Bold);
    QRLabel1->alignment = Qt::AlignRight;
    QRLabel1->alignToBand = true; // stays at the right edge when the page turns

    QRShape2 = &QRBand2->add<ReportShape>(QStringLiteral("QRShape2"));
    QRShape2->setGeometry(0, 50, bandWidth(), 6);
}

void TF_Relatorio_Default5::createPageFooter()
{
    QRBand4 = &addBand(BandType::PageFooter, QStringLiteral("QRBand4"), 33);

    ShapeRodape = &QRBand4->add<ReportShape>(QStringLiteral("ShapeRodape"));
    ShapeRodape->setGeometry(0, 0, bandWidth(), 4);

    QRLabel4 = &addLabel(*QRBand4, QStringLiteral("QRLabel4"), QStringLiteral(" VELKO - Sistemas Corporativos"));
    QRLabel4->setGeometry(0, footerTextTop, 180, 17);

    QRLabel5 = &addLabel(*QRBand4, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"));
    QRLabel5->setGeometry(250, footerTextTop, 56, 17);

    QRSysData1 = &QRBand4->add<ReportSysData>(QStringLiteral("QRSysData1"));
    QRSysData1->setGeometry(312, footerTextTop, 130, 17);
    QRSysData1->data = SysDataKind::DateTime;
    QRSysData1->font = arial(8);
    QRSysData1->transparent = true;

    QRLabel6 = &addLabel(*QRBand4, QStringLiteral("QRLabel6"), QStringLiteral("Página:"));
    // Leaves a gap of 6 before the number: in a band 700 wide the label spans 576 to 626 and
    // QRSysData2 632 to 700.
    QRLabel6->setGeometry(bandWidth() - pageNumberWidth - 56, footerTextTop, 50, 17);

    QRSysData2 = &QRBand4->add<ReportSysData>(QStringLiteral("QRSysData2"));
    QRSysData2->setGeometry(bandWidth() - pageNumberWidth, footerTextTop, pageNumberWidth, 17);
    QRSysData2->data = SysDataKind::PageNumber;
    QRSysData2->font = arial(8);
    QRSysData2->transparent = true;
    QRSysData2->autoSize = false;
    QRSysData2->alignment = Qt::AlignRight;
}

void TF_Relatorio_Default5::QuickRepBeforePrint() { loadLogo(); }

void TF_Relatorio_Default5::QRBand2BeforePrint() { loadLogo(); }

void TF_Relatorio_Default5::loadLogo()
{
    // A disabled image returns with its tag untouched, so enabling it later still loads the logo.
    // Any nonzero tag counts as loaded.
    if (!QRImage1->enabled || QRImage1->tag != 0)
        return;
    // Marked before the attempt, so a failed read is not repeated at each page header.
    QRImage1->tag = 1;
    try {
        const std::unique_ptr<QImage> logo = LogotipoEmpresa();
        // The image is copied because the pointer frees its own at the end of the block; a null
        // logo gives an empty picture.
        QRImage1->picture = logo ? *logo : QImage();
    } catch (const std::exception&) {
        // A listing prints without its logo rather than not at all.
    }
}
