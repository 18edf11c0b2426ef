// The detail window as a person reads it: every caption, title, tab and column title shows
// whole and no two controls with text overlap, on every page, for every demo set and a new
// one, with each price validation, in the three languages, at the default font and 25 % larger.
// The window keeps one size whatever set it shows.
#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>

#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DBRadioGroup.h"
#include "LangDispatcher.h"
#include "ParametroScreenTest.h"
#include "ParametroSql.h"
#include "Person.h"
#include "Query.h"
#include "ScreenFit.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using platform::lang::LangDispatcher;

// Stands for "no company": `inspect` compares with it to press B_Novo instead of selecting a set,
// so it must differ from the company numbers in use.
const int newSet = 0;

// `factor` multiplies the size of the default font: 10 points become 12.5 at 1.25.
struct Scale {
    const char* name;
    double factor;
};
const Scale scales[] = {{"default font", 1.0}, {"125 %", 1.25}};

// Fixture that opens the detail window and walks it through fonts, languages, price choices and
// pages, gathering faults from screenFitFaults. Font and language reach beyond the window, so the
// steps put both back before closing it.
class ScreenFitTest : public ParametroScreenTest {
protected:
    void TearDown() override
    {
        // The font belongs to the whole application. It is restored here too, because a failed
        // assertion can end the steps before they reach their own reset.
        QApplication::setFont(defaultFont);
        ParametroScreenTest::TearDown();
    }

    /// Lets the layouts take the new font or language, as they do before the window is painted.
    static void settle()
    {
        // Handling one layout event can give rise to others, hence several rounds. The number is
        // fixed; this does not wait for a particular state.
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }

    static void useScale(const QFont& base, double factor)
    {
        // Starts from `base` each time, never from the current font, so that repeated calls do not
        // multiply: 1.25 after 1.25 is still 1.25.
        QFont font = base;
        // Qt reports -1 as the point size of a font set in pixels. Such a font is scaled in whole
        // pixels: 13 becomes 16.25, rounded to 16.
        if (base.pointSizeF() > 0)
            font.setPointSizeF(base.pointSizeF() * factor);
        else
            font.setPixelSize(qRound(base.pixelSize() * factor));
        QApplication::setFont(font);
        settle();
    }

    /// Every page and inner page of the detail window, each looked at once.
    QStringList faultsOnEveryPage(TF_ParametroDetalhe& d)
    {
        QStringList faults;
        // Shows one page, lets it settle and checks the whole window. Each fault is prefixed with
        // the title of the tab in front, as the fault alone would not tell the page.
        const auto look = [&](QTabWidget* pages, int index) {
            person::showPage(pages, pages->widget(index));
            settle();
            for (const QString& fault : screenFitFaults(&d))
                faults << pages->tabText(index) + QStringLiteral(": ") + fault;
        };
        for (int page = 0; page < d.pgItens->count(); ++page) {
            person::showPage(d.pgItens, d.pgItens->widget(page));
            // findChildren searches at any depth, so tab widgets nested further down are found
            // too.
            const QList<QTabWidget*> inner = d.pgItens->widget(page)->findChildren<QTabWidget*>();
            // A page with inner tabs is not checked by itself: it is on show around each of its
            // inner pages and is checked along with them.
            if (inner.isEmpty())
                look(d.pgItens, page);
            for (QTabWidget* pages : inner)
                for (int index = 0; index < pages->count(); ++index)
                    look(pages, index);
        }
        return faults;
    }

