// The toolbars of the parameter screens as a person sees them: every button shows the picture
// of its action above its caption, greyed while the button is disabled, the same picture for
// the same action in every window; the captions follow the language, also while a window is open.
#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QMap>
#include <QTableWidget>
#include <QTest>

#include "DBGrid.h"
#include "LangDispatcher.h"
#include "ParametroScreenTest.h"
#include "Person.h"
#include "SpeedButton.h"
#include "TF_ComparaParametro.h"
#include "TF_HistoricoParametro.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using platform::lang::LangDispatcher;
using platform::ui::SpeedButton;

/// Whether any visible pixel of `image` is coloured (not a shade of grey).
bool hasColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Alpha and saturation run from 0 to 255. Nearly transparent pixels are skipped, and a
            // slight tint still counts as grey: (200, 190, 190) has a saturation of about 13,
            // (200, 100, 100) one of about 128.
            if (pixel.alpha() > 64 && pixel.hsvSaturation() > 60)
                return true;
        }
    return false;
}

QImage glyphOf(const SpeedButton& button, QIcon::Mode mode)
{
    // One pixel format for all pictures, since they are compared as whole images and the format
    // should not decide the result.
    return button.icon().pixmap(button.iconSize(), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Fixture that collects the picture of each action from one window after another in `pictures`, so
// that a button is compared with those of windows visited earlier in the same test.
class ToolbarTest : public ParametroScreenTest {
protected:
    /// Checks the visible toolbar buttons of `window` and notes the picture of each action,
    /// known by its caption in Portuguese.
    void lookAtToolbar(QWidget& window)
    {
        SCOPED_TRACE(window.objectName().toStdString());
        // Lets pending layout and show events run first, as visibility and height are read below.
        QApplication::processEvents();
        for (SpeedButton* button : window.findChildren<SpeedButton*>()) {
            // Takes only visible buttons that sit directly on a parent whose name starts with
            // "ToolBar"; speed buttons elsewhere in the window are left out.
            if (!button->isVisible() || !button->parentWidget()->objectName().startsWith(QStringLiteral("ToolBar")))
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            // Ends the look at this window, as the checks below need a picture.
            ASSERT_FALSE(button->icon().isNull()) << "a glyph";
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << "above the caption";
            // The button must have room for picture and caption together: a picture 32 high over a
            // text line of 15 needs at least 47.
            EXPECT_GE(button->height(), button->iconSize().height() + button->fontMetrics().height()) << "whole";
            const QImage normal = glyphOf(*button, QIcon::Normal);
            const QImage greyed = glyphOf(*button, QIcon::Disabled);
            EXPECT_NE(greyed, normal);
            EXPECT_FALSE(hasColour(greyed)) << "greyed when disabled";
            // The caption is the key, ampersand included, so the windows must be looked at while
            // Portuguese is active.
            const QString action = button->text();
            if (pictures.contains(action)) {
                EXPECT_EQ(pictures[action], normal) << "one picture per action";
            }
            pictures.insert(action, normal);
        }
    }

    LangDispatcher dispatcher{QStringLiteral("DataModule_Library.siLangDispatcher_Main")};
    QMap<QString, QImage> pictures;
};

TEST_P(ToolbarTest, EveryButtonShowsThePictureOfItsActionAboveItsCaptionGreyedWhenDisabled)
{
    openList();
    lookAtToolbar(*lista);
    ASSERT_FALSE(lista->B_Compara->isEnabled()) << "one set selected";
    // grab() draws the button itself, so this judges what is painted, caption and frame included,
    // and not just the icon's disabled picture.
    const QImage disabled = lista->B_Compara->grab().toImage();
    EXPECT_FALSE(hasColour(disabled)) << "a disabled button is drawn grey";

    selectCompany(1);
    // Two steps are queued ahead, one for each window. The second runs inside the first: Ctrl+H
    // opens the history from the detail window, its step closes it, and only then is the detail
    // window's B_Sair clicked.
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* d = detailWindow(modal);
        ASSERT_TRUE(d);
        lookAtToolbar(*d);
        QTest::keyClick(d, Qt::Key_H, Qt::ControlModifier);
        person::click(d->B_Sair);
    });
    script.then(QStringLiteral("F_HistoricoParametro"), [this](QWidget* modal) {
        lookAtToolbar(*modal);
        person::click(qobject_cast<TF_HistoricoParametro*>(modal)->B_Sair);
    });
    person::click(lista->B_Altera);
    // Without this, a history window that never opened would leave its step waiting and its
    // toolbar unchecked.
    EXPECT_TRUE(script.finished());

    // Distinct actions, distinct pictures.
    const QList<QString> actions = pictures.keys();
    // Starting `j` after `i` compares each pair once and no picture with itself; 11 actions give
    // 55 pairs.
    for (int i = 0; i < actions.size(); ++i)
        for (int j = i + 1; j < actions.size(); ++j)
            EXPECT_NE(pictures[actions[i]], pictures[actions[j]]) << actions[i].toStdString() << " and " << actions[j].toStdString();
    // The comparisons above say nothing about a button that was not found, so the expected
    // captions are listed by name.
    for (const char* action : {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair", "&Grava",
                               "&Histórico", "&Copiar para empresas…", "Co&mparar"})
        EXPECT_TRUE(pictures.contains(QString::fromUtf8(action))) << action;
}

