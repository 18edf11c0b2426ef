#pragma once

#include <QString>

namespace platform::lang {

/// Captions of the standard message boxes: titles by kind and button texts.
/// An empty entry takes the translation file's text (Localizer), else the platform's own
/// English word.
struct MessageTexts {
    QString confirmation, error, information, warning;
    QString yes, no, cancel, abort, ok;

    /// Fills empty entries from the translation file or with the platform's words ("Confirm", "&Yes", ...).
    MessageTexts withPlatformDefaults() const;
};

} // namespace platform::lang
