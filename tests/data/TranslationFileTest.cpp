// The translation file next to the host's executable replaces the stand-ins' own texts, as
// the user sees them in message boxes, grids and the print preview, and follows the language.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include "Application.h"
#include "DBGrid.h"
#include "LangComponent.h"
#include "MessageDlg.h"
#include "ModalScript.h"
#include "Report.h"
#include "TDataModule_Library.h"

using platform::ui::MessageDlg;
using platform::ui::MsgDlgType;

namespace {

// Loads small translation files through the data module and checks the texts that message boxes, a
// grid and the print preview then show. Language changes enter through siLangDispatcher_Main, and
// the module carries them on to its localizer, from which the windows take their texts. A text the
// current language's section lacks falls back to the built-in one, not to another section. Modal
// windows block the test, so a ModalScript step has to be registered before the call that opens
// the window.
constexpr char threeLanguages[] = R"([Languages]
0=Português (Brasil)
1=English
2=Español
[0]
MessageDlg.OK=Confirma
MessageDlg.Yes=S&im, claro
Grid.NoData=<Nenhum registro>
Preview.NextPage=Próxima página
[1]
MessageDlg.OK=Okay
messagedlg.confirmation=Please confirm
Grid.NoData=<No data>
Preview.NextPage=Next
[2]
MessageDlg.OK=Aceptar
MessageDlg.Yes=&Sí
Grid.NoData=<Sin datos>
Preview.NextPage=Página siguiente
Preview.Save=Guardar PDF
)";

/// A confirmation box as the user sees it: its title and the texts of its buttons.
struct SeenBox {
    QString title, yes, ok;
};

SeenBox showConfirmation(const platform::lang::LangComponent* lang = nullptr)
{
    SeenBox seen;
    ModalScript person;
    // The step runs while MessageDlg below is waiting. It reads the texts first, because the click
    // on mbOK closes the box and lets MessageDlg return.
    person.then(QStringLiteral("MessageDlg"), [&](QWidget* modal) {
        seen.title = modal->windowTitle();
        seen.yes = modal->findChild<QPushButton*>(QStringLiteral("mbYes"))->text();
        seen.ok = modal->findChild<QPushButton*>(QStringLiteral("mbOK"))->text();
        modal->findChild<QPushButton*>(QStringLiteral("mbOK"))->click();
    });
    MessageDlg(QStringLiteral("Confirma?"), MsgDlgType::Confirmation,
               platform::ui::mbYes | platform::ui::mbOK, lang);
    return seen;
}

// The texts expected wherever no file supplies one; the case tables below repeat them for keys a
// section leaves out.
const SeenBox builtIn{QStringLiteral("Confirm"), QStringLiteral("&Yes"), QStringLiteral("OK")};

void expectSeen(const SeenBox& seen, const SeenBox& expected, const std::string& when)
{
    EXPECT_EQ(seen.title, expected.title) << when;
    EXPECT_EQ(seen.yes, expected.yes) << when;
    EXPECT_EQ(seen.ok, expected.ok) << when;
}

// The order of the members matters. Widgets need the application object, so it comes first; the
// grid precedes the module to show that grids already in existence are reached too; and path is
// computed from folder, so it must follow it. Destruction runs in reverse.
class TranslationFileTest : public testing::Test {
protected:
    /// The path of a file written with `content` where the module looks for it.
    QString write(const char* content)
    {
        // The file is flushed and closed when it goes out of scope, so its content is complete
        // before the caller hands the returned path to the module. Opening with WriteOnly also
        // replaces what an earlier write left.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    void switchTo(int language) { module.siLangDispatcher_Main.setActiveLanguage(language); }

    platform::ui::Application application; // its exception display reports a bad file
    platform::ui::DBGrid gridMadeBeforeTheModule; // as the module-wide lookup dialogs' grids are
    TDataModule_Library module;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("traducaodevexpress.ini"));
};