/// A caption in the three languages.
struct CaptionCase {
    // The ampersand marks the shortcut letter and is part of the comparison; it may move with the
    // language, as in "E&xit".
    const char* portuguese;
    const char* spanish;
    const char* english;
};

TEST_P(ToolbarTest, TheDetailWindowsToolbarAndMenuSpeakTheLanguageOfTheMoment)
{
    openList();
    selectCompany(1);
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* shown = detailWindow(modal);
        ASSERT_TRUE(shown);
        TF_ParametroDetalhe& d = *shown;
        const struct {
            // Held as QObject and read through the "text" property, so one loop can serve
            // components of different classes.
            QObject* component;
            CaptionCase caption;
        } cases[] = {
            {d.B_Grava, {"&Grava", "&Graba", "&Save"}},
            {d.Grava1, {"&Grava", "&Graba", "&Save"}},
            {d.B_Novo, {"&Novo", "&Nuevo", "&New"}},
            {d.B_Sair, {"&Sair", "&Salir", "E&xit"}},
        };
        // Portuguese comes last: this checks the way back from another language and leaves the
        // language as it was.
        for (const int language : {LangDispatcher::Spanish, LangDispatcher::English, LangDispatcher::Portuguese}) {
            dispatcher.setActiveLanguage(language);
            for (const auto& row : cases) {
                const char* expected = language == LangDispatcher::Spanish   ? row.caption.spanish
                                       : language == LangDispatcher::English ? row.caption.english
                                                                             : row.caption.portuguese;
                EXPECT_EQ(row.component->property("text").toString(), QString::fromUtf8(expected))
                    << row.component->objectName().toStdString() << " in " << LangDispatcher::languageName(language).toStdString();
            }
        }
        person::click(d.B_Sair);
    });
    person::click(lista->B_Altera);
}

TEST_P(ToolbarTest, TheComparisonRetitlesItsColumnsAndRowsWhenTheLanguageChanges)
{
    openList();
    selectCompany(1);
    // With Ctrl held, Down moves the cursor without touching the selection and Space then adds
    // that row, so two sets are selected and the comparison becomes available.
    QTest::keyClick(lista->DBGrid1, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(lista->DBGrid1, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(lista->B_Compara->isEnabled());
    // Filled inside the window and checked after it has closed; if the step never ran, the list
    // stays empty and the last check fails.
    QStringList titles;
    QString firstCaption;
    script.then(QStringLiteral("F_ComparaParametro"), [&, this](QWidget* modal) {
        auto* compara = qobject_cast<TF_ComparaParametro*>(modal);
        ASSERT_TRUE(compara);
        // item(0, 0) is null in an empty table, so there must be a row before its text is read.
        ASSERT_GT(compara->tblDiferencas->rowCount(), 0);
        // Kept from before the switch, to compare with both the English caption and the one after
        // switching back.
        const QString portuguese = compara->tblDiferencas->item(0, 0)->text();
        // Changed while the window is open, so the table has to rename what it already shows.
        dispatcher.setActiveLanguage(LangDispatcher::English);
        titles << compara->tblDiferencas->horizontalHeaderItem(0)->text() << compara->windowTitle();
        firstCaption = compara->tblDiferencas->item(0, 0)->text();
        EXPECT_NE(firstCaption, portuguese) << "the rows are named in English too";
        dispatcher.setActiveLanguage(LangDispatcher::Portuguese);
        EXPECT_EQ(compara->tblDiferencas->horizontalHeaderItem(0)->text(), QStringLiteral("Campo"));
        EXPECT_EQ(compara->tblDiferencas->item(0, 0)->text(), portuguese);
        // Closes the comparison, which lets the click that opened it return.
        QTest::keyClick(compara, Qt::Key_Escape);
    });
    person::click(lista->B_Compara);
    EXPECT_EQ(titles, QStringList({QStringLiteral("Field"), QStringLiteral("Set Comparison")}));
}

VELKO_DATABASE_TEST_SUITE(ToolbarTest);

} // namespace
