#pragma once

#include <QString>

#include "DatabaseError.h"
#include "FieldType.h"

namespace platform::db {

/// A text that a field of a number or date kind cannot read; it keeps the text and the kind,
/// so that a window can say so in the user's language.
class DB_EXPORT EConvertError : public EDatabaseError {
public:
    EConvertError(const QString& text, FieldType kind);

    const QString& text() const { return text_; }
    FieldType kind() const { return kind_; }

private:
    QString text_;
    FieldType kind_;
};

} // namespace platform::db
