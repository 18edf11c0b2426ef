// The keyboard habits of the three kinds of window: the Enter rule with each kind's exemptions
// and key preview, and the keys that close a window through its "Sair" button.
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "ClickBinding.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "FrameworkTest.h"
#include "GridClicks.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_DetailGrid5.h"
#include "TF_EntryGrid5.h"
#include "TF_Single_Form5.h"

namespace {

// A list window counts as two kinds because its Enter rule depends on key preview; both build the
// same class and differ in one setter call.
enum class Kind { Single, Detail, ListPreviewOff, ListPreviewOn };

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Single: return "TF_Single_Form5";
    case Kind::Detail: return "TF_DetailGrid5";
    case Kind::ListPreviewOff: return "TF_EntryGrid5";
    case Kind::ListPreviewOn: return "TF_EntryGrid5 with key preview";
    }
    return "";
}

/// A window of one kind with, in tab order, a line edit, a memo, a classic grid of three
/// columns, another item view (as a grid of the control suite) and a second line edit.
struct KeyboardWindow {
    // Returns after waiting for the window to become active, because the tests read the
    // application's focus widget right after their clicks. The query goes through "Data_Base", so
    // the fixture must have bound that name before.
    explicit KeyboardWindow(Kind kind)
    {
        rows.setSql({QStringLiteral("SELECT CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS FROM VELKO_MAT.FORMA_PAGAMENTO "
                                    "ORDER BY CODIGO_FORMA_PAGAMENTO")});
        rows.open();
        switch (kind) {
        case Kind::Single: window = std::make_unique<TF_Single_Form5>(); break;
        case Kind::Detail: window = std::make_unique<TF_DetailGrid5>(); break;
        case Kind::ListPreviewOff:
        case Kind::ListPreviewOn: {
            auto list = std::make_unique<TF_EntryGrid5>();
            // The list's own query gets the same statement, but DBGrid1 shows rows through source,
            // so the tests read the current row from rows.
            list->MainTable->setSql(rows.sql());
            list->setKeyPreview(kind == Kind::ListPreviewOn);
            window = std::move(list);
            break;
        }
        }
        // The cases expect the focus to move along the order of these calls; moving one changes
        // which control must come next.
        Edit1 = add(new QLineEdit, "Edit1");
        Memo1 = add(new QPlainTextEdit, "Memo1");
        DBGrid1 = add(new platform::ui::DBGrid, "DBGrid1");
        DBGrid1->setDataSource(&source);
        Grid2 = add(new QTableView, "Grid2");
        Grid2->setModel(&cells);
        Edit2 = add(new QLineEdit, "Edit2");
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The layout makes the window the parent of the control, so the window deletes it and the
    // returned pointer is valid only while the window lives.
    template <typename W> W* add(W* control, const char* name)
    {
        control->setObjectName(QString::fromLatin1(name));
        window->layout()->addWidget(control);
        return control;
    }

    // Members are destroyed from the last to the first, so the window and its grids go before
    // cells, source and rows, which they still point to. Keep window declared below these three.
    platform::db::Query rows{QStringLiteral("Data_Base")};
    platform::db::DataSource source{&rows};
    QStandardItemModel cells{2, 2};
    std::unique_ptr<FrameworkForm> window;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    platform::ui::DBGrid* DBGrid1;
    QTableView* Grid2;
    QLineEdit* Edit2;
};

enum class Control { Edit1, Memo1, DBGrid1, Grid2 };
// LineBreak and ColumnWraps also leave the focus where it was; what tells them from StaysPut is
// the memo's text or the grid's selected column.
enum class Outcome { MovesToNext, LineBreak, ColumnWraps, StaysPut };

class KeyboardTest : public FrameworkTest {};

// Puts the focus on one control, presses Enter once and compares the focus, the memo text and the
// grid's column with the expected outcome. Each case gets its own window, so no text, column or
// row carries over to the next.
TEST_P(KeyboardTest, EnterFollowsEachWindowKindsRule)
{
    const struct {
        const char* why;
        Kind kind;
        Control control;
        Qt::KeyboardModifiers modifiers;
        Outcome outcome;
    } cases[] = {
        {"a single-line edit moves on as Tab does", Kind::Single, Control::Edit1, Qt::NoModifier, Outcome::MovesToNext},
        {"the rule ignores Shift", Kind::Single, Control::Edit1, Qt::ShiftModifier, Outcome::MovesToNext},
        {"a memo keeps its Enter", Kind::Single, Control::Memo1, Qt::NoModifier, Outcome::LineBreak},
        {"a classic grid wraps its column on the same row", Kind::Single, Control::DBGrid1, Qt::NoModifier, Outcome::ColumnWraps},
        {"a grid site is exempt in a single-record window", Kind::Single, Control::Grid2, Qt::NoModifier, Outcome::StaysPut},
        {"detail: a single-line edit moves on", Kind::Detail, Control::Edit1, Qt::NoModifier, Outcome::MovesToNext},
        {"detail: a memo keeps its Enter", Kind::Detail, Control::Memo1, Qt::NoModifier, Outcome::LineBreak},
        {"detail: a classic grid wraps", Kind::Detail, Control::DBGrid1, Qt::NoModifier, Outcome::ColumnWraps},
        {"detail: a grid site is not exempt", Kind::Detail, Control::Grid2, Qt::NoModifier, Outcome::MovesToNext},
        {"list, key preview off: the edit keeps its Enter", Kind::ListPreviewOff, Control::Edit1, Qt::NoModifier, Outcome::StaysPut},
        {"list, key preview off: the grid is not wrapped", Kind::ListPreviewOff, Control::DBGrid1, Qt::NoModifier, Outcome::StaysPut},
        {"list, key preview on: the edit moves on", Kind::ListPreviewOn, Control::Edit1, Qt::NoModifier, Outcome::MovesToNext},
        {"list, key preview on: a memo is not exempt", Kind::ListPreviewOn, Control::Memo1, Qt::NoModifier, Outcome::MovesToNext},
        {"list, key preview on: a classic grid wraps", Kind::ListPreviewOn, Control::DBGrid1, Qt::NoModifier, Outcome::ColumnWraps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.kind)) + ": " + c.why);
        KeyboardWindow w(c.kind);
        QWidget* control = nullptr;
        QWidget* next = nullptr;
        switch (c.control) {
        case Control::Edit1:
            control = w.Edit1;
            next = w.Memo1;
            Person::click(w.Edit1);
            break;
        case Control::Memo1:
            control = w.Memo1;
            next = w.DBGrid1;
            Person::click(w.Memo1);
            // The typed text holds no line break, so one found later can only come from the Enter.
            QTest::keyClicks(w.Memo1, QStringLiteral("ab"));
            break;
        case Control::DBGrid1:
            control = w.DBGrid1;
            next = w.Grid2;
            // Column 2 is the last of the three, so a wrap shows as 2 to 0 while the row stays 1;
            // a grid that ignores Enter keeps column 2.
            clickCell(*w.DBGrid1, 1, 2);
            break;
        case Control::Grid2:
            control = w.Grid2;
            next = w.Edit2;
            clickCell(*w.Grid2, 0, 0);
            break;
        }
        // The outcomes below mean nothing unless the click gave the focus. A failed ASSERT leaves
        // the whole test, so the remaining cases do not run either.
        ASSERT_EQ(QApplication::focusWidget(), control);
        Person::press(Qt::Key_Return, c.modifiers);

