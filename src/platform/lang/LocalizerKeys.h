#pragma once

#include <QString>

/// The texts a translation file (see Localizer) may replace, by key. The built-in text of
/// each stays with the stand-in that shows it.
namespace platform::lang::keys {

// Message boxes: titles by kind, then buttons. A window's own translations of these come first.
inline const QString messageConfirmation = QStringLiteral("MessageDlg.Confirmation");
inline const QString messageError = QStringLiteral("MessageDlg.Error");
inline const QString messageInformation = QStringLiteral("MessageDlg.Information");
inline const QString messageWarning = QStringLiteral("MessageDlg.Warning");
inline const QString messageYes = QStringLiteral("MessageDlg.Yes");
inline const QString messageNo = QStringLiteral("MessageDlg.No");
inline const QString messageOk = QStringLiteral("MessageDlg.OK");
inline const QString messageCancel = QStringLiteral("MessageDlg.Cancel");
inline const QString messageAbort = QStringLiteral("MessageDlg.Abort");

// The print preview's tools and its save dialog.
inline const QString previewFitWidth = QStringLiteral("Preview.FitWidth");
inline const QString previewFitPage = QStringLiteral("Preview.FitPage");
inline const QString previewZoomIn = QStringLiteral("Preview.ZoomIn");
inline const QString previewZoomOut = QStringLiteral("Preview.ZoomOut");
inline const QString previewPortrait = QStringLiteral("Preview.Portrait");
inline const QString previewLandscape = QStringLiteral("Preview.Landscape");
inline const QString previewFirstPage = QStringLiteral("Preview.FirstPage");
inline const QString previewPreviousPage = QStringLiteral("Preview.PreviousPage");
inline const QString previewNextPage = QStringLiteral("Preview.NextPage");
inline const QString previewLastPage = QStringLiteral("Preview.LastPage");
inline const QString previewSinglePage = QStringLiteral("Preview.SinglePage");
inline const QString previewFacingPages = QStringLiteral("Preview.FacingPages");
inline const QString previewAllPages = QStringLiteral("Preview.AllPages");
inline const QString previewPageSetup = QStringLiteral("Preview.PageSetup");
inline const QString previewPrint = QStringLiteral("Preview.Print");
inline const QString previewSave = QStringLiteral("Preview.Save");

// Data grids.
inline const QString gridNoData = QStringLiteral("Grid.NoData");

} // namespace platform::lang::keys
