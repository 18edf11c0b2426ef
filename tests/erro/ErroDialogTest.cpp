// The error dialog on both databases: what the user reads, copies and closes.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

#include "DatabaseError.h"
#include "EConvertError.h"
#include "EInexactNumber.h"
#include "LangDispatcher.h"
#include "ErroTestSupport.h"
#include "ModalWatcher.h"
#include "Query.h"
#include "TF_Erro.h"
#include "TestDatabase.h"

using platform::db::EDatabaseError;
using platform::db::Query;

namespace {

// One sentence is expected whichever database raised the error, so the wording specific to a
// server must be gone by the time the memo is filled.
const QString duplicateKeyText = QStringLiteral("Registro já existe. Verifique os dados informados.");

// GoogleTest builds a new fixture for each test, so a dialog and its last message never pass from
// one test to the next. Within a test the loops reuse the same dialog, which also shows that one
// message leaves nothing behind for the following one.
class ErroDialogTest : public BoundDatabaseTest {
protected:
    TF_Erro dialog;
};

/// Opens the memo's context menu and clicks "Copiar informações técnicas", as a person does.
void copyTechnicalInformation(TF_Erro& dialog)
{
    // A scroll area receives its mouse and context-menu events on the viewport, so the event is
    // sent there and its global position is computed from there.
    QWidget* viewport = dialog.Memo1->viewport();
    const QPoint at(10, 10);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &rightClick);
    QMenu* menu = dialog.PopupMenu1;
    // A failed ASSERT leaves only this helper. The caller goes on to press OK, so the modal dialog
    // still closes.
    ASSERT_TRUE(menu->isVisible()) << "the memo has no context menu";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(dialog.Copiarinformaestcnicas1).center());
}

TEST_P(ErroDialogTest, ShowsTheDatabaseTranslationOfARealErrorUntilOkIsPressed)
{
    const EDatabaseError error = duplicateKeyError();
    QString shown;
    // Translate does not return while the dialog is open, so the answer has to be registered
    // first; the callback then runs with the dialog on screen.
    ModalWatcher watcher([&](QWidget*) {
        shown = dialog.Memo1->toPlainText();
        QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
    });

    dialog.Translate(error);

    EXPECT_EQ(watcher.seenName(), QStringLiteral("F_Erro"));
    EXPECT_TRUE(watcher.answerClosedIt()) << "OK did not close the dialog";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(shown, duplicateKeyText) << "raw message: " << error.what();
    // A query parented to the dialog would live as long as the dialog does, and one more would
    // pile up with each error translated.
    EXPECT_TRUE(dialog.findChildren<Query*>().isEmpty()) << "the translation query was not freed";
}