TEST_F(TranslationFileTest, MessageBoxesTakeTheFilesTextsAndFollowTheLanguage)
{
    module.loadTranslationFile(write(threeLanguages));
    // Dispatcher numbers are not section numbers: 1 reads [0], 2 reads [2], 3 reads [1], and the
    // unknown 9 ends at [0] like Portuguese. Before a switch, section [1] applies. With 2 the file
    // has no confirmation title, so "Confirm" stays while both buttons turn Spanish. The title
    // "Please confirm" also shows that keys ignore case, as the file spells that one
    // messagedlg.confirmation.
    const struct {
        int switchTo; // 0: as loaded, before any switch
        SeenBox seen;
    } cases[] = {
        {0, {QStringLiteral("Please confirm"), QStringLiteral("&Yes"), QStringLiteral("Okay")}},
        {2, {QStringLiteral("Confirm"), QStringLiteral("&Sí"), QStringLiteral("Aceptar")}},
        {1, {QStringLiteral("Confirm"), QStringLiteral("S&im, claro"), QStringLiteral("Confirma")}},
        {3, {QStringLiteral("Please confirm"), QStringLiteral("&Yes"), QStringLiteral("Okay")}},
        {9, {QStringLiteral("Confirm"), QStringLiteral("S&im, claro"), QStringLiteral("Confirma")}},
    };
    for (const auto& c : cases) {
        if (c.switchTo)
            switchTo(c.switchTo);
        expectSeen(showConfirmation(), c.seen, "language " + std::to_string(c.switchTo));
    }

    // A window's own translations come before the file's.
    QWidget window;
    platform::lang::LangComponent lang(&window, QStringLiteral("siLang_Window"));
    platform::lang::MessageTexts portuguese;
    // Just this one text is set, so the box mixes three sources: "&Sim" from the window,
    // "Confirma" from the file and "Confirm" built in.
    portuguese.yes = QStringLiteral("&Sim");
    lang.setMessageTexts(platform::lang::LangDispatcher::Portuguese, portuguese);
    lang.linkTo(module.siLangDispatcher_Main.qualifiedName());
    // The last case left the dispatcher at 9, so Portuguese has to be chosen explicitly for the
    // window's own texts to apply.
    switchTo(1);
    expectSeen(showConfirmation(&lang), {QStringLiteral("Confirm"), QStringLiteral("&Sim"), QStringLiteral("Confirma")},
               "window with its own Portuguese");
}

TEST_F(TranslationFileTest, AFileOfOneLanguageServesEveryLanguage)
{
    module.loadTranslationFile(write("[Languages]\n0=Deutsch\n[0]\nMessageDlg.OK=Bestätigen\n"));
    EXPECT_EQ(module.cxLocalizer.languageIndex(), 0) << "language 1 clamped to the only one";
    // 0 stands for the state right after loading. Languages 2 and 3 would read sections [2] and
    // [1], which this file lacks, yet the OK text still comes from [0].
    for (int language : {0, 2, 3}) {
        if (language)
            switchTo(language);
        expectSeen(showConfirmation(), {QStringLiteral("Confirm"), QStringLiteral("&Yes"), QStringLiteral("Bestätigen")},
                   "language " + std::to_string(language));
    }
}

TEST_F(TranslationFileTest, NoFileShowsNothingAndKeepsTheBuiltInTexts)
{
    {
        // The inner block ends this script before showConfirmation sets up its own and opens a box
        // on purpose.
        ModalScript person; // any window that shows up fails the test
        module.loadTranslationFile(path);
        switchTo(3);
    }
    EXPECT_FALSE(module.cxLocalizer.active());
    expectSeen(showConfirmation(), builtIn, "no file");
}

