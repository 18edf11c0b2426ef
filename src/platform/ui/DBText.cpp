/*
 * Shows a field as a one-line label whose width does not depend on the data. The full text stays
 * in the label and its tooltip; only painting shortens it.
 */
#include "DBText.h"

#include <QPainter>
#include <QStyle>

#include "Field.h"

namespace platform::ui {

namespace {

/// Room for a short name; longer data is elided rather than widening the window.
constexpr int hintedCharacters = 12;

} // namespace

DBText::DBText(QWidget* parent) : QLabel(parent)
{
    // Layouts ignore the hinted width and may give the label any, down to the zero of
    // minimumSizeHint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(&link_, &FieldDataLink::dataChanged, this, &DBText::showField);
}

void DBText::showField()
{
    const platform::db::Field* field = link_.field();
    setText(field ? field->asString() : QString());
    setToolTip(text());
}

QSize DBText::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * hintedCharacters, QLabel::sizeHint().height()};
}

QSize DBText::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void DBText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    // Eliding at each paint fits the current width, so a resize needs no handling of its own.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

} // namespace platform::ui