TEST_P(ErroDialogTest, EnterInTheMemoClosesTheDialog)
{
    // Starts false, so the focus check also fails when the callback never runs.
    bool memoHadFocus = false;
    ModalWatcher watcher([&](QWidget*) {
        // keyClick delivers the key to the memo even when another widget has the focus, so the
        // focus is recorded separately and before the key closes the dialog.
        memoHadFocus = QApplication::focusWidget() == dialog.Memo1;
        QTest::keyClick(dialog.Memo1, Qt::Key_Return);
    });

    dialog.Translate(duplicateKeyError());

    EXPECT_TRUE(memoHadFocus) << "the memo has not the focus when the dialog opens";
    EXPECT_TRUE(watcher.answerClosedIt()) << "Enter did not close the dialog";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

struct CopyCase {
    const char* name;
    const char* raw;
    const char* shown;     ///< what the database's translation leaves in the memo
    const char* clipboard; ///< the five lines, each ended by CR LF
};

TEST_P(ErroDialogTest, CopyPutsTheFiveLinesOnTheClipboard)
{
    // The line breaks differ on purpose: the displayed text is copied with CR LF between its
    // lines, while the raw message keeps its own bare LF. In the second case the empty translation
    // still takes up its line, which gives three CR LF in a row before the technical heading.
    const CopyCase cases[] = {
        // The translation keeps an unknown message's two lines without the severity prefix.
        {"two-line translation", "ERROR: primeira linha\nsegunda linha", "primeira linha\nsegunda linha",
         "****** Mensagem Exibida ******\r\nprimeira linha\r\nsegunda linha\r\n\r\n"
         "****** Mensagem Técnica ******\r\nERROR: primeira linha\nsegunda linha\r\n"},
        // Only call-stack noise: the translation is empty, the raw message is still copied.
        {"empty translation", "ORA-06512: at line 1", "",
         "****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\nORA-06512: at line 1\r\n"},
        // Quotes reach the database as a bound value, not as SQL.
        {"quotes in the message", "valor 'x'' inválido'); --", "valor 'x'' inválido'); --",
         "****** Mensagem Exibida ******\r\nvalor 'x'' inválido'); --\r\n\r\n"
         "****** Mensagem Técnica ******\r\nvalor 'x'' inválido'); --\r\n"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A known text is put in first, so a copy that does nothing leaves "antes" and cannot pass
        // on what the previous case copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
        QString shown;
        ModalWatcher watcher([&](QWidget*) {
            // Reading and copying come before OK, because that click ends the dialog.
            shown = dialog.Memo1->toPlainText();
            copyTechnicalInformation(dialog);
            QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        });

        dialog.Translate(std::runtime_error(c.raw));

        // The second case expects an empty memo, which is also the value of `shown` if no dialog
        // opened, so the opening is checked on its own.
        EXPECT_TRUE(watcher.sawModal());
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
    }
}

struct MarkerCase {
    const char* name;
    const char* raw;
    bool accounting;
};

TEST_P(ErroDialogTest, OnlyTheUpperCaseMarkerTakesTheAccountingPath)
{
    // The first marker is glued to letters on both sides, so it has to be found as a substring and
    // not as a separate word.
    const MarkerCase cases[] = {
        {"marker inside other text", "ORA-20001: falhaCTB_ONLINEna contabilização", true},
        {"marker alone", "CTB_ONLINE", true},
        {"lower case is not the marker", "ORA-20001: ctb_online falhou", false},
        {"mixed case is not the marker", "Ctb_Online", false},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The accounting path opens its window only when there is a row to show, so each case
        // needs one pending.
        addPending(1, QDate(2024, 3, 1), 10, "NF", "123", "Conta contábil não encontrada");
        // Either window may appear here, so it is closed without relying on a button that only one
        // of them has.
        ModalWatcher watcher([](QWidget* modal) { modal->close(); });

        dialog.Translate(std::runtime_error(c.raw));

        // The accounting path records the pending row and shows it in its own window.
        EXPECT_EQ(watcher.seenName(),
                  c.accounting ? QStringLiteral("F_ProcessarContabilizacaoInconsistencia") : QStringLiteral("F_Erro"));
        EXPECT_EQ(countRows("velko_fis.inconsistencia_contabil_pendente"), c.accounting ? 0 : 1);
        // The ordinary path leaves its row in place. Without this, the fourth case would count 2
        // rows, its own and the one from the third, instead of 1.
        clearPending();
    }
}

// The first failure fills the dialog. The second carries the marker but finds nothing pending, so
// no window opens, and the copy action must still give the texts of the first.
TEST_P(ErroDialogTest, AccountingFailureKeepsTheLastTechnicalMessage)
{
    {
        // The inner block ends this watcher before the next one is created, so a modal window
        // never has two of them answering it.
        ModalWatcher watcher([&](QWidget*) { QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton); });
        dialog.Translate(std::runtime_error("primeira falha"));
    }
    ModalWatcher watcher([](QWidget* modal) { modal->close(); });
    dialog.Translate(std::runtime_error("CTB_ONLINE sem inconsistências"));
    ASSERT_FALSE(watcher.sawModal());

    // The dialog is closed by now and has no menu on screen to click, so the action is triggered
    // directly.
    dialog.Copiarinformaestcnicas1->trigger();

    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\nprimeira falha\r\n\r\n"
                             "****** Mensagem Técnica ******\r\nprimeira falha\r\n"));
}

VELKO_DATABASE_TEST_SUITE(ErroDialogTest);

