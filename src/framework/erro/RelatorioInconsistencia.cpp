/*
 * Lays out the inconsistency listing as a page header, a detail line and a page footer. The
 * constructor sets the data set and page first and then creates the three bands. Header and detail
 * both walk listingColumns, so a heading and its values share position, width and alignment. The
 * company and period labels start as placeholders, and the owner of the report fills them through
 * the public pointers before printing.
 */
#include "RelatorioInconsistencia.h"

#include <vector>

#include "Query.h"
#include "ReportDBText.h"
#include "ReportShape.h"
#include "ReportSysData.h"

using namespace platform::report;

namespace {

/// One column of the listing: its heading, field, place and alignment.
struct Column {
    QString heading;
    QString field;
    int left;
    int width;
    Qt::Alignment alignment;
    /// Wraps at the column's width and makes the line grow.
    bool stretches = false;
};

// The "Documento" column ends at 340 + 140 = 480, and the gap of 10 used between all columns gives
// 490. Widening or moving an earlier column means changing this too.
constexpr int descriptionLeft = 490;

// The description takes what the other columns leave of the band.
std::vector<Column> listingColumns(int bandWidth)
{
    // Positions are absolute, each column starting 10 after the end of the one before: "Data"
    // covers 60 to 130 and "Chave" starts at 140. The band must be wider than 490, or the
    // description gets no width. Only the description is marked as stretching.
    return {{QStringLiteral("Empresa"), QStringLiteral("CODIGO_EMPRESA"), 0, 50, Qt::AlignRight},
            {QStringLiteral("Data"), QStringLiteral("DATA"), 60, 70, Qt::AlignLeft},
            {QStringLiteral("Chave"), QStringLiteral("CHAVE"), 140, 60, Qt::AlignRight},
            {QStringLiteral("Espécie"), QStringLiteral("ESPECIE"), 210, 120, Qt::AlignLeft},
            {QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 340, 140, Qt::AlignLeft},
            {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO_ERRO"), descriptionLeft, bandWidth - descriptionLeft,
             Qt::AlignLeft, true}};
}

QFont arial(int points, QFont::Weight weight = QFont::Normal, bool italic = false)
{
    return QFont(QStringLiteral("Arial"), points, weight, italic);
}

constexpr int lineHeight = 14;
constexpr int headingTop = 60;
constexpr int footerTextTop = 8;

} // namespace

RelatorioInconsistencia::RelatorioInconsistencia(platform::db::Query* inconsistencias)
{
    // Must be set before createDetail, which copies the pointer into each text of the detail line.
    dataSet = inconsistencias;
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    // The order is left, top, right, bottom, so the large margin is the one below the footer.
    page.marginsMm = QMarginsF(6.35, 6.35, 6.35, 19.05);
    headerOnFirstPage = true;
    footerOnLastPage = true;
    createPageHeader();
    createDetail();
    createPageFooter();
}

ReportLabel& RelatorioInconsistencia::addLabel(ReportBand& band, const QString& name, const QString& caption,
                                               const QFont& font)
{
    auto& label = band.add<ReportLabel>(name);
    label.caption = caption;
    label.font = font;
    label.transparent = true;
    return label;
}

void RelatorioInconsistencia::addRule(ReportBand& band, const QString& name, int top)
{
    // A rule takes 4 in height from `top`, which the positions of the texts around it have to
    // allow for.
    band.add<ReportShape>(name).setGeometry(0, top, bandWidth(), 4);
}

