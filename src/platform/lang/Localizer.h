#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform::lang {

/// Translations of the user-interface library's own texts (grid footers, date pop-ups…),
/// loaded from an INI file:
///
///     [Languages]
///     0=Português (Brasil)
///     1=English
///     [1]
///     SomeTextKey=Translated text
///
/// The language index selects the section; it is clamped to the languages the file defines.
class Localizer {
public:
    /// Reads the file; returns false (and stays as it was) when it cannot be read.
    bool loadFromFile(const QString& path);
    void setLanguageIndex(int index);
    int languageIndex() const { return index_; }
    void setActive(bool active) { active_ = active; }
    bool active() const { return active_; }
    int languageCount() const { return int(languages_.size()); }
    /// The translation of `key` in the selected language; `fallback` when inactive or unknown.
    QString text(const QString& key, const QString& fallback) const;

private:
    QStringList languages_;
    QList<QHash<QString, QString>> texts_;
    int index_ = 0;
    bool active_ = false;
};

} // namespace platform::lang