TEST(ErroDialogWithoutDatabase, AFailingTranslationStillShowsTheRawMessage)
{
    // The alias belongs to a database that is never connected here, so the translation has nothing
    // to run on and the memo must fall back to the raw message.
    platform::db::Database unconnected;
    unconnected.setDatabaseName(QStringLiteral("Data_Base"));
    TF_Erro dialog;
    QString shown;
    ModalWatcher watcher([&](QWidget* modal) {
        shown = dialog.Memo1->toPlainText();
        modal->close();
    });

    dialog.Translate(std::runtime_error("server closed the connection unexpectedly"));

    EXPECT_TRUE(watcher.sawModal()) << "the user is told that something failed";
    EXPECT_EQ(shown, QStringLiteral("server closed the connection unexpectedly"));
    EXPECT_TRUE(dialog.findChildren<Query*>().isEmpty());
}

TEST(ErroDialogWithoutDatabase, WhatAFieldCannotReadIsSaidInTheUsersLanguage)
{
    // Outlives every dialog of the loop. The language is switched before each dialog is built, so
    // both its construction and the translation run under it; 1 gives Portuguese, 2 Spanish and 3
    // English.
    platform::lang::LangDispatcher dispatcher(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
    // The rejected text stays "12%" while the field type changes the sentence: Float asks for a
    // number, Integer for a whole number and DateTime for a date.
    const struct {
        int language;
        platform::db::FieldType kind;
        const char* expected;
    } cases[] = {
        {1, platform::db::FieldType::Float, "'12%' não é um valor numérico válido."},
        {2, platform::db::FieldType::Float, "'12%' no es un valor numérico válido."},
        {3, platform::db::FieldType::Float, "'12%' is not a valid number."},
        {1, platform::db::FieldType::DateTime, "'12%' não é uma data válida."},
        {3, platform::db::FieldType::Integer, "'12%' is not a valid whole number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        dispatcher.setActiveLanguage(c.language);
        TF_Erro dialog;
        QString shown;
        ModalWatcher watcher([&](QWidget* modal) {
            shown = dialog.Memo1->toPlainText();
            modal->close();
        });
        dialog.Translate(platform::db::EConvertError(QStringLiteral("12%"), c.kind));
        EXPECT_EQ(shown, QString::fromUtf8(c.expected));
    }
}

// A lost server cannot translate its own loss, and a number SQLite cannot hold is found by the
// layer: both are said in the user's language without asking the database.
TEST(ErroDialogWithoutDatabase, ALostServerAndAnInexactNumberAreSaidInTheUsersLanguage)
{
    platform::lang::LangDispatcher dispatcher(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
    // The table below holds references to these two exceptions, so they must be declared before it
    // and outlive the loop.
    const platform::db::EConnectionLost lost("FATAL:  terminating connection due to administrator command");
    // The value has 20 digits, or 19 without the final zero, so it is over the limit of 15 either
    // way.
    const platform::db::EInexactNumber inexact("12345678901234567890", 15);
    const struct {
        int language;
        const std::exception& failure;
        const char* expected;
    } cases[] = {
        {1, lost, "Conexão com o banco de dados perdida. Conecte-se novamente."},
        {2, lost, "Se perdió la conexión con la base de datos. Conéctese nuevamente."},
        {3, lost, "The connection to the database was lost. Connect again."},
        {1, inexact, "O número 12345678901234567890 tem mais de 15 dígitos significativos e não pode ser gravado "
                     "exatamente neste banco de dados."},
        {3, inexact, "The number 12345678901234567890 has more than 15 significant digits and cannot be stored exactly "
                     "in this database."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        dispatcher.setActiveLanguage(c.language);
        TF_Erro dialog;
        QString shown;
        ModalWatcher watcher([&](QWidget* modal) {
            shown = dialog.Memo1->toPlainText();
            modal->close();
        });
        // The static type here is just std::exception, so the right sentence depends on Translate
        // recognising the concrete type at run time.
        dialog.Translate(c.failure);
        EXPECT_EQ(shown, QString::fromUtf8(c.expected));
        EXPECT_TRUE(dialog.findChildren<Query*>().isEmpty()) << "the database was asked";
    }
}

} // namespace
