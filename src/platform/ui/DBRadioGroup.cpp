/*
 * Shows a field's text as one checked radio button and writes the value of the button a person
 * clicks. An item's position serves as its button id and as its index in values_, so captions and
 * values must run in parallel.
 */
#include "DBRadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

#include "Field.h"
#include "Guard.h"

namespace platform::ui {

DBRadioGroup::DBRadioGroup(QWidget* parent) : QGroupBox(parent), layout_(new QGridLayout(this))
{
    buttons_.setExclusive(true);
    connect(&link_, &FieldDataLink::dataChanged, this, &DBRadioGroup::refresh);
    // idClicked comes from clicks, not from setChecked, so refresh does not write to the field.
    connect(&buttons_, &QButtonGroup::idClicked, this, guarded([this](int index) { userPicked(index); }));
}

void DBRadioGroup::setItems(const QStringList& captions, const QStringList& values)
{
    values_ = values;
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], this);
        radio->setObjectName(objectName() + QStringLiteral("_Item%1").arg(i));
        buttons_.addButton(radio, i);
    }
    placeItems();
    refresh();
}

void DBRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    placeItems();
}

void DBRadioGroup::placeItems()
{
    const QList<QAbstractButton*> items = buttons_.buttons();
    // Rounds up: 5 items in 2 columns need 3 rows, so item 3 lands in row 0 of column 1.
    const int rows = std::max<int>(1, (int(items.size()) + columns_ - 1) / columns_);
    for (int i = 0; i < items.size(); ++i) {
        layout_->removeWidget(buttons_.button(i));
        layout_->addWidget(buttons_.button(i), i % rows, i / rows);
    }
    for (int column = 0; column < columns_; ++column)
        layout_->setColumnStretch(column, 1);
}

void DBRadioGroup::refresh()
{
    const platform::db::Field* field = link_.field();
    const int index = field ? int(values_.indexOf(field->asString())) : -1;
    if (index >= 0) {
        buttons_.button(index)->setChecked(true);
        return;
    }
    // No item matches: none is checked.
    buttons_.setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, hence the exclusivity is
    // lifted for this loop.
    for (QAbstractButton* b : buttons_.buttons())
        b->setChecked(false);
    buttons_.setExclusive(true);
}

void DBRadioGroup::userPicked(int index)
{
    if (!link_.canModify()) {
        refresh();
        return;
    }
    link_.writeText(values_.value(index));
    if (onChange)
        onChange();
}

} // namespace platform::ui
