/*
 * Limits what a line editor accepts according to its field: a maximum length for text, a pattern
 * for numbers. A field of another type, or none, gets no pattern, which also removes one set
 * earlier.
 */
#include "FieldEntry.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "Decimal.h"
#include "Field.h"

using platform::db::Decimal;
using platform::db::Field;
using platform::db::FieldType;

namespace platform::ui {

namespace {

bool isNumber(const Field* field)
{
    return field && (field->type() == FieldType::Float || field->type() == FieldType::Integer);
}

/// The characters a number field takes; a code is a whole number without sign.
QString patternFor(const Field* field, bool code)
{
    if (!isNumber(field))
        return {};
    const QString digits = QStringLiteral("\\d{0,%1}").arg(Decimal::maxDigits);
    if (code)
        return digits;
    if (field->type() == FieldType::Integer)
        return QStringLiteral("[-+]?") + digits;
    // Both %1 take the same digit run, and every part may be empty, so "-" and "1," pass while a
    // number is being typed.
    return QStringLiteral("[-+]?%1([.,]%1)?").arg(digits);
}

void setPattern(QLineEdit& editor, const QString& pattern)
{
    const auto* current = qobject_cast<const QRegularExpressionValidator*>(editor.validator());
    // Fitting again with the same pattern keeps the validator in place.
    if ((current ? current->regularExpression().pattern() : QString()) == pattern)
        return;
    editor.setValidator(pattern.isEmpty() ? nullptr
                                          : new QRegularExpressionValidator(QRegularExpression(pattern), &editor));
    // The editor does not delete a validator it is given a replacement for, so the old one goes
    // here, once no longer in use.
    delete current;
}

} // namespace

void FieldEntry::fit(QLineEdit& editor, const Field* field, bool code, int shownLength)
{
    // A column of unknown width leaves whatever limit the window gave the editor.
    const bool text = field && (field->type() == FieldType::String || field->type() == FieldType::Memo);
    // A column of 10 that shows 14 characters gets a limit of 14, since setMaxLength cuts a longer
    // text.
    if (text && field->size() > 0)
        editor.setMaxLength(std::max(field->size(), shownLength));
    setPattern(editor, patternFor(field, code));
}

bool FieldEntry::takesTextOnLeaving(const Field* field) { return isNumber(field); }

} // namespace platform::ui
