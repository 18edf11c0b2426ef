#include "DBLookupComboBox.h"

#include "DataSource.h"
#include "Field.h"
#include "Guard.h"
#include "Query.h"

namespace platform::ui {

namespace {

/// Room for a company's code and name.
constexpr int shownCharacters = 30;

} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent)
{
    // The rows never size the window: a long one is elided here and shown whole in the list.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(shownCharacters);
    connect(&link_, &FieldDataLink::dataChanged, this, &DBLookupComboBox::refresh);
    connect(this, &QComboBox::activated, this, guarded([this](int index) { userPicked(index); }));
}

void DBLookupComboBox::setListSource(platform::db::DataSource* source)
{
    listSource_ = source;
    if (source && source->dataSet())
        connect(source->dataSet(), &platform::db::Query::rowsReset, this, &DBLookupComboBox::reload);
    reload();
}

void DBLookupComboBox::reload()
{
    platform::db::Query* list = listSource_ ? listSource_->dataSet() : nullptr;
    loading_ = true;
    clear();
    keys_.clear();
    if (list && list->active() && !keyField_.isEmpty() && !listField_.isEmpty()) {
        const auto* key = list->findField(keyField_);
        const auto* text = list->findField(listField_);
        for (int row = 0; key && text && row < list->recordCount(); ++row) {
            keys_ << platform::db::Field::toVariant(list->cellAt(row, key->index()), key->type());
            addItem(platform::db::Field::toText(platform::db::Field::toVariant(list->cellAt(row, text->index()), text->type()),
                                                text->type()));
        }
    }
    loading_ = false;
    refresh();
}

void DBLookupComboBox::refresh()
{
    if (const platform::db::Field* field = link_.field())
        selectKey(field->value());
}

void DBLookupComboBox::selectKey(const QVariant& key)
{
    int index = -1;
    for (int i = 0; i < keys_.size() && !key.isNull(); ++i)
        if (keys_[i].toString() == key.toString())
            index = i;
    setCurrentIndex(index);
    standListOn(index < 0 ? 0 : index);
}

QVariant DBLookupComboBox::selectedKey() const { return keys_.value(currentIndex()); }

void DBLookupComboBox::standListOn(int index)
{
    platform::db::Query* list = listSource_ ? listSource_->dataSet() : nullptr;
    if (list && list->active() && !list->isEmpty())
        list->moveTo(index);
}

void DBLookupComboBox::userPicked(int index)
{
    standListOn(index);
    if (link_.field() && link_.canModify())
        link_.write(keys_.value(index));
}

void DBLookupComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    runExitHandler(this);
}

} // namespace platform::ui
