// The second and first generations of the lookup, by what they do differently from the fifth.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "DBGrid.h"
#include "LookupFixture.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_PesquisaGlobal.h"
#include "TF_PesquisaGlobal2.h"

namespace {

// Column 1 is the code the tests expect back from Open, column 2 the text they search.
const QString formas = QStringLiteral(
    "select CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" from VELKO_MAT.FORMA_PAGAMENTO");

// The dialog is built with the fixture, before SetUp runs, and after the `application` member of
// the base class, which also outlives it.
class PesquisaGlobal2Test : public LookupTest {
protected:
    QLineEdit* word() const { return dialog.Panel1->Word_Search; }
    TF_PesquisaGlobal2 dialog;
};

// The word matches one row only, yet the dialog has to stay open until B_OK is clicked; Open then
// returns that row's code, 1.
TEST_P(PesquisaGlobal2Test, ContendoComesFirstAndOneRowFoundDoesNotAccept)
{
    whileShown(&dialog, [&] {
        EXPECT_EQ(dialog.Panel1->ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_TRUE(dialog.B_Pesquisa->isEnabled()) << "enabled without a word";
        typeWord(word(), QStringLiteral("vista")); // "Iniciado" would find nothing: the text starts with "À"
        dialog.B_Pesquisa->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Código")), QStringList({"1"}));
        dialog.B_OK->click();
    });
    EXPECT_EQ(dialog.Open(formas, 1, 2, 1, TF_PesquisaGlobal2::pgWordSearch).toInt(), 1);
}

// The code column is merely retitled "RowId". It must be offered in the search combo, which makes
// two entries, and appear in the grid like the other one.
TEST_P(PesquisaGlobal2Test, ARowidColumnIsAnOrdinaryColumn)
{
    const QString withRowid = QStringLiteral(
        "select CODIGO_FORMA_PAGAMENTO \"RowId\", DESCRICAO \"Descrição\" from VELKO_MAT.FORMA_PAGAMENTO");
    whileShown(&dialog, [&] {
        EXPECT_EQ(dialog.Panel1->ComboBox1->count(), 2);
        EXPECT_EQ(dialog.Panel1->ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(visibleTitles(dialog.DBGrid1), QStringList({"RowId", "Descrição"}));
        // Escape leaves without a choice, which Open reports as a null value.
        pressKey(dialog.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Open(withRowid, 1, 2, 1, TF_PesquisaGlobal2::pgWordSearch).isNull());
}

VELKO_DATABASE_TEST_SUITE(PesquisaGlobal2Test);

// The condition is a line of its own and compares capitals. A word typed as "dias" therefore has
// to reach :WordSearch in capitals to find "15 Dias".
const QStringList formasPorPalavra{QStringLiteral("select CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\", "
                                                  "DIAS \"Dias\" from VELKO_MAT.FORMA_PAGAMENTO"),
                                   QStringLiteral("where upper(DESCRICAO) like :WordSearch")};

// This generation is set up through its members, as Open takes no arguments. A test may still
// replace the statement after SetUp, as long as it does so before Open.
class PesquisaGlobalTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        dialog.Query->setSql(formasPorPalavra);
        // Goes with the :WordSearch parameter of the statement above; a statement without that
        // parameter needs false.
        dialog.WordSearch = true;
    }
    QStringList codes() const { return columnTexts(dialog.DBGrid1, QStringLiteral("Código")); }
    TF_PesquisaGlobal dialog;
};

// Three searches run in one showing. "30" at the start finds codes 4 and 5, the word full of
// quotes finds nothing, and "60 " anywhere finds only "30/60 Dias", code 5, which Return in the
// grid accepts.
TEST_P(PesquisaGlobalTest, TheSearchWordReachesTheStatementAsABoundParameter)
{
    whileShown(&dialog, [&] {
        EXPECT_TRUE(dialog.Word_Search->text().isEmpty());
        EXPECT_EQ(codes().size(), 5) << "the empty word matches every row";
        typeWord(dialog.Word_Search, QStringLiteral("30"));
        QTest::mouseClick(dialog.RadioIniciado, Qt::LeftButton);
        dialog.B_Pesquisa->click();
        EXPECT_EQ(codes(), QStringList({"4", "5"}));
        // Selects the old word so that the first letter typed replaces it; otherwise the new word
        // would be added to "30".
        QTest::keyClick(dialog.Word_Search, Qt::Key_A, Qt::ControlModifier);
        // As a bound value the quotes are plain text and no description contains them. Pasted into
        // the statement, the same word would add a condition of its own.
        typeWord(dialog.Word_Search, QStringLiteral("' or 'a' like '"));
        QTest::mouseClick(dialog.RadioConteudo, Qt::LeftButton);
        pressKey(dialog.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(codes().isEmpty());
        QTest::keyClick(dialog.Word_Search, Qt::Key_A, Qt::ControlModifier);
        typeWord(dialog.Word_Search, QStringLiteral("60 "));
        pressKey(dialog.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "no automatic accept";
        pressKey(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open().toInt(), 5);
    // One result for each column of the statement. GetResults counts them from 1, so 2 is
    // "Descrição" and 3 is "Dias". They remain readable although the query is closed.
    ASSERT_EQ(dialog.Results.size(), 3);
    EXPECT_EQ(dialog.GetResults(2).toString(), QStringLiteral("30/60 Dias"));
    EXPECT_EQ(dialog.GetResults(3).toInt(), 45);
    EXPECT_FALSE(dialog.Query->active());
}

// The order is that of text, not of numbers: "15" comes before "7", and "30 Dias" before "30/60
// Dias" because a blank sorts before a slash. Code 1, which does not contain "dias", stays out
// after each click, so the search condition and its bound word have survived the rewrites.
TEST_P(PesquisaGlobalTest, ATitleClickAlternatesTheOrderAndKeepsTheCondition)
{
    whileShown(&dialog, [&] {
        typeWord(dialog.Word_Search, QStringLiteral("dias"));
        pressKey(dialog.Word_Search, Qt::Key_Return);
        const QStringList ascending{"15 Dias", "30 Dias", "30/60 Dias", "7 Dias"};
        clickTitle(dialog.DBGrid1, QStringLiteral("Descrição"));
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Descrição")), ascending);
        clickTitle(dialog.DBGrid1, QStringLiteral("Descrição"));
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Descrição")),
                  QStringList({"7 Dias", "30/60 Dias", "30 Dias", "15 Dias"}));
        clickTitle(dialog.DBGrid1, QStringLiteral("Dias"));
        EXPECT_EQ(codes(), QStringList({"2", "3", "4", "5"})) << "another column starts ascending";
        pressKey(dialog.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Open().isNull());
    // A cancelled lookup leaves no results behind, besides returning null.
    EXPECT_TRUE(dialog.Results.isEmpty());
}

TEST_P(PesquisaGlobalTest, AReorderingTheStatementCannotTakeShowsErroNoFiltroAndPutsItBack)
{
    // "nowhere" holds the word the rewrite cuts at: the new statement is broken.
    const QStringList statement{QStringLiteral(
        "select DESCRICAO \"Descrição\", 'nowhere' \"Onde\" from VELKO_MAT.FORMA_PAGAMENTO")};
    // Replaces the statement from SetUp. The new one has no :WordSearch, so the word search is
    // switched off with it.
    dialog.Query->setSql(statement);
    dialog.WordSearch = false;
    QString message;
    whileShown(&dialog, [&] {
        // Queued before the click, which does not return until the box is answered; `message` is
        // therefore filled when it is checked.
        answerMessageBox("mbOK", &message);
        clickTitle(dialog.DBGrid1, QStringLiteral("Descrição"));
        EXPECT_EQ(message, QStringLiteral("Erro no filtro!"));
        // The statement has to be back line for line, and the five rows below show that it was
        // opened again, so the user can go on after the message.
        EXPECT_EQ(dialog.Query->sql(), statement);
        EXPECT_EQ(columnTexts(dialog.DBGrid1, QStringLiteral("Onde")).size(), 5);
        pressKey(dialog.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Open().isNull());
}

VELKO_DATABASE_TEST_SUITE(PesquisaGlobalTest);

} // namespace
