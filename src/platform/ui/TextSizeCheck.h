#pragma once

#include <QString>

class QWidget;

namespace platform::ui {

/// Finds a text that a data-aware control's field holds beyond its column's width (pasted
/// into a memo, or set by a program), and the caption a person knows that control by.
class TextSizeCheck {
public:
    /// The first data-aware control of `window` whose field holds such a text, or none.
    static QWidget* firstTooLong(const QWidget& window);
    /// The text of the label that names `control`, without its accelerator; the field's name
    /// when no label names it.
    static QString captionOf(const QWidget& control);
};

} // namespace platform::ui
