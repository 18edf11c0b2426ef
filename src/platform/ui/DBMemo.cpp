#include "DBMemo.h"

#include "Field.h"
#include "Guard.h"

namespace platform::ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(&link_, &FieldDataLink::dataChanged, this, &DBMemo::refresh);
    connect(this, &QPlainTextEdit::textChanged, this, guarded([this] { userEdited(); }));
}

void DBMemo::refresh()
{
    const platform::db::Field* field = link_.field();
    const QString text = field ? field->asString() : QString();
    if (text == toPlainText())
        return;
    refreshing_ = true;
    setPlainText(text);
    refreshing_ = false;
}

void DBMemo::userEdited()
{
    if (refreshing_)
        return;
    if (!link_.canModify()) {
        refresh();
        return;
    }
    link_.writeText(toPlainText());
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    runExitHandler(this);
}

} // namespace platform::ui
