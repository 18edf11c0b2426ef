#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ReportBand.h"
#include "ReportPage.h"

class QPagedPaintDevice;
class QWidget;

namespace platform::db {
class Query;
}

namespace platform::report {

/// How the preview window opens.
struct PreviewSettings {
    QString title;
    bool maximized = false;
    /// Zoom so that a whole page is in view; otherwise the page's width.
    bool fitToPage = false;
    /// The preview has a button that saves the report, as a PDF file by default.
    bool savesPdf = false;
};

/// A banded report: one band of each type at most, a detail band printed once per row of
/// the dataset, painted onto any paged device, a PDF file, a printer or a preview.
class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    ReportPage page;
    QPointer<platform::db::Query> dataSet;
    bool headerOnFirstPage = false;
    bool footerOnLastPage = false;
    PreviewSettings previewSettings;
    /// Runs once at the start of every print run.
    std::function<void(Report&)> beforePrint;

    /// Adds the band of `type`; a report has one of each at most.
    ReportBand& addBand(BandType type, const QString& name, int height);
    ReportBand* band(BandType type) const;
    /// The width of every band: the page's width between the margins, in units.
    int bandWidth() const { return page.usableWidth(); }

    /// Paints every page onto `device` (a QPdfWriter, a QPrinter) and returns the page count.
    int print(QPagedPaintDevice& device);
    /// Writes the report as a PDF file; throws when the file cannot be written.
    void writePdf(const QString& fileName);
    /// Shows the print preview modally.
    void preview(QWidget* parent = nullptr);

private:
    int render(QPagedPaintDevice& device, const std::string& failure);
    void addSaveButton(QWidget& preview);

    std::vector<std::unique_ptr<ReportBand>> bands_;
};

} // namespace platform::report
