// Windows follow the dispatcher's language through their translation components.
#include <QAction>
#include <QPushButton>
#include <QTemporaryFile>
#include <QWidget>

#include <gtest/gtest.h>

#include "LangComponent.h"
#include "LangDispatcher.h"
#include "Localizer.h"

using namespace platform::lang;

namespace {

// The widget comes first because the members after it take its address in their initialisers.
// Destruction runs in reverse, so the component goes before the widget it works on, and the widget
// then deletes the button and the action as its children.
struct Window {
    QWidget widget;
    QPushButton* novo = new QPushButton(&widget);
    QAction* novoMenu = new QAction(&widget);
    LangComponent lang{&widget, QStringLiteral("siLang_Test")};

    Window()
    {
        // The component's tables are keyed by these object names, so each name has to match the
        // key used in setCaption or setHint below.
        widget.setObjectName(QStringLiteral("F_Test"));
        novo->setObjectName(QStringLiteral("B_Novo"));
        novoMenu->setObjectName(QStringLiteral("Novo1"));
        // The key is the window's own name, and its caption ends up as the window title. The three
        // texts are in the order Portuguese, Spanish, English, for languages 1 to 3.
        lang.setCaption(QStringLiteral("F_Test"), {QStringLiteral("Janela"), QStringLiteral("Ventana"), QStringLiteral("Window")});
        lang.setCaption(QStringLiteral("B_Novo"), {QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New")});
        lang.setCaption(QStringLiteral("Novo1"), {QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New")});
        // Only the first language gets a hint, which lets the tests check that the other languages
        // fall back to it.
        lang.setHint(QStringLiteral("B_Novo"), {QStringLiteral("Cria um novo registro")});
        // The trailing blank in the Portuguese text is deliberate: the test expects it back
        // untrimmed.
        lang.setText(QStringLiteral("IDS_0"), {QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")});
        // Only three entries are filled; `warning` stays empty so that a test can see what
        // replaces a missing entry.
        MessageTexts portuguese;
        portuguese.confirmation = QStringLiteral("Confirmação");
        portuguese.error = QStringLiteral("Erro");
        portuguese.yes = QStringLiteral("&Sim");
        // Only language 1 gets a message table; language 3 has none, which the message test relies
        // on.
        lang.setMessageTexts(1, portuguese);
    }
};

TEST(LangComponent, RetranslatesWhenTheLanguageChanges)
{
    LangDispatcher dispatcher(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
    Window w;
    w.lang.linkTo(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
    // No language has been set yet, so linking alone must already apply the dispatcher's starting
    // language, Portuguese.
    EXPECT_EQ(w.novo->text(), QStringLiteral("&Novo"));
    EXPECT_EQ(w.novo->toolTip(), QStringLiteral("Cria um novo registro"));

    // Numbers outside 1 to 3 show the Portuguese texts. 7 comes right after 3 so that the window
    // has to change back from English; a component that ignored unknown numbers would still show
    // "&New".
    const struct {
        int language;
        const char* caption;
        const char* title;
        const char* ids0;
    } cases[] = {{2, "&Nuevo", "Ventana", "Listado"}, {3, "&New", "Window", "Report"},
                 {7, "&Novo", "Janela", "Listagem "}, {0, "&Novo", "Janela", "Listagem "}};
    for (const auto& c : cases) {
        // The checks follow without running the event loop, so the window has to be retranslated
        // before this call returns.
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(dispatcher.activeLanguage(), c.language) << "the number is kept as given";
        EXPECT_EQ(w.novo->text(), QString::fromUtf8(c.caption)) << c.language;
        EXPECT_EQ(w.novoMenu->text(), QString::fromUtf8(c.caption)) << c.language;
        EXPECT_EQ(w.widget.windowTitle(), QString::fromUtf8(c.title)) << c.language;
        EXPECT_EQ(w.lang.text(QStringLiteral("IDS_0")), QString::fromUtf8(c.ids0)) << c.language;
        EXPECT_EQ(w.novo->toolTip(), QStringLiteral("Cria um novo registro")) << "hints stay Portuguese";
    }
}

// Covers three cases: an entry in the window's table, an entry that table leaves empty, and a
// language with no table at all. The last two take the platform's own words.
TEST(LangComponent, MessageCaptionsFollowTheWindowsTableOrThePlatformsWords)
{
    LangDispatcher dispatcher(QStringLiteral("Dispatcher.ForMessages"));
    Window w;
    w.lang.linkTo(QStringLiteral("Dispatcher.ForMessages"));
    EXPECT_EQ(w.lang.messageTexts().confirmation, QStringLiteral("Confirmação"));
    EXPECT_EQ(w.lang.messageTexts().yes, QStringLiteral("&Sim"));
    EXPECT_EQ(w.lang.messageTexts().warning, QStringLiteral("Warning")) << "an entry the table leaves empty";
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(w.lang.messageTexts().confirmation, QStringLiteral("Confirm"));
}

TEST(Localizer, MissingFileKeepsItInactiveAndTheIndexIsClamped)
{
    Localizer localizer;
    EXPECT_FALSE(localizer.loadFromFile(QStringLiteral("/nonexistent/traducaodevexpress.ini")));
    EXPECT_FALSE(localizer.active());
    // While inactive, the localizer hands back the caller's fallback.
    EXPECT_EQ(localizer.text(QStringLiteral("k"), QStringLiteral("fallback")), QStringLiteral("fallback"));

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // The [Languages] section numbers the languages, and the section named by that number holds
    // its texts.
    file.write("[Languages]\n0=Portugues\n[0]\nk=valor\n");
    // Closing flushes the text before the localizer opens the file by name; the file stays on disk
    // until the QTemporaryFile object is destroyed.
    file.close();
    ASSERT_TRUE(localizer.loadFromFile(file.fileName()));
    // The only valid index is 0, so 1 is out of range by one and must be brought back.
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
    EXPECT_EQ(localizer.languageIndex(), 0) << "one language in the file";
    // The fallback is empty here, so "valor" can only have come from the file.
    EXPECT_EQ(localizer.text(QStringLiteral("k"), QString()), QStringLiteral("valor"));
}

TEST(Localizer, TheFilesLanguagesAreKnownByNameOrCode)
{
    const struct {
        const char* entry;
        int language; // 0: none of the dispatcher's
    } cases[] = {
        {"Português (Brasil)", 1}, {"Portugues", 1}, {"pt-BR", 1}, {"Español", 2}, {"espanhol", 2}, {"es", 2},
        {"English (United States)", 3}, {"Inglês", 3}, {"en_US", 3}, {"Deutsch", 0}, {"de", 0}, {"(pt)", 0},
    };
    // A new file and a new localizer for each entry, so no language list carries over from the
    // previous case.
    for (const auto& c : cases) {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(QByteArray("[Languages]\n0=") + c.entry + "\n");
        file.close();
        Localizer localizer;
        ASSERT_TRUE(localizer.loadFromFile(file.fileName()));
        // The file has one language, so the answer is index 0 or -1. For "Español" the three calls
        // must give -1, 0 and -1.
        for (int language : {1, 2, 3})
            EXPECT_EQ(localizer.indexOfLanguage(language), language == c.language ? 0 : -1) << c.entry << " " << language;
        EXPECT_EQ(localizer.indexOfLanguage(9), c.language == 1 ? 0 : -1) << c.entry << ": other numbers are Portuguese";
    }
}

TEST(Localizer, TheShippedExampleReadsInTheThreeLanguages)
{
    Localizer localizer;
    // The path comes from a macro defined by the build, so this reads the real example file.
    ASSERT_TRUE(localizer.loadFromFile(QStringLiteral(VELKO_EXAMPLE_TRANSLATION_FILE)));
    localizer.setActive(true);
    const char* nextPage[] = {"Próxima página", "Página siguiente", "Next page"};
    for (int language : {1, 2, 3}) {
        // The dispatcher counts languages from 1 and the file from 0, hence the index one lower in
        // the next check.
        localizer.followLanguage(language, 1);
        EXPECT_EQ(localizer.languageIndex(), language - 1);
        EXPECT_EQ(localizer.text(QStringLiteral("Preview.NextPage"), QString()), QString::fromUtf8(nextPage[language - 1]));
    }
}

} // namespace
