#include "DBEdit.h"

#include "Field.h"
#include "Guard.h"

namespace platform::ui {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(&link_, &FieldDataLink::dataChanged, this, &DBEdit::refresh);
    connect(this, &QLineEdit::textEdited, this, guarded([this](const QString& text) { userEdited(text); }));
}

void DBEdit::refresh()
{
    const platform::db::Field* field = link_.field();
    const QString text = field ? field->asString() : QString();
    if (text != this->text())
        setText(text);
}

void DBEdit::userEdited(const QString& text)
{
    if (!link_.canModify()) {
        refresh();
        return;
    }
    link_.writeText(text);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    runExitHandler(this);
}

} // namespace platform::ui
