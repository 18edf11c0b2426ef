/*
 * Owns a report's bands and sends the report to a paged device, a PDF file or a preview window.
 * Printing and PDF writing both end in render, which runs beforePrint, sets the page layout, opens
 * the painter and hands over to ReportRenderer. The preview paints by calling print, and its save
 * button goes through writePdf, so all outputs share the same steps.
 */
#include "Report.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

#include <stdexcept>

#include "Guard.h"
#include "Localizer.h"
#include "LocalizerKeys.h"
#include "Query.h"
#include "ReportRenderer_p.h"

namespace platform::report {

namespace {

namespace keys = platform::lang::keys;

/// The preview's own tools, known by the words Qt gives them.
struct PreviewTool {
    const QString& key;
    // Qt's English source text, used as the lookup key in the QPrintPreviewDialog context; unless
    // it matches Qt's spelling exactly, a translated tool is not found.
    const char* qtText;
};

const PreviewTool previewTools[] = {
    {keys::previewFitWidth, "Fit width"},
    {keys::previewFitPage, "Fit page"},
    {keys::previewZoomIn, "Zoom in"},
    {keys::previewZoomOut, "Zoom out"},
    {keys::previewPortrait, "Portrait"},
    {keys::previewLandscape, "Landscape"},
    {keys::previewFirstPage, "First page"},
    {keys::previewPreviousPage, "Previous page"},
    {keys::previewNextPage, "Next page"},
    {keys::previewLastPage, "Last page"},
    {keys::previewSinglePage, "Show single page"},
    {keys::previewFacingPages, "Show facing pages"},
    {keys::previewAllPages, "Show overview of all pages"},
    {keys::previewPageSetup, "Page setup"},
    {keys::previewPrint, "Print"},
};

const QString saveText = QStringLiteral("Salvar");

// Recognises an action by the text it shows now: each English text goes through Qt's current
// translation before the comparison, so the match also holds when a Qt translation is installed.
// Actions that match nothing keep their text.
void localizeTools(QWidget& preview)
{
    for (QAction* action : preview.findChildren<QAction*>())
        for (const PreviewTool& tool : previewTools)
            if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", tool.qtText))
                platform::lang::bindLocalized(action, "text", tool.key, action->text());
}

} // namespace

Report::Report() = default;

Report::~Report() = default;

ReportBand& Report::addBand(BandType type, const QString& name, int height)
{
    // Since band returns the first match, a second band of the same type could never be reached.
    if (band(type))
        throw std::logic_error("The report already has a band of this type: " + name.toStdString());
    // Bands are held by pointer, so the returned reference stays valid while more bands are added.
    bands_.push_back(std::make_unique<ReportBand>(type, name, height));
    return *bands_.back();
}

// Gives null when there is no such band; a disabled band is still returned, so callers check
// `enabled` themselves.
ReportBand* Report::band(BandType type) const
{
    for (const auto& b : bands_)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

int Report::print(QPagedPaintDevice& device) { return render(device, "Cannot start printing the report"); }

void Report::writePdf(const QString& fileName)
{
    QPdfWriter writer(fileName);
    render(writer, "Cannot create file \"" + fileName.toStdString() + '"');
}

int Report::render(QPagedPaintDevice& device, const std::string& failure)
{
    // Comes first so that changes it makes to the page settings or bands still count in this run.
    if (beforePrint)
        beforePrint(*this);
    // Has to precede begin, because the device opens its first page with the layout it has at that
    // moment.
    device.setPageLayout(page.pageLayout());
    QPainter painter;
    // Fails when the device cannot be opened, for instance on an unwritable file; the caller's
    // message then becomes the exception text.
    if (!painter.begin(&device))
        throw std::runtime_error(failure);
    return ReportRenderer(*this, painter, device).run();
}

void Report::preview(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page.pageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(previewSettings.title);
    // The dialog can ask for the pages more than once, so beforePrint may run several times in one
    // preview. As the connection's context object, the dialog also ends the connection when it is
    // destroyed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { platform::ui::guard([&] { print(*target); }); });
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->setZoomMode(previewSettings.fitToPage ? QPrintPreviewWidget::FitInView : QPrintPreviewWidget::FitToWidth);
    // The bit is added to the current state so that other window flags survive.
    if (previewSettings.maximized)
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    localizeTools(dialog);
    addSaveButton(dialog);
    dialog.exec();
}

void Report::addSaveButton(QWidget& preview)
{
    auto* toolbar = preview.findChild<QToolBar*>();
    if (!toolbar || !previewSettings.savesPdf)
        return;
    QAction* save = toolbar->addAction(preview.style()->standardIcon(QStyle::SP_DialogSaveButton), saveText);
    save->setObjectName(QStringLiteral("SaveReport"));
    platform::lang::bindLocalized(save, "text", keys::previewSave, saveText);
    QObject::connect(save, &QAction::triggered, &preview, [this, &preview] {
        platform::ui::guard([&] {
            QFileDialog chooser(&preview, platform::lang::Localizer::localized(keys::previewSave, saveText));
            chooser.setObjectName(QStringLiteral("SaveReportDialog"));
            chooser.setAcceptMode(QFileDialog::AcceptSave);
            chooser.setOption(QFileDialog::DontUseNativeDialog);
            chooser.setNameFilter(QStringLiteral("PDF (*.pdf)"));
            // Added when the typed name has no suffix: "sales" is saved as "sales.pdf".
            chooser.setDefaultSuffix(QStringLiteral("pdf"));
            if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
                writePdf(chooser.selectedFiles().constFirst());
        });
    });
}

} // namespace platform::report
