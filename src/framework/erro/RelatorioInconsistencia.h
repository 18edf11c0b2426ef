#pragma once

#include <QFont>

#include "Report.h"
#include "ReportLabel.h"

/// The printed list of accounting-posting inconsistencies: A4 portrait, company and period in
/// the page header, one stretching line per inconsistency, issue date and page in the footer.
class RelatorioInconsistencia : public platform::report::Report {
public:
    /// Lists the rows of `inconsistencias`.
    explicit RelatorioInconsistencia(platform::db::Query* inconsistencias);

    /// The company shown in the page header; starts as "-".
    platform::report::ReportLabel* pplbEmpresa;
    /// The period shown in the page header; starts as "-".
    platform::report::ReportLabel* pplbPeriodo;

private:
    void createPageHeader();
    void createDetail();
    void createPageFooter();
    platform::report::ReportLabel& addLabel(platform::report::ReportBand& band, const QString& name,
                                             const QString& caption, const QFont& font);
    void addRule(platform::report::ReportBand& band, const QString& name, int top);
};
