// The fifth-generation lookup, driven as a user drives it, on both databases.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "DBGrid.h"
#include "LookupFixture.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_PesquisaGlobal5.h"

namespace {

// The quoted aliases keep their accents and mixed case, and the tests find columns and titles by
// exactly these texts. There is no order by here; ordering is left to the clicks on the titles.
const QString formas = QStringLiteral(
    "select CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" from VELKO_MAT.FORMA_PAGAMENTO");

class PesquisaGlobal5Test : public LookupTest {
protected:
    /// The lookup of the parameter screens: key first, search in the second column, "Contendo".
    QVariant open(const QString& sql = formas, TF_PesquisaGlobal5::pgStyle style = TF_PesquisaGlobal5::pgWordSearch)
    {
        // Positions count from 1: column 1 is returned, column 2 is preselected for the search,
        // and operator 3 is "Contendo".
        return dialog.Open(sql, 1, 2, 3, style, QString());
    }
    QLineEdit* word() const { return dialog.Panel1->Word_Search; }
    // Ctrl+A selects the old word, so that the typed text replaces it instead of being added to
    // it.
    void retype(const QString& text)
    {
        QTest::keyClick(word(), Qt::Key_A, Qt::ControlModifier);
        typeWord(word(), text);
    }

    // One dialog serves all Open calls of a test, so whatever it keeps between two lookups can be
    // seen by opening it twice.
    TF_PesquisaGlobal5 dialog;
};

// "vista" matches only "À Vista", code 1, although the case differs. A single hit is accepted by
// the search itself, with no click on a row or a button.
TEST_P(PesquisaGlobal5Test, ASearchThatFindsOneRowReturnsItAtOnce)
{
    whileShown(&dialog, [&] {
        typeWord(word(), QStringLiteral("vista"));
        pressKey(word(), Qt::Key_Return);
    });
    EXPECT_EQ(open().toInt(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Query->active()) << "Open leaves its query closed";
}

// "30" finds codes 4 and 5, and two hits keep the dialog open. "15" must then be searched in the
// whole table: it finds code 3 only if the condition for "30" is gone.
TEST_P(PesquisaGlobal5Test, ASecondSearchReplacesTheFirstCondition)
{
    whileShown(&dialog, [&] {
        typeWord(word(), QStringLiteral("30"));
        pressKey(word(), Qt::Key_Return);
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Código")), QStringList({"4", "5"}));
        retype(QStringLiteral("15"));
        pressKey(word(), Qt::Key_Return); // with both conditions no row would be left
    });
    EXPECT_EQ(open().toInt(), 3);
}

// Descriptions sort as text, so "7 Dias" comes after "30/60 Dias", and "30 Dias" comes before it
// because a blank sorts before a slash. Ordering by code afterwards must still leave out code 1,
// "À Vista", which does not contain "dias".
TEST_P(PesquisaGlobal5Test, SearchingKeepsTheOrderAndReorderingKeepsTheCondition)
{
    whileShown(&dialog, [&] {
        clickTitle(dialog.DBGrid1, QStringLiteral("Descrição"));
        typeWord(word(), QStringLiteral("dias"));
        pressKey(word(), Qt::Key_Return);
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Descrição")),
                  QStringList({"15 Dias", "30 Dias", "30/60 Dias", "7 Dias"}));
        clickTitle(dialog.DBGrid1, QStringLiteral("Código"));
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Código")), QStringList({"2", "3", "4", "5"}));
        pressKey(dialog.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(open().isNull());
}

TEST_P(PesquisaGlobal5Test, EnterInAnEmptyBoxWithContendoMatchesEveryNonNullRow)
{
    // DECODE turns the description into NULL where DIAS is 0, which is the case for code 1. An
    // empty word becomes a pattern that matches any text but never NULL, so that row disappears on
    // Enter and four remain.
    const QString prazos = QStringLiteral("select CODIGO_FORMA_PAGAMENTO \"Código\", DECODE(DIAS, 0, NULL, DESCRICAO) "
                                          "\"Prazo\" from VELKO_MAT.FORMA_PAGAMENTO");
    whileShown(&dialog, [&] {
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Código")).size(), 5);
        EXPECT_FALSE(dialog.B_Localiza->isEnabled()) << "no word, no enabled search button";
        // Enter searches even though the search button is disabled for an empty box.
        pressKey(word(), Qt::Key_Return);
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Código")), QStringList({"2", "3", "4", "5"}));
        EXPECT_EQ(dialog.Query->currentRow(), 0);
        pressKey(dialog.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(open(prazos).isNull());
}

TEST_P(PesquisaGlobal5Test, AWordWithASingleQuoteFindsItAndBreaksNothing)
{
    // The doubled quote is SQL's way of writing one quote, so the stored text is Cheque D'Ávila.
    // The new row is the sixth in the table.
    execute(QStringLiteral("INSERT INTO VELKO_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) "
                           "VALUES (6, 'Cheque D''Ávila', 10)"));
    whileShown(&dialog, [&] {
        // Placed as it stands between the quotes of a like '%...%', this word would read like '%'
        // or 'a' like '%', which holds for every row. Taken as plain text it is found in no
        // description, so the grid must be empty.
        typeWord(word(), QStringLiteral("' or 'a' like '"));
        pressKey(word(), Qt::Key_Return);
        EXPECT_TRUE(columnTexts(dialog.DBGrid1, QStringLiteral("Código")).isEmpty())
            << "the word added a condition of its own";
        retype(QStringLiteral("D'Ávila"));
        pressKey(word(), Qt::Key_Return);
    });
    EXPECT_EQ(open().toInt(), 6);
    EXPECT_EQ(rowsOf(QStringLiteral("VELKO_MAT.FORMA_PAGAMENTO")), 6);
}

// By default "vista" would match "Vista", so it is the accented letter alone that makes the first
// search fail. With RadioIdentico the word is compared as typed, and "À Vista" finds code 1.
TEST_P(PesquisaGlobal5Test, TheCaseChoiceChangesOnlyTheLettersAToZOfTheWord)
{
    whileShown(&dialog, [&] {
        typeWord(word(), QStringLiteral("à vista")); // "à" stays lower case, the database's "À" does not match it
        pressKey(word(), Qt::Key_Return);
        EXPECT_TRUE(columnTexts(dialog.DBGrid1, QStringLiteral("Código")).isEmpty());
        QTest::mouseClick(dialog.Panel1->RadioIdentico, Qt::LeftButton);
        retype(QStringLiteral("À Vista"));
        pressKey(word(), Qt::Key_Return);
    });
    EXPECT_EQ(open().toInt(), 1);
}

// The column titled RowId is left out of the field list and the grid, but positions still count
// it: 3 means "Descrição", which is only the second entry of ComboBox1. Result column 1 is the
// hidden one, and its value is still returned.
TEST_P(PesquisaGlobal5Test, ARowidColumnIsHiddenWhileDefaultFieldCountsItsPosition)
{
    const QString withRowid = QStringLiteral("select CODIGO_FORMA_PAGAMENTO \"RowId\", DIAS \"Dias\", DESCRICAO "
                                             "\"Descrição\" from VELKO_MAT.FORMA_PAGAMENTO");
    whileShown(&dialog, [&] {
        QComboBox* fields = dialog.Panel1->ComboBox1;
        ASSERT_EQ(fields->count(), 2);
        EXPECT_EQ(fields->itemText(0), QStringLiteral("Dias"));
        EXPECT_EQ(fields->currentText(), QStringLiteral("Descrição")) << "position 3 of the full list";
        EXPECT_EQ(visibleTitles(dialog.DBGrid1), QStringList({"Dias", "Descrição"}));
        // "dias" matches four rows, so the dialog stays open on the reopened query. The hiding has
        // to be applied again there, or the column would come back.
        typeWord(word(), QStringLiteral("dias"));
        pressKey(word(), Qt::Key_Return);
        EXPECT_EQ(visibleTitles(dialog.DBGrid1), QStringList({"Dias", "Descrição"})) << "after reopening";
        retype(QStringLiteral("vista"));
        pressKey(word(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open(withRowid, 1, 3, 3, TF_PesquisaGlobal5::pgWordSearch, QString()).toInt(), 1);
}

// The steps given to whileShown serve one Open, so each way of leaving is arranged anew. The third
// uses pgSingle, so closing is also checked without the search line.
TEST_P(PesquisaGlobal5Test, CancelEscapeAndTheCloseButtonReturnNull)
{
    whileShown(&dialog, [&] { dialog.B_Cancela->click(); });
    EXPECT_TRUE(open().isNull());
    whileShown(&dialog, [&] { pressKey(word(), Qt::Key_Escape); });
    EXPECT_TRUE(open().isNull());
    whileShown(&dialog, [&] { dialog.close(); });
    EXPECT_TRUE(open(formas, TF_PesquisaGlobal5::pgSingle).isNull());
}

// pgSingle shows neither the search line nor its button, so F3 must leave the rows alone. The
// clicks on rows 2 and 3 then give codes 3 and 4.
TEST_P(PesquisaGlobal5Test, EnterAndDoubleClickOnTheGridAcceptTheRow)
{
    whileShown(&dialog, [&] {
        EXPECT_FALSE(dialog.Panel1->isVisible());
        EXPECT_FALSE(dialog.B_Localiza->isVisible());
        pressKey(dialog.DBGrid1, Qt::Key_F3); // no search without the search line
        clickCell(dialog.DBGrid1, 2, 1);
        pressKey(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(open(formas, TF_PesquisaGlobal5::pgSingle).toInt(), 3);
    whileShown(&dialog, [&] { doubleClickCell(dialog.DBGrid1, 3, 1); });
    EXPECT_EQ(open(formas, TF_PesquisaGlobal5::pgSingle).toInt(), 4);
}

// The focus is in the grid, on the row of code 2, when F3 is pressed. The result is 5 because
// "30/" finds only "30/60 Dias", so the search decides and not the clicked row.
TEST_P(PesquisaGlobal5Test, F3SearchesFromAnywhere)
{
    whileShown(&dialog, [&] {
        typeWord(word(), QStringLiteral("30/"));
        clickCell(dialog.DBGrid1, 1, 1);
        pressKey(dialog.DBGrid1, Qt::Key_F3);
    });
    EXPECT_EQ(open().toInt(), 5);
}

// The first Open leaves behind a word, the exact-case choice and the operator "<>". Of these the
// second Open must reset the operator alone.
TEST_P(PesquisaGlobal5Test, TheSharedDialogKeepsTheWordAndTheCaseButResetsTheOperator)
{
    whileShown(&dialog, [&] {
        typeWord(word(), QStringLiteral("DIAS"));
        QTest::mouseClick(dialog.Panel1->RadioIdentico, Qt::LeftButton);
        dialog.Panel1->ComboBox2->setCurrentText(QStringLiteral("<>"));
        pressKey(dialog.DBGrid1, Qt::Key_Escape);
    });
    open();
    whileShown(&dialog, [&] {
        EXPECT_EQ(word()->text(), QStringLiteral("DIAS"));
        EXPECT_TRUE(dialog.Panel1->RadioIdentico->isChecked());
        EXPECT_EQ(dialog.Panel1->ComboBox2->currentText(), QStringLiteral("Contendo"));
        typeWord(word(), QStringLiteral("Dias")); // the kept word is selected: typing replaces it
        EXPECT_EQ(word()->text(), QStringLiteral("Dias"));
        pressKey(word(), Qt::Key_Return);
        // Four rows for "Dias" show that the comparison runs with the kept choice and the fresh
        // "Contendo"; under "<>" the result would be different.
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Código")).size(), 4);
        pressKey(dialog.DBGrid1, Qt::Key_Escape);
    });
    open();
}

// The error leaves Open as an exception, so the caller has to handle it. The event queue is
// emptied before the flag is read, in case a step is still waiting there.
TEST_P(PesquisaGlobal5Test, AStatementTheDatabaseRejectsFailsBeforeTheDialogAppears)
{
    bool shown = false;
    whileShown(&dialog, [&] { shown = true; });
    EXPECT_ANY_THROW(open(QStringLiteral("select CODIGO from VELKO_MAT.NO_SUCH_TABLE")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

VELKO_DATABASE_TEST_SUITE(PesquisaGlobal5Test);

} // namespace
