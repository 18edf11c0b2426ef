/*
 * Replaces built-in interface texts with those of an INI file. loadFromFile fills one key table
 * per language, the index and the active flag decide which table text() reads, and localized()
 * asks the current localizer on behalf of callers that hold none. Changes are sent through
 * LocalizerAnnouncer, to which bindLocalized connects its targets.
 */
#include "Localizer.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <algorithm>
#include <stdexcept>

#include "LangDispatcher.h"
#include "LocalizerAnnouncer.h"

namespace platform::lang {

namespace {

// Not owned: the constructor sets it and the destructor clears it.
Localizer* currentLocalizer = nullptr;

struct LanguageNames {
    int language;
    QLocale::Language code;
    const char* names; // without accents, separated by "|"
};

const LanguageNames languageNames[] = {
    {LangDispatcher::Portuguese, QLocale::Portuguese, "portugues|portuguese"},
    {LangDispatcher::Spanish, QLocale::Spanish, "espanhol|espanol|spanish"},
    {LangDispatcher::English, QLocale::English, "ingles|english"},
};

/// Lower case without accents: "Español" and "espanol" are one name.
QString plain(const QString& text)
{
    QString result;
    // Form D splits an accented letter into its base and a combining mark, so "ñ" becomes "n" plus
    // a tilde, and the tilde is dropped.
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            result += c.toLower();
    return result;
}

/// Whether the file's language `entry` ("Português (Brasil)", "es", "en-US") is `language`.
bool names(const QString& entry, const LanguageNames& language)
{
    const QString name = entry.section(QLatin1Char('('), 0, 0).trimmed();
    if (name.isEmpty())
        return false;
    // "Português (Brasil)" matches through its plain name "portugues"; "en-US" is in no name list
    // and matches through its locale code.
    return QString::fromLatin1(language.names).split(QLatin1Char('|')).contains(plain(name))
           || QLocale(name).language() == language.code;
}

[[noreturn]] void refuse(const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("Cannot read the translation file \"%1\": %2").arg(path, reason).toStdString());
}

/// A value with commas comes back from QSettings as a list; the text is the whole line.
QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", ")) : value.toString();
}

} // namespace

Localizer::Localizer()
{
    currentLocalizer = this;
    announce();
}

Localizer::~Localizer()
{
    // A localizer already replaced by a newer one goes without touching the current one or
    // announcing anything.
    if (currentLocalizer != this)
        return;
    currentLocalizer = nullptr;
    emit LocalizerAnnouncer::instance().changed();
}

void Localizer::announce() const
{
    if (currentLocalizer == this)
        emit LocalizerAnnouncer::instance().changed();
}

Localizer* Localizer::current() { return currentLocalizer; }

QString Localizer::localized(const QString& key, const QString& builtIn)
{
    return currentLocalizer ? currentLocalizer->text(key, builtIn) : builtIn;
}

bool Localizer::loadFromFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        refuse(path, file.errorString());
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        refuse(path, QStringLiteral("it is not an INI file"));
    QStringList languages;
    QList<QHash<QString, QString>> texts;
    ini.beginGroup(QStringLiteral("Languages"));
    // Numbering must run from 0 without gaps: with keys 0, 1 and 3, reading stops at 2 and
    // language 3 is not loaded.
    for (int i = 0; ini.contains(QString::number(i)); ++i)
        languages << textOf(ini.value(QString::number(i)));
    ini.endGroup();
    if (languages.isEmpty())
        refuse(path, QStringLiteral("its [Languages] section names no language 0"));
    for (int i = 0; i < languages.size(); ++i) {
        QHash<QString, QString> section;
        ini.beginGroup(QString::number(i));
        // Keys are stored in lower case because text() looks them up that way.
        for (const QString& key : ini.childKeys())
            section.insert(key.toLower(), textOf(ini.value(key)));
        ini.endGroup();
        texts << section;
    }
    // Members change only from here on, after the last refusal, so a file that throws leaves the
    // previous texts in place.
    languages_ = languages;
    texts_ = texts;
    // Clamps the old index to the new list. The announcement after it is still needed, since an
    // unchanged index announces nothing although the texts are new.
    setLanguageIndex(index_);
    announce();
    return true;
}

void Localizer::setLanguageIndex(int index)
{
    // With two languages, 5 selects 1 and -1 selects 0. Before a file is loaded the result is 0,
    // so an index chosen earlier is not remembered; load first, then select.
    const int selected = languages_.isEmpty() ? 0 : std::clamp(index, 0, int(languages_.size()) - 1);
    if (selected == index_)
        return;
    index_ = selected;
    announce();
}

void Localizer::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    announce();
}

QString Localizer::text(const QString& key, const QString& fallback) const
{
    // The size check also covers a localizer without a file, whose index is 0 and whose table list
    // is empty.
    if (!active_ || index_ >= texts_.size())
        return fallback;
    return texts_[index_].value(key.toLower(), fallback);
}

int Localizer::indexOfLanguage(int language) const
{
    // Numbers outside 1 to 3 count as Portuguese, as they do for the windows.
    const auto* known = std::find_if(std::begin(languageNames), std::end(languageNames),
                                     [language](const LanguageNames& n) { return n.language == language; });
    const LanguageNames& wanted = known != std::end(languageNames) ? *known : languageNames[0];
    for (int i = 0; i < languages_.size(); ++i)
        if (names(languages_[i], wanted))
            return i;
    return -1;
}

void Localizer::followLanguage(int language, int otherwise)
{
    const int index = indexOfLanguage(language);
    // `otherwise` is clamped as well, so -1 here means the first language.
    setLanguageIndex(index >= 0 ? index : otherwise);
}

void bindLocalized(QObject* target, const char* property, const QString& key, const QString& builtIn)
{
    // The localizer is looked up on each run, not captured, so the binding outlives any one
    // localizer.
    const auto apply = [target, property, key, builtIn] {
        target->setProperty(property, Localizer::localized(key, builtIn));
    };
    apply();
    // Passing `target` as context ends the connection when it is destroyed; the lambda's raw
    // pointer relies on that.
    QObject::connect(&LocalizerAnnouncer::instance(), &LocalizerAnnouncer::changed, target, apply);
}

} // namespace platform::lang