        switch (c.outcome) {
        case Outcome::MovesToNext: EXPECT_EQ(QApplication::focusWidget(), next); break;
        case Outcome::LineBreak: EXPECT_EQ(QApplication::focusWidget(), control); break;
        case Outcome::ColumnWraps:
            EXPECT_EQ(QApplication::focusWidget(), control);
            EXPECT_EQ(w.DBGrid1->selectedIndex(), 0);
            EXPECT_EQ(w.DBGrid1->currentIndex().row(), 1) << "the row changed";
            EXPECT_EQ(w.rows.currentRow(), 1);
            break;
        case Outcome::StaysPut: EXPECT_EQ(QApplication::focusWidget(), control); break;
        }
        // Checked in each case, so an Enter that moves the focus on but also breaks the memo's
        // line is caught too.
        EXPECT_EQ(w.Memo1->toPlainText().contains(u'\n'), c.outcome == Outcome::LineBreak);
        if (c.control == Control::DBGrid1 && c.outcome == Outcome::StaysPut) {
            EXPECT_EQ(w.DBGrid1->selectedIndex(), 2);
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Gives B_Sair a handler that counts and closes, then presses the key in Edit1. A window that
// closed some other way would leave clicks at 0 and fail, so the two checks together prove the
// route.
TEST_P(KeyboardTest, CloseKeysGoThroughTheSairButton)
{
    const struct {
        const char* why;
        Kind kind;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        {"Escape in a single-record window", Kind::Single, Qt::Key_Escape, Qt::NoModifier, true},
        {"Escape in a detail window", Kind::Detail, Qt::Key_Escape, Qt::NoModifier, true},
        {"Escape is no shortcut of a list window", Kind::ListPreviewOff, Qt::Key_Escape, Qt::NoModifier, false},
        {"Alt+F4 in a list window", Kind::ListPreviewOff, Qt::Key_F4, Qt::AltModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.kind)) + ": " + c.why);
        KeyboardWindow w(c.kind);
        auto* sair = w.window->findChild<platform::ui::SpeedButton*>(QStringLiteral("B_Sair"));
        ASSERT_NE(sair, nullptr);
        int clicks = 0;
        bindClick(sair, [&] {
            ++clicks;
            w.window->close();
        });
        Person::click(w.Edit1);
        Person::press(c.key, c.modifiers);
        EXPECT_EQ(clicks, c.closes ? 1 : 0);
        EXPECT_EQ(w.window->isVisible(), !c.closes);
    }
}

