/*
 * Keeps a fixed list and a text field in step both ways: a field change selects the matching item,
 * and a pick is written through the link, or undone when the link cannot be modified.
 */
#include "DBComboBox.h"

#include "Field.h"
#include "Guard.h"

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(&link_, &platform::ui::FieldDataLink::dataChanged, this, &DBComboBox::refresh);
    connect(this, &QComboBox::activated, this, platform::ui::guarded([this](int index) { userPicked(index); }));
}

void DBComboBox::setItems(const QStringList& items)
{
    items_ = items;
    if (sorted_)
        items_.sort(Qt::CaseInsensitive);
    clear();
    addItems(items_);
    refresh();
}

void DBComboBox::setSorted(bool sorted)
{
    sorted_ = sorted;
    setItems(items_);
}

void DBComboBox::refresh()
{
    const platform::db::Field* field = link_.field();
    const QString value = field ? field->asString().trimmed() : QString();
    // An empty value, or one that matches no item exactly, case included, leaves the list with no
    // selection (index -1).
    setCurrentIndex(value.isEmpty() ? -1 : findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void DBComboBox::userPicked(int index)
{
    if (!link_.canModify()) {
        refresh();
        return;
    }
    link_.writeText(itemText(index));
    if (onChange)
        onChange();
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    runExitHandler(this);
}
