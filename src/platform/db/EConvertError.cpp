/*
 * Words the message for a text that a field cannot read, and keeps the text and kind beside it.
 */
#include "EConvertError.h"

namespace platform::db {

namespace {

std::string describe(const QString& text, FieldType kind)
{
    // Kinds other than DateTime and Integer get the floating point wording.
    const char* what = kind == FieldType::DateTime ? "date"
                       : kind == FieldType::Integer ? "integer value"
                                                    : "floating point value";
    return "'" + text.toStdString() + "' is not a valid " + what;
}

} // namespace

EConvertError::EConvertError(const QString& text, FieldType kind)
    : EDatabaseError(describe(text, kind)), text_(text), kind_(kind)
{
}

} // namespace platform::db
