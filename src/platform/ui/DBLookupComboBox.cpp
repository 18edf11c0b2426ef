/*
 * Shows the rows of a list query as combo box items and ties the chosen row's key to a bound
 * field. Two flows meet here: a change of the field or the list runs refresh, which looks the
 * field's value up through selectKey, while a person's choice runs userPicked, which writes the
 * row's key to the field. Both also move the list query to a row. Until the list query is open and
 * has the key field, no key can be found or read.
 */
#include "DBLookupComboBox.h"

#include <QEvent>
#include <QListView>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "DataSource.h"
#include "Field.h"
#include "Guard.h"
#include "Query.h"
#include "QueryTableModel.h"

namespace platform::ui {

namespace {

/// Room for a company's code and name.
constexpr int shownCharacters = 30;

} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), items_(new QueryTableModel(this))
{
    items_->readOnly = true;
    setModel(items_);
    // The rows never size the window: a long one is elided here and shown whole in the list.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(shownCharacters);
    if (auto* popup = qobject_cast<QListView*>(view()))
        popup->setUniformItemSizes(true);
    connect(&link_, &FieldDataLink::dataChanged, this, &DBLookupComboBox::refresh);
    // activated comes only from a person's choice, not from setCurrentIndex, so showing the
    // field's value never writes it back.
    connect(this, &QComboBox::activated, this, guarded([this](int index) { userPicked(index); }));
    // The text counts towards the minimum size only while the box is disabled, so only then does a
    // new text need a new layout.
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (!isEnabled())
            updateGeometry();
    });
}

QSize DBLookupComboBox::minimumSizeHint() const
{
    const QSize least = QComboBox::minimumSizeHint();
    if (isEnabled() || currentText().isEmpty())
        return least;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(currentText()), fontMetrics().height());
    // expandedTo takes the larger of both sizes, so a short text never makes the box smaller than
    // its usual minimum.
    return least.expandedTo(style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this));
}

void DBLookupComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // minimumSizeHint depends on the enabled state and the font; layouts would keep the former
    // size without this.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        updateGeometry();
}

void DBLookupComboBox::setListSource(platform::db::DataSource* source)
{
    listSource_ = source;
    items_->setQuery(list());
    setModelColumn(0);
    // After the model has taken the new rows: the bound field's key is shown again.
    if (list())
        connect(list(), &platform::db::Query::rowsReset, this, &DBLookupComboBox::refresh);
    refresh();
}

void DBLookupComboBox::setKeyField(const QString& name)
{
    keyField_ = name;
    refresh();
}

void DBLookupComboBox::setListField(const QString& name)
{
    items_->setColumns({DBGridColumn{name, name}});
    setModelColumn(0);
    refresh();
}

platform::db::Query* DBLookupComboBox::list() const { return listSource_ ? listSource_->dataSet() : nullptr; }

const platform::db::Field* DBLookupComboBox::keyField() const
{
    platform::db::Query* rows = list();
    return rows && rows->active() && !keyField_.isEmpty() ? rows->findField(keyField_) : nullptr;
}

QVariant DBLookupComboBox::keyAt(int row) const
{
    // A row of -1 (nothing chosen) or one not yet fetched gives a null key.
    const platform::db::Field* key = keyField();
    if (!key || row < 0 || row >= list()->fetchedCount())
        return {};
    return platform::db::Field::toVariant(list()->cellAt(row, key->index()), key->type());
}

void DBLookupComboBox::refresh()
{
    // Without a bound field in an open query the current choice stays as it is.
    if (const platform::db::Field* field = link_.field())
        selectKey(field->value());
}

void DBLookupComboBox::selectKey(const QVariant& key)
{
    int index = -1;
    if (const platform::db::Field* field = keyField(); field && !key.isNull()) {
        // Keys are compared as text, so an integer 5 matches a key held as the string "5".
        const QString wanted = key.toString();
        platform::db::Query& rows = *list();
        const auto keyOf = [&](int row) {
            return platform::db::Field::toVariant(rows.cellAt(row, field->index()), field->type()).toString();
        };
        // The last row of that key among the rows read, as when the keys were compared one by
        // one; a list read in pages is read on until the key comes.
        for (int searched = 0;;) {
            for (int row = rows.fetchedCount() - 1; row >= searched && index < 0; --row)
                if (keyOf(row) == wanted)
                    index = row;
            if (index >= 0 || !rows.canFetchMore())
                break;
            // The next pass scans only the new page: with 50 rows searched and 100 then fetched,
            // it runs from row 99 down to 50.
            searched = rows.fetchedCount();
            rows.fetchMore();
        }
    }
    setCurrentIndex(index);
    // With no match the box shows no item, yet the list query goes to its first row.
    standListOn(index < 0 ? 0 : index);
}

QVariant DBLookupComboBox::selectedKey() const { return keyAt(currentIndex()); }

void DBLookupComboBox::standListOn(int index)
{
    platform::db::Query* rows = list();
    if (rows && rows->active() && !rows->isEmpty())
        rows->moveTo(index);
}

void DBLookupComboBox::userPicked(int index)
{
    // The list moves before the write, so code that reacts to the field's change finds the chosen
    // row current.
    standListOn(index);
    if (link_.field() && link_.canModify())
        link_.write(keyAt(index));
}

void DBLookupComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    runExitHandler(this);
}

} // namespace platform::ui
