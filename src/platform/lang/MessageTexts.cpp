/*
 * Completes a set of message-box captions, taking each text from the window's own entry, then the
 * current localizer, then the English word.
 */
#include "MessageTexts.h"

#include "Localizer.h"
#include "LocalizerKeys.h"

namespace platform::lang {

namespace {
/// An empty entry takes the translation file's text, else the platform's own word.
void fill(QString& entry, const QString& key, const char* platformWord)
{
    if (entry.isEmpty())
        entry = Localizer::localized(key, QString::fromLatin1(platformWord));
}
} // namespace

MessageTexts MessageTexts::withPlatformDefaults() const
{
    // Works on a copy: the stored entries stay empty, so a later call picks up a changed
    // translation file or language.
    MessageTexts t = *this;
    fill(t.confirmation, keys::messageConfirmation, "Confirm");
    fill(t.error, keys::messageError, "Error");
    fill(t.information, keys::messageInformation, "Information");
    fill(t.warning, keys::messageWarning, "Warning");
    fill(t.yes, keys::messageYes, "&Yes");
    fill(t.no, keys::messageNo, "&No");
    fill(t.cancel, keys::messageCancel, "Cancel");
    fill(t.abort, keys::messageAbort, "&Abort");
    fill(t.ok, keys::messageOk, "OK");
    return t;
}

} // namespace platform::lang
