/*
 * Drives the open filter dialog by sending mouse and key events to widgets it finds by object
 * name. The basic actions each go through find, which records a test failure when a name is
 * unknown. An added criterion is built from them: Insert first, then the lists, then the edits. It
 * keeps no state except the dialog pointer, so results are read from the dialog or its query.
 */
#include "FilterPerson.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

template <typename Widget> Widget* FilterPerson::find(const QString& name) const
{
    auto* widget = dialog_->findChild<Widget*>(name);
    if (!widget)
        ADD_FAILURE() << "no widget " << name.toStdString();
    return widget;
}

void FilterPerson::press(const QString& buttonName) const
{
    QTest::mouseClick(find<QAbstractButton>(buttonName), Qt::LeftButton);
}

void FilterPerson::choose(const QString& listName, const QString& item) const
{
    auto* list = find<QComboBox>(listName);
    const int index = list->findText(item);
    // Stops this method only; the calling step goes on with its next action.
    ASSERT_GE(index, 0) << "no item " << item.toStdString() << " in " << listName.toStdString();
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible()) << listName.toStdString() << " did not open";
    // The open list is walked with the arrow keys (the offscreen platform has no popup mouse).
    for (int steps = 0; view->currentIndex().row() != index && steps <= list->count(); ++steps)
        QTest::keyClick(view, view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    // Return accepts the highlighted item, as a click on it would.
    QTest::keyClick(view, Qt::Key_Return);
}

void FilterPerson::type(const QString& editName, const QString& text) const
{
    auto* edit = find<QLineEdit>(editName);
    // Clicking does not clear the edit, so the keys add to the text already there.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, text);
}

void FilterPerson::clickRow(int row) const
{
    auto* grid = find<QWidget>(QStringLiteral("DBCtrlGrid1"));
    const int rowHeight = grid->height() / 8;
    // Aims at the middle of the row: with a grid 400 high each of the 8 rows takes 50, and row 7
    // is clicked at 375.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(grid->width() / 2, row * rowHeight + rowHeight / 2));
}

void FilterPerson::scrollDown() const
{
    auto* grid = find<QWidget>(QStringLiteral("DBCtrlGrid1"));
    auto* bar = grid->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    // Four pixels above the lower end of the bar is where its down arrow lies.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
}

void FilterPerson::add(const TypedCriterion& criterion) const
{
    press(QStringLiteral("nbInsert"));
    if (!criterion.campo.isEmpty())
        choose(QStringLiteral("DBComboBox1"), criterion.campo);
    // The operator is chosen before the values are typed, because the second edit accepts text
    // only under ENTRE.
    if (!criterion.operador.isEmpty())
        choose(QStringLiteral("DBComboBox2"), criterion.operador);
    if (!criterion.conector.isEmpty())
        choose(QStringLiteral("DBComboBox3"), criterion.conector);
    if (!criterion.valor1.isEmpty())
        type(QStringLiteral("DBEdit1"), criterion.valor1);
    if (!criterion.valor2.isEmpty())
        type(QStringLiteral("DBEdit2"), criterion.valor2);
}

void FilterPerson::addAll(const QList<TypedCriterion>& criteria) const
{
    // Insert puts the new criterion above the current one: the last is entered first.
    for (auto it = criteria.rbegin(); it != criteria.rend(); ++it)
        add(*it);
}
