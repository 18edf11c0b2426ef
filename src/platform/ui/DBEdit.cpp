/*
 * Carries text between a line edit and its field. userEdited() either writes each change at once
 * or marks it pending for commitPending(), and refresh() decides whether the field's text may
 * replace what is on screen.
 */
#include "DBEdit.h"

#include "Field.h"
#include "FieldEntry.h"
#include "Guard.h"

namespace platform::ui {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(&link_, &FieldDataLink::dataChanged, this, &DBEdit::refresh);
    connect(this, &QLineEdit::textEdited, this, guarded([this](const QString& text) { userEdited(text); }));
}

void DBEdit::setCodeEntry(bool code)
{
    code_ = code;
    showField();
}

void DBEdit::refresh()
{
    const platform::db::Field* field = link_.field();
    // With "5" shown and "12" typed, a signal that still finds "5" leaves "12" alone; if the field
    // now holds "7", the typing is dropped.
    const QString text = field ? field->asString() : QString();
    // While a number is being typed, a change elsewhere in the row leaves it on screen.
    if (pending_ && text == shown_ && field)
        return;
    pending_ = false;
    shown_ = text;
    FieldEntry::fit(*this, field, code_, int(text.size()));
    // Setting an equal text would still move the text cursor to the end.
    if (text != this->text())
        setText(text);
}

void DBEdit::showField()
{
    pending_ = false;
    shown_.clear();
    refresh();
}

void DBEdit::userEdited(const QString& text)
{
    if (!link_.canModify()) {
        showField();
        return;
    }
    if (!FieldEntry::takesTextOnLeaving(link_.field())) {
        link_.writeText(text);
        return;
    }
    pending_ = link_.editKeepingShown();
    if (!pending_)
        showField();
}

void DBEdit::commitPending()
{
    if (!pending_)
        return;
    link_.writeText(text());
    pending_ = false;
    refresh();
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    runExitHandler(this);
}

} // namespace platform::ui
