/*
 * Decides what Enter does in a window: apply finds the kind of control that holds the focus, then
 * moves a grid column, leaves the key alone, or swallows it and moves the focus on.
 */
#include "EnterKeyRule.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "DBGrid.h"
#include "FrameworkForm.h"

void EnterKeyRule::apply(FrameworkForm& form, QChar& Key) const
{
    if (Key != QChar(u'\r'))
        return;
    const Target target = targetOf(form.focusWidget(), &form);
    if (target.kind == Kind::ClassicGrid) {
        static_cast<platform::ui::DBGrid*>(target.control)->selectNextColumn();
        return;
    }
    if (exempt(target.kind))
        return;
    // The null key is what makes FrameworkForm::previewEnter stop the event before the control
    // gets it.
    Key = QChar();
    form.selectNext();
}

EnterKeyRule::Target EnterKeyRule::targetOf(QWidget* active, const QWidget* form)
{
    // The nearest match wins, so a memo opened inside a grid counts as a memo. DBGrid is tested
    // before the general item view to keep its own kind.
    for (QWidget* w = active; w && w != form; w = w->parentWidget()) {
        if (qobject_cast<platform::ui::DBGrid*>(w))
            return {Kind::ClassicGrid, w};
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            return {Kind::MultiLineText, w};
        if (qobject_cast<QAbstractItemView*>(w))
            return {Kind::GridSite, w};
    }
    return {Kind::Plain, active};
}

bool EnterKeyRule::exempt(Kind kind) const
{
    switch (kind) {
    case Kind::MultiLineText: return exemptions_.multiLineText;
    case Kind::GridSite: return exemptions_.gridSite;
    default: return false;
    }
}
