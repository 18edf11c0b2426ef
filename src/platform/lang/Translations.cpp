/*
 * Picks the stored text for a language number and returns it by reference, valid only while the
 * Translations object lives.
 */
#include "Translations.h"

#include "LangDispatcher.h"

namespace platform::lang {

const QString& Translations::in(int language) const
{
    if (language == LangDispatcher::Spanish && !spanish.isEmpty())
        return spanish;
    if (language == LangDispatcher::English && !english.isEmpty())
        return english;
    return portuguese;
}

} // namespace platform::lang
