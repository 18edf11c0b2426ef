/*
 * Mirrors a field in a check box: refresh() brings the value in, userClicked() writes it back.
 */
#include "DBCheckBox.h"

#include "Field.h"
#include "Guard.h"

namespace platform::ui {

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent)
{
    connect(&link_, &FieldDataLink::dataChanged, this, &DBCheckBox::refresh);
    // setChecked() does not emit clicked, so refresh() never writes to the field.
    connect(this, &QCheckBox::clicked, this, guarded([this](bool checked) { userClicked(checked); }));
}

void DBCheckBox::refresh()
{
    const platform::db::Field* field = link_.field();
    setChecked(field && field->asString() == valueChecked);
}

void DBCheckBox::userClicked(bool checked)
{
    // Qt has already toggled the box by now, so a refused click must be undone from the field.
    if (!link_.canModify()) {
        refresh();
        return;
    }
    link_.writeText(checked ? valueChecked : valueUnchecked);
}

void DBCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    runExitHandler(this);
}

} // namespace platform::ui