    /// Opens the set of `company` (or a new set), looks at it in every way, and closes it unchanged.
    void inspect(int company)
    {
        SCOPED_TRACE(company == newSet ? std::string("a new set") : "the set of company " + std::to_string(company));
        script.then([this, company](QWidget* modal) {
            TF_ParametroDetalhe* shown = detailWindow(modal);
            ASSERT_TRUE(shown);
            TF_ParametroDetalhe& d = *shown;
            QApplication::processEvents();
            // Taken before font or language changes, which could alter the size, so that the sizes
            // of different sets are comparable.
            shownSizes << d.size();
            for (const Scale& scale : scales) {
                useScale(defaultFont, scale.factor);
                for (const int language : {LangDispatcher::Portuguese, LangDispatcher::Spanish, LangDispatcher::English}) {
                    dispatcher.setActiveLanguage(language);
                    settle();
                    // Two scales, three languages and three choices make 18 walks over the pages
                    // for each set.
                    for (int choice = 0; choice < 3; ++choice) {
                        // Needed in every round, because the walk below ends on another page and
                        // the radio buttons must be in view to be clicked.
                        person::showPage(d.pgItens, d.tabCota);
                        person::tick(d.cxDBRadioGroupValidacaoPreco->button(choice));
                        // ADD_FAILURE does not stop the steps, so one run reports the faults of
                        // all combinations.
                        for (const QString& fault : faultsOnEveryPage(d))
                            ADD_FAILURE() << scale.name << ", " << LangDispatcher::languageName(language).toStdString()
                                          << ", \"Validação Preço\" " << choice << ": " << fault.toStdString();
                    }
                }
            }
            dispatcher.setActiveLanguage(LangDispatcher::Portuguese);
            useScale(defaultFont, 1.0);
            // The ticks changed the set; cancelling drops these changes so that the window can be
            // left without saving.
            d.MainTable->cancel();
            person::click(d.B_Sair);
        });
        if (company == newSet) {
            person::click(lista->B_Novo);
            return;
        }
        selectCompany(company);
        person::click(lista->B_Altera);
    }

    LangDispatcher dispatcher{QStringLiteral("DataModule_Library.siLangDispatcher_Main")};
    // Read when the fixture is built, before useScale can change the application font.
    const QFont defaultFont = QApplication::font();
    QList<QSize> shownSizes;
};

TEST_P(ScreenFitTest, EveryTextShowsWholeAndNothingOverlapsOnEveryPageSetChoiceLanguageAndScale)
{
    openList();
    for (const int company : {1, 2, 3, newSet})
        inspect(company);
    // Guards the loop below: a window that never opened adds no size, and comparing the remaining
    // ones would pass unnoticed.
    ASSERT_EQ(shownSizes.size(), 4);
    for (const QSize& size : shownSizes)
        EXPECT_EQ(size, shownSizes.first()) << "the window keeps one size whatever the set";
}

// Copies set 1 to company 5: the first two stored columns are given as 5, and mid(2) names the
// rest, which one arg() call fills in at both places of %1. The insert comes before openList so
// that the list reads the new row.
TEST_P(ScreenFitTest, ALockedCompanyShowsItsWholeNameInEveryLanguageAndScale)
{
    // Company 5 has the longest name: a set of its own shows it in the locked choice.
    execute(QStringLiteral("insert into VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, %1) "
                           "select 5, 5, %1 from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO where ID_PARAMETRO_ORDEM_COMPRA_GADO = 1")
                .arg(ParametroSql::storedColumns().mid(2).join(", ")));
    openList();
    selectCompany(5);
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* d = detailWindow(modal);
        ASSERT_TRUE(d);
        // Confirms that the choice is locked, the state this test is about.
        ASSERT_FALSE(d->DBLookupComboBox1->isEnabled());
        for (const Scale& scale : scales) {
            useScale(defaultFont, scale.factor);
            for (const int language : {LangDispatcher::Portuguese, LangDispatcher::Spanish, LangDispatcher::English}) {
                dispatcher.setActiveLanguage(language);
                settle();
                for (const QString& fault : screenFitFaults(d))
                    ADD_FAILURE() << scale.name << ", " << LangDispatcher::languageName(language).toStdString() << ": "
                                  << fault.toStdString();
            }
        }
        dispatcher.setActiveLanguage(LangDispatcher::Portuguese);
        useScale(defaultFont, 1.0);
        d->MainTable->cancel();
        person::click(d->B_Sair);
    });
    person::click(lista->B_Altera);
}

TEST_P(ScreenFitTest, ListWindowShowsItsColumnsWithoutScrollingSideways)
{
    TF_Parametro& list = openList();
    for (const int language : {LangDispatcher::Portuguese, LangDispatcher::Spanish, LangDispatcher::English}) {
        dispatcher.setActiveLanguage(language);
        settle();
        // Joining the faults and comparing with an empty text makes a failure print them all.
        EXPECT_EQ(screenFitFaults(&list).join(QLatin1Char('\n')).toStdString(), "") << LangDispatcher::languageName(language).toStdString();
        EXPECT_FALSE(list.DBGrid1->horizontalScrollBar()->isVisible()) << LangDispatcher::languageName(language).toStdString();
    }
}

VELKO_DATABASE_TEST_SUITE(ScreenFitTest);

} // namespace
