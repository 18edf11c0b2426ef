#pragma once

#include <QString>

namespace platform::lang {

/// Captions of the standard message boxes: titles by kind and button texts.
/// An empty entry keeps the platform's own English word.
struct MessageTexts {
    QString confirmation, error, information, warning;
    QString yes, no, cancel, abort, ok;

    /// Fills empty entries with the platform's words ("Confirm", "&Yes", ...).
    MessageTexts withPlatformDefaults() const;
};

} // namespace platform::lang
