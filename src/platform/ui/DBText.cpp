#include "DBText.h"

#include "Field.h"

namespace platform::ui {

DBText::DBText(QWidget* parent) : QLabel(parent)
{
    connect(&link_, &FieldDataLink::dataChanged, this, [this] {
        const platform::db::Field* field = link_.field();
        setText(field ? field->asString() : QString());
    });
}

} // namespace platform::ui
