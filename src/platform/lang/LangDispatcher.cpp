/*
 * Holds the active language and tells linked components of it through languageChanged; a registry
 * shared by the process lets them find a dispatcher by name.
 */
#include "LangDispatcher.h"

#include <QHash>

namespace platform::lang {

namespace {
QHash<QString, LangDispatcher*>& registry()
{
    static QHash<QString, LangDispatcher*> dispatchers;
    return dispatchers;
}
} // namespace

LangDispatcher::LangDispatcher(const QString& qualifiedName, QObject* parent)
    : QObject(parent), qualifiedName_(qualifiedName)
{
    registry().insert(qualifiedName_, this);
}

LangDispatcher::~LangDispatcher()
{
    // A later dispatcher of the same name replaces the entry, which must then survive this one.
    if (registry().value(qualifiedName_) == this)
        registry().remove(qualifiedName_);
}

LangDispatcher* LangDispatcher::find(const QString& qualifiedName) { return registry().value(qualifiedName); }

void LangDispatcher::setActiveLanguage(int language)
{
    active_ = language;
    // Emitted even for an unchanged number, so setting it again retranslates.
    emit languageChanged(language);
}

QString LangDispatcher::languageName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    default: return QStringLiteral("Portuguese");
    }
}

} // namespace platform::lang
