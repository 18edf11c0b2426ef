#pragma once

#include <QFont>

#include "Report.h"
#include "ReportImage.h"
#include "ReportLabel.h"
#include "ReportShape.h"
#include "ReportSysData.h"

/// The module's base report: A4 portrait, company logo and title in the page header, issue
/// date-time and page number in the page footer, Arial throughout.
class TF_Relatorio_Default5 : public platform::report::Report {
public:
    TF_Relatorio_Default5();

    /// Before the report prints: loads the logo.
    void QuickRepBeforePrint();
    /// Before each page header prints: loads the logo.
    void QRBand2BeforePrint();

    platform::report::ReportBand* QRBand2;
    platform::report::ReportImage* QRImage1;
    platform::report::ReportLabel* QRLabel1;
    platform::report::ReportShape* QRShape2;

    platform::report::ReportBand* QRBand4;
    platform::report::ReportShape* ShapeRodape;
    platform::report::ReportLabel* QRLabel4;
    platform::report::ReportLabel* QRLabel5;
    platform::report::ReportSysData* QRSysData1;
    platform::report::ReportLabel* QRLabel6;
    platform::report::ReportSysData* QRSysData2;

protected:
    static QFont arial(int points, QFont::Weight weight = QFont::Normal);

private:
    void createPageHeader();
    void createPageFooter();
    platform::report::ReportLabel& addLabel(platform::report::ReportBand& band, const QString& name,
                                             const QString& caption);
    /// Loads the current company's logo once (QRImage1's tag marks it loaded); failures leave it empty.
    void loadLogo();
};
