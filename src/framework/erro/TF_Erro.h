#pragma once

#include <QDialog>
#include <QString>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

/// The module's error dialog: shows the database's translation of a failure's raw message,
/// keeps the raw message as copyable technical information, and turns accounting-posting
/// failures into the inconsistency window.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    /// The application's exception handler: only the exception's message is used.
    void Translate(const std::exception& e);
    /// Closes the dialog with the modal result OK.
    void SpeedButton1Click();
    /// Puts the shown text and the raw message on the clipboard.
    void Copiarinformaestcnicas1Click();

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

private:
    void createPictures();
    void createMemo();
    void createButton();
    void createPopupMenu();
    void showText(const QString& text);
    /// The database's words for a raw message; the raw message itself when it cannot answer.
    QString translatedText(const QString& message);
    static int userLanguage();
    void centreOnScreen();
    /// Records, shows and clears the inconsistencies of a failed accounting posting.
    void processAccountingFailure();
    void showInconsistencies();
    /// The memo's text as the dialog shows it, lines separated by CR LF.
    QString memoText() const;

    QString sMensagemTecnica;
};

/// The module-wide error dialog (null outside load and LibExit).
extern TF_Erro* F_Erro;
