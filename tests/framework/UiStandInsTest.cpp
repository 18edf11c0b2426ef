// The user-interface stand-ins the base windows rely on: a data-aware edit writes its field,
// a data-aware check box writes "1" and "0", a classic grid follows its query both ways.
#include <QTest>

#include <gtest/gtest.h>

#include "DBCheckBox.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "FrameworkTest.h"
#include "GridClicks.h"
#include "Query.h"

using platform::db::DataSetState;

namespace {

class UiStandInsTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        if (IsSkipped())
            return;
        // The query is built with the fixture but can be opened only here, after the base SetUp
        // has bound its database name.
        forms.setSql({QStringLiteral("SELECT CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS FROM VELKO_MAT.FORMA_PAGAMENTO "
                                     "ORDER BY CODIGO_FORMA_PAGAMENTO")});
        forms.open();
    }

    QString text(const char* field) const { return forms.fieldByName(QString::fromLatin1(field)).asString(); }

    // The window is declared last and so destroyed first, taking its child controls with it while
    // the source and the query they use still exist.
    platform::db::Query forms{QStringLiteral("Data_Base")};
    platform::db::DataSource source{&forms};
    QWidget window;
};

TEST_P(UiStandInsTest, ADataAwareEditPutsTheQueryIntoEditingAndWritesItsField)
{
    auto* edit = new platform::ui::DBEdit(&window);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("DESCRICAO"));
    window.show();
    // Opening the query leaves it on its first row, the lowest code, whose description the edit
    // shows without any input.
    EXPECT_EQ(edit->text(), QStringLiteral("À Vista"));

    // Nothing calls edit() on the query: the typing alone has to bring it into the Edit state.
    Person::type(edit, QStringLiteral("Dinheiro"));
    EXPECT_EQ(forms.state(), DataSetState::Edit);
    EXPECT_EQ(text("DESCRICAO"), QStringLiteral("Dinheiro"));

    Person::type(edit, QString());
    EXPECT_TRUE(forms.fieldByName(QStringLiteral("DESCRICAO")).isNull()) << "an empty text is stored as null";
}

TEST_P(UiStandInsTest, ADataAwareCheckBoxWritesOneAndZero)
{
    auto* check = new platform::ui::DBCheckBox(&window);
    check->setDataSource(&source);
    check->setDataField(QStringLiteral("DIAS"));
    window.show();
    EXPECT_FALSE(check->isChecked()) << "0 days shows unchecked";

    // The field goes from 0 to 1 and back to 0, so the second click proves that unchecking writes
    // a zero rather than null.
    Person::click(check);
    EXPECT_EQ(text("DIAS"), QStringLiteral("1"));
    Person::click(check);
    EXPECT_EQ(text("DIAS"), QStringLiteral("0"));
}

// Checks both directions: moving the query to row 3 moves the grid, and clicking row 1 moves the
// query back to 1. The description read afterwards comes from the query, which shows that its
// record really changed.
TEST_P(UiStandInsTest, AClassicGridFollowsItsQueryAndMovesIt)
{
    auto* grid = new platform::ui::DBGrid(&window);
    grid->setDataSource(&source);
    grid->resize(400, 200);
    window.show();
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->model()->columnCount(), 3);

    forms.moveTo(3);
    EXPECT_EQ(grid->currentIndex().row(), 3);

    clickCell(*grid, 1, 1);
    EXPECT_EQ(forms.currentRow(), 1);
    EXPECT_EQ(text("DESCRICAO"), QStringLiteral("7 Dias"));

    // Closing the query has to empty the grid as well, from five rows to none.
    forms.close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

VELKO_DATABASE_TEST_SUITE(UiStandInsTest);

} // namespace
