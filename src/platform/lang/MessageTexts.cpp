#include "MessageTexts.h"

namespace platform::lang {

namespace {
void fill(QString& entry, const char* platformWord)
{
    if (entry.isEmpty())
        entry = QString::fromLatin1(platformWord);
}
} // namespace

MessageTexts MessageTexts::withPlatformDefaults() const
{
    MessageTexts t = *this;
    fill(t.confirmation, "Confirm");
    fill(t.error, "Error");
    fill(t.information, "Information");
    fill(t.warning, "Warning");
    fill(t.yes, "&Yes");
    fill(t.no, "&No");
    fill(t.cancel, "Cancel");
    fill(t.abort, "&Abort");
    fill(t.ok, "OK");
    return t;
}

} // namespace platform::lang