TEST_P(KeyboardTest, EnterInACellEditorWritesTheCellAndMovesOneColumn)
{
    KeyboardWindow w(Kind::Detail);
    // The cell is chosen before onColumnExit is set, so columnsLeft records only what follows: the
    // Enter goes from column 1 to 2 and the list becomes {1}.
    clickCell(*w.DBGrid1, 1, 1);
    QList<int> columnsLeft;
    w.DBGrid1->onColumnExit = [&](int column) { columnsLeft << column; };
    QTest::keyClick(w.DBGrid1, Qt::Key_F2);
    // The editor is found through the focus; if F2 opened none, the focus is still on the grid and
    // the test stops at the next check.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, w.DBGrid1) << "the cell editor is open";
    // Selecting everything first lets the typed text replace the old description instead of being
    // added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("PIX"));
    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_EQ(w.DBGrid1->selectedIndex(), 2);
    EXPECT_EQ(columnsLeft, QList<int>{1}) << "only the column left runs its exit handler";
    EXPECT_EQ(QApplication::focusWidget(), w.DBGrid1);
    EXPECT_EQ(w.rows.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("PIX"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_P(KeyboardTest, ToolbarButtonsNeverTakeTheFocus)
{
    for (Kind kind : {Kind::Single, Kind::Detail, Kind::ListPreviewOn}) {
        SCOPED_TRACE(nameOf(kind));
        KeyboardWindow w(kind);
        // Edit2 was added last, so the Enter has to lead forward out of the test's own controls.
        Person::click(w.Edit2);
        Person::press(Qt::Key_Return);
        for (int step = 0; step < 12; ++step) {
            // A missing focus also passes this check, since the cast of null is null; the press
            // below reports that case.
            EXPECT_EQ(qobject_cast<platform::ui::SpeedButton*>(QApplication::focusWidget()), nullptr)
                << "step " << step << ": " << QApplication::focusWidget()->objectName().toStdString();
            Person::press(Qt::Key_Tab, step % 2 ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
}

TEST_P(KeyboardTest, KeypadEnterServesWhereReturnDoes)
{
    const struct {
        const char* why;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Alt+Return", Qt::AltModifier},
        {"Alt with the keypad's Enter", Qt::AltModifier | Qt::KeypadModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        KeyboardWindow w(Kind::ListPreviewOff);
        auto* altera = w.window->findChild<platform::ui::SpeedButton*>(QStringLiteral("B_Altera"));
        ASSERT_NE(altera, nullptr);
        altera->setEnabled(true);
        int clicks = 0;
        bindClick(altera, [&] { ++clicks; });
        // The focus is on the grid, not on the button, so a click can come only from the window's
        // handling of the key.
        clickCell(*w.DBGrid1, 0, 0);
        // Key_Return and Key_Enter are separate key codes in Qt, so the keypad case changes the
        // key as well as the modifier.
        Person::press(c.modifiers.testFlag(Qt::KeypadModifier) ? Qt::Key_Enter : Qt::Key_Return, c.modifiers);
        EXPECT_EQ(clicks, 1);
    }
}

VELKO_DATABASE_TEST_SUITE(KeyboardTest);

} // namespace