void RelatorioInconsistencia::createPageHeader()
{
    // The height is 60 + 14 + 8 = 82: the last rule starts at 74 and ends at 78, leaving 4 before
    // the first detail line.
    ReportBand& band = addBand(BandType::PageHeader, QStringLiteral("ppHeaderBand1"), headingTop + lineHeight + 8);

    auto& title = addLabel(band, QStringLiteral("ppTitulo"), QStringLiteral("Relação Inconsistências Contabilização"),
                           arial(14, QFont::Bold));
    // The box runs from 400 to 4 short of the right edge, so the right-aligned title follows the
    // band's width.
    title.setGeometry(bandWidth() - 400, 2, 400 - 4, 24);
    title.alignment = Qt::AlignRight;
    addRule(band, QStringLiteral("ppLinhaTitulo"), 28);

    const QFont italic = arial(9, QFont::Normal, true);
    addLabel(band, QStringLiteral("ppEmpresa"), QStringLiteral("Empresa:"), italic).setGeometry(0, 36, 55, 16);
    // The pointer is kept so that the caption can be replaced after construction; the "-" is
    // printed if nobody does.
    pplbEmpresa = &addLabel(band, QStringLiteral("pplbEmpresa"), QStringLiteral("-"), italic);
    pplbEmpresa->setGeometry(58, 36, 350, 16);
    addLabel(band, QStringLiteral("ppPeriodo"), QStringLiteral("Período:"), italic).setGeometry(430, 36, 55, 16);
    pplbPeriodo = &addLabel(band, QStringLiteral("pplbPeriodo"), QStringLiteral("-"), italic);
    pplbPeriodo->setGeometry(488, 36, 200, 16);
    addRule(band, QStringLiteral("ppLinhaPeriodo"), 54);

    for (const Column& column : listingColumns(bandWidth())) {
        // The field name makes each name distinct, such as "ppTituloDATA".
        auto& heading = addLabel(band, QStringLiteral("ppTitulo") + column.field, column.heading, arial(8));
        heading.setGeometry(column.left, headingTop, column.width, lineHeight);
        heading.alignment = column.alignment;
    }
    addRule(band, QStringLiteral("ppLinhaColunas"), headingTop + lineHeight);
}

void RelatorioInconsistencia::createDetail()
{
    // The band is 16 high and the text 14 from top 1, which leaves 1 free above and below an
    // unstretched line.
    ReportBand& band = addBand(BandType::Detail, QStringLiteral("ppDetailBand1"), lineHeight + 2);
    for (const Column& column : listingColumns(bandWidth())) {
        auto& text = band.add<ReportDBText>(QStringLiteral("ppDB") + column.field);
        text.setGeometry(column.left, 1, column.width, lineHeight);
        text.font = arial(8);
        text.transparent = true;
        text.alignment = column.alignment;
        text.dataSet = dataSet;
        text.dataField = column.field;
        // The two settings are opposites here: the description keeps its width and grows
        // downwards, while the other columns size to their text and do not stretch the line.
        text.autoSize = !column.stretches;
        text.autoStretch = column.stretches;
    }
}

void RelatorioInconsistencia::createPageFooter()
{
    ReportBand& band = addBand(BandType::PageFooter, QStringLiteral("ppFooterBand1"), 28);
    addRule(band, QStringLiteral("ppLinhaRodape"), 0);
    const QFont font = arial(9);
    addLabel(band, QStringLiteral("ppSistema"), QStringLiteral("Velko - Sistemas Corporativos - RB"), font)
        .setGeometry(0, footerTextTop, 250, 16);
    addLabel(band, QStringLiteral("ppEmissao"), QStringLiteral("Emissão:"), font).setGeometry(300, footerTextTop, 55, 16);

    auto& printedAt = band.add<ReportSysData>(QStringLiteral("ppDataHora"));
    printedAt.setGeometry(358, footerTextTop, 140, 16);
    printedAt.data = SysDataKind::DateTime;
    printedAt.font = font;
    printedAt.transparent = true;

    addLabel(band, QStringLiteral("ppPagina"), QStringLiteral("Pag.:"), font)
        .setGeometry(bandWidth() - 80, footerTextTop, 35, 16);
    auto& pageNumber = band.add<ReportSysData>(QStringLiteral("ppNumeroPagina"));
    // The box ends 2 short of the right edge and starts 3 after the "Pag.:" label, which covers 80
    // to 45 from that edge.
    pageNumber.setGeometry(bandWidth() - 42, footerTextTop, 40, 16);
    pageNumber.data = SysDataKind::PageNumber;
    pageNumber.font = font;
    pageNumber.transparent = true;
    // Keeps the box at its 40 width, so numbers of one or more digits line up on the same right
    // edge.
    pageNumber.autoSize = false;
    pageNumber.alignment = Qt::AlignRight;
}
