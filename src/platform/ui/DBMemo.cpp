/*
 * Keeps a multi-line text and its field in step, in both directions. A change in the link runs
 * refresh, which replaces the text; an edit runs userEdited, which writes the whole text to the
 * field at once. The refreshing_ flag separates the two, as both raise textChanged.
 */
#include "DBMemo.h"

#include <QKeyEvent>

#include <algorithm>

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
    // setPlainText would reset the cursor and the undo history, so an equal text is left alone.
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
        // The edit is already in the widget, so the field's text is put back over it.
        refresh();
        return;
    }
    link_.writeText(toPlainText());
}

bool DBMemo::overflows(const QKeyEvent& event) const
{
    const platform::db::Field* field = link_.field();
    if (!field || field->size() <= 0)
        return false;
    const bool lineBreak = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const QString typed = event.text();
    if (!lineBreak && (typed.isEmpty() || !typed.front().isPrint()))
        return false;
    // Selected text will be replaced and does not count: 10 characters with 3 selected keep 7, so
    // a column of 10 takes another key.
    const qsizetype kept = toPlainText().size() - textCursor().selectedText().size();
    return kept + std::max<qsizetype>(typed.size(), 1) > field->size();
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    if (overflows(*event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    runExitHandler(this);
}

} // namespace platform::ui