TEST_F(TranslationFileTest, AFileThatCannotBeReadIsReportedOnceAndTheBuiltInTextsStay)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        const char* reason;
    } cases[] = {
        {"a folder of that name", [](const QString& p) { QDir().mkpath(p); }, "directory"},
        {"a file without languages", [this](const QString&) { write("[0]\nMessageDlg.OK=Confirma\n"); }, "[Languages]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a folder or a file at this path, so both kinds are
        // removed before the next one is made.
        QDir(path).removeRecursively();
        QFile::remove(path);
        c.make(path);
        {
            ModalScript person;
            person.answer(QStringLiteral("mbOK"));
            module.loadTranslationFile(path);
            // The switches follow the failed load to prove that a language change does not bring
            // the message up again: the count must still be one.
            switchTo(2);
            switchTo(1);
            // An assertion that ends the test, because the lines below index the first message.
            ASSERT_EQ(person.messages.size(), 1U);
            EXPECT_EQ(person.messages[0].icon, QMessageBox::Critical);
            EXPECT_TRUE(person.messages[0].text.contains(path)) << person.messages[0].text.toStdString();
            EXPECT_TRUE(person.messages[0].text.contains(QString::fromLatin1(c.reason)))
                << person.messages[0].text.toStdString();
        }
        expectSeen(showConfirmation(), builtIn, c.name);
    }
}

TEST_F(TranslationFileTest, TheGridsEmptyTextFollowsTheLanguage)
{
    platform::ui::DBGrid& grid = gridMadeBeforeTheModule;
    grid.resize(300, 120);
    // The picture is taken at the final size and before any file is loaded, so a later difference
    // comes from the drawn text.
    const QImage withoutText = grid.grab().toImage();
    EXPECT_EQ(grid.noDataText(), QString()) << "no text before a file gives one";
    module.loadTranslationFile(write(threeLanguages));
    const struct {
        int switchTo;
        const char* text;
    } cases[] = {{0, "<No data>"}, {2, "<Sin datos>"}, {1, "<Nenhum registro>"}};
    for (const auto& c : cases) {
        if (c.switchTo)
            switchTo(c.switchTo);
        EXPECT_EQ(grid.noDataText(), QString::fromUtf8(c.text));
        EXPECT_NE(grid.grab().toImage(), withoutText) << c.text << " is drawn";
    }
}

TEST_F(TranslationFileTest, ThePreviewsToolsFollowTheLanguage)
{
    module.loadTranslationFile(write(threeLanguages));
    switchTo(2);
    // Collects the texts at the moment of the call, so calling it again after a switch shows
    // whether the same window was updated.
    const auto toolTexts = [](QWidget* preview) {
        QStringList texts;
        for (const QAction* action : preview->findChildren<QAction*>())
            texts << action->text();
        return texts;
    };
    platform::report::Report report;
    // Requests the tool that is looked up below as SaveReport.
    report.previewSettings.savesPdf = true;
    ModalScript person;
    person.then([&](QWidget* preview) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(preview), nullptr);
        auto* save = preview->findChild<QAction*>(QStringLiteral("SaveReport"));
        EXPECT_TRUE(toolTexts(preview).contains(QStringLiteral("Página siguiente")));
        EXPECT_EQ(save->text(), QStringLiteral("Guardar PDF"));
        // Switches while the preview is open: the existing actions must change their texts in
        // place, and save still points to the same action.
        switchTo(1);
        EXPECT_TRUE(toolTexts(preview).contains(QStringLiteral("Próxima página")));
        EXPECT_TRUE(toolTexts(preview).contains(QStringLiteral("Zoom in"))) << "a tool the file does not name";
        // Section [0] has no Preview.Save, so the tool returns to its built-in "Salvar" instead of
        // keeping the Spanish "Guardar PDF" from before the switch.
        EXPECT_EQ(save->text(), QStringLiteral("Salvar")) << "Portuguese does not name the save tool";
        // Closes the preview, without which report.preview() below would not return. The cast
        // relies on the type check at the start of the step.
        static_cast<QDialog*>(preview)->reject();
    });
    report.preview();
}

} // namespace
