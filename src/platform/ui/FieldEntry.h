#pragma once

class QLineEdit;

namespace platform::db {
class Field;
}

namespace platform::ui {

/// What a person may type into a single-line editor of a field: into a text field no more
/// characters than its column holds; into a number field digits, a sign and (for a decimal
/// field) one separator; into a code digits only. Anything else is refused as it is typed.
class FieldEntry {
public:
    /// Fits `editor` to `field`. `shownLength` is the length of the field's text that the
    /// editor shows: a longer value set by a program shows whole, and can only be shortened.
    static void fit(QLineEdit& editor, const platform::db::Field* field, bool code, int shownLength);
    /// A number field takes its text when the editor is left, not at every key.
    static bool takesTextOnLeaving(const platform::db::Field* field);
};

} // namespace platform::ui
