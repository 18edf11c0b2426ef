#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace platform::lang {

/// Translations of the texts the user-interface stand-ins show on their own (message-box
/// titles and buttons, the print preview's tools, the grid's empty text), loaded from an INI
/// file whose keys are those of LocalizerKeys.h:
///
///     [Languages]
///     0=Português (Brasil)
///     1=English
///     [1]
///     MessageDlg.Yes=&Yes
///
/// The language index selects the section; it is clamped to the languages the file defines.
/// Keys are matched without regard to case; a key the selected section lacks keeps the
/// built-in text.
class Localizer {
public:
    Localizer();
    ~Localizer();
    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;

    /// The localizer the stand-ins ask: the most recently created one that still exists.
    static Localizer* current();
    /// The current localizer's text of `key`; `builtIn` when there is none or it has none.
    static QString localized(const QString& key, const QString& builtIn);

    /// Reads the file; returns false (and stays as it was) when there is no such file. A file
    /// that cannot be read or defines no language throws, and the localizer stays as it was.
    bool loadFromFile(const QString& path);
    void setLanguageIndex(int index);
    int languageIndex() const { return index_; }
    void setActive(bool active);
    bool active() const { return active_; }
    int languageCount() const { return int(languages_.size()); }
    /// The translation of `key` in the selected language; `fallback` when inactive or unknown.
    QString text(const QString& key, const QString& fallback) const;

    /// The index of the file's language that names the dispatcher's `language` (1 Portuguese,
    /// 2 Spanish, 3 English; other numbers count as Portuguese) by its name in one of those
    /// languages, with or without accents, or by its code ("pt-BR", "es", "en"), text in
    /// parentheses aside; -1 when none does.
    int indexOfLanguage(int language) const;
    /// Selects the file's language naming the dispatcher's `language`, or `otherwise`.
    void followLanguage(int language, int otherwise);

private:
    /// Tells the stand-ins when this is the current localizer.
    void announce() const;

    QStringList languages_;
    QList<QHash<QString, QString>> texts_;
    int index_ = 0;
    bool active_ = false;
};

/// Sets `property` of `target` to the localized text of `key` (`builtIn` when the localizer
/// has none) now and again whenever the current localizer changes, while `target` exists.
void bindLocalized(QObject* target, const char* property, const QString& key, const QString& builtIn);

} // namespace platform::lang
