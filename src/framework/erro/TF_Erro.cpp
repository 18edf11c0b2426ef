/*
 * Shows a failure to the user and keeps its raw message for copying. Translate is the entry point:
 * a message with the accounting marker goes to the inconsistency window, and any other goes to the
 * memo. Its text comes from LayerMessages when that knows the failure, otherwise from a database
 * function, and from the raw message if the database fails as well. showText blocks until the
 * dialog is closed, so the state the popup menu reads must be set before it.
 */
#include "TF_Erro.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>

#include <memory>
#include <optional>

#include "ErroPictures_p.h"
#include "Guard.h"
#include "LangDispatcher.h"
#include "LayerMessages.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"

TF_Erro* F_Erro = nullptr;

using platform::db::Query;
using platform::ui::guarded;

namespace {

// Found anywhere in the raw message, this text sends the failure to the accounting path.
const QString accountingMarker = QStringLiteral("CTB_ONLINE");
const QString translationStatement = QStringLiteral("select velko.pkg_erro.mensagem_erro(:1) mensagem from dual");
// The pieces are joined without line breaks, so the two leading spaces are what separates BEGIN
// from the call.
const QString recordBlock = QStringLiteral("BEGIN") + QStringLiteral("  VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
                            + QStringLiteral("END;");
// Resets the package first and then deletes the table's rows, in one block and so one round trip.
const QString clearBlock = QStringLiteral("BEGIN") + QStringLiteral("  VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                           + QStringLiteral("  DELETE VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;");
const QColor navy(0, 0, 128);

/// Every line break (CR LF, lone LF or lone CR) as CR LF.
QString withCrLf(QString text)
{
    // CR LF must be reduced first, or its CR would count as a break of its own. "a\r\nb\rc"
    // becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

/// Runs one statement with a short-lived query on the alias "Data_Base".
void executeStatement(const QString& statement)
{
    Query query(QStringLiteral("Data_Base"));
    query.setSql({statement});
    query.execSql();
}

} // namespace

// The order of the create calls matters. The pictures read the size fixed here and come first
// because Qt stacks later siblings on top, so the memo and button lie over the background. The
// popup menu comes last because it attaches its actions to Memo1.
TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(479, 208);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    createPictures();
    createMemo();
    createButton();
    createPopupMenu();
}

void TF_Erro::createPictures()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(erroBackground(size()));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setAttribute(Qt::WA_TranslucentBackground);
    Image2->setPixmap(erroIcon(Image2->size()));
}

void TF_Erro::createMemo()
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, navy);
    palette.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(palette);
}

void TF_Erro::createButton()
{
    SpeedButton1 = new platform::ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), QString(), this);
    SpeedButton1->setFixedSize(100, 25);
    SpeedButton1->move(270, 169);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    // A flat button never takes the focus: the memo keeps it, and with it the Enter shortcut.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, guarded([this](bool) { SpeedButton1Click(); }));
}

void TF_Erro::createPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, guarded([this](bool) { Copiarinformaestcnicas1Click(); }));

    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Qt treats the main Return key and the keypad's Enter as two keys, so both are listed.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Such a shortcut fires only while a widget holding the action has the focus, which is why the
    // actions are added to Memo1 and showText focuses it.
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    connect(Fechar1, &QAction::triggered, this, guarded([this](bool) { SpeedButton1Click(); }));

    // The menu's shortcuts work while the memo has the focus.
    Memo1->addActions({Copiarinformaestcnicas1, Fechar1});
    // Replaces the memo's standard menu with PopupMenu1. The requested position is relative to the
    // widget, while popup needs screen coordinates.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            guarded([this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); }));
}

// Uses the message to choose the path and the dynamic type of `e` to choose the text. The
// accounting branch returns early, leaving the memo and sMensagemTecnica as they were.
void TF_Erro::Translate(const std::exception& e)
{
    const QString message = QString::fromUtf8(e.what());
    if (message.contains(accountingMarker, Qt::CaseSensitive)) {
        processAccountingFailure();
        return;
    }
    // Stored before showText, because the copy action reads it while the dialog is still running.
    sMensagemTecnica = message;
    const std::optional<QString> own = LayerMessages::textOf(e, userLanguage());
    showText(own ? withCrLf(*own) : translatedText(message));
}

void TF_Erro::showText(const QString& text)
{
    Memo1->setPlainText(text);
    centreOnScreen();
    Memo1->setFocus();
    exec();
}

// The raw message travels as a bound value, so quotes in it cannot break the statement. A standard
// exception raised here is absorbed, so a failing translation does not raise a second error while
// the first is being reported.
QString TF_Erro::translatedText(const QString& message)
{
    try {
        // Owned by the dialog while it runs, freed on every way out.
        const auto query = std::make_unique<Query>(QStringLiteral("Data_Base"), this);
        query->setSql({translationStatement});
        query->paramByName(QStringLiteral("1")).setAsString(message);
        query->open();
        return withCrLf(query->fieldByName(QStringLiteral("mensagem")).asString());
    } catch (const std::exception&) {
        // Without the database (a lost connection, say) the user still learns what failed.
        return withCrLf(message);
    }
}

int TF_Erro::userLanguage()
{
    // Without a registered dispatcher the texts come out in Portuguese.
    const auto* dispatcher = platform::lang::LangDispatcher::find(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
    return dispatcher ? dispatcher->activeLanguage() : platform::lang::LangDispatcher::Portuguese;
}

void TF_Erro::centreOnScreen()
{
    // Takes the dialog's own centre from the screen's: with 1920 x 1040 available, (959, 519) -
    // (239, 103) puts the corner at (720, 416). With no primary screen the dialog stays where it
    // is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TF_Erro::SpeedButton1Click() { accept(); }

QString TF_Erro::memoText() const { return withCrLf(Memo1->toPlainText()); }

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // The empty entry makes a blank line between the two sections. The raw message goes in with
    // its line breaks unchanged.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), memoText(), QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);
}

// Records, shows and then clears, in that order. If recording throws, nothing is shown or cleared
// and the exception goes to the caller.
void TF_Erro::processAccountingFailure()
{
    executeStatement(recordBlock);
    // Holds a failure of the window until the clean-up has run; rethrowing it straight away would
    // leave the recorded rows in the table.
    std::exception_ptr failure;
    try {
        showInconsistencies();
    } catch (...) {
        failure = std::current_exception();
    }
    executeStatement(clearBlock);
    if (failure)
        std::rethrow_exception(failure);
}

void TF_Erro::showInconsistencies()
{
    // Released before the clean-up, also when it fails.
    const auto window = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    // Reopening makes the query read the table as it stands after recordBlock.
    window->Q_Inconsistencia->close();
    window->Q_Inconsistencia->open();
    // With no rows there is nothing to list, so the window is skipped and the user sees no dialog
    // at all.
    if (!window->Q_Inconsistencia->isEmpty())
        window->exec();
}
