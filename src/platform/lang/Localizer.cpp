#include "Localizer.h"

#include <QFile>
#include <QSettings>

#include <algorithm>

namespace platform::lang {

bool Localizer::loadFromFile(const QString& path)
{
    if (!QFile::exists(path))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    QStringList languages;
    QList<QHash<QString, QString>> texts;
    ini.beginGroup(QStringLiteral("Languages"));
    for (int i = 0; ini.contains(QString::number(i)); ++i)
        languages << ini.value(QString::number(i)).toString();
    ini.endGroup();
    for (int i = 0; i < languages.size(); ++i) {
        QHash<QString, QString> section;
        ini.beginGroup(QString::number(i));
        for (const QString& key : ini.childKeys())
            section.insert(key, ini.value(key).toString());
        ini.endGroup();
        texts << section;
    }
    languages_ = languages;
    texts_ = texts;
    setLanguageIndex(index_);
    return true;
}

void Localizer::setLanguageIndex(int index)
{
    index_ = languages_.isEmpty() ? 0 : std::clamp(index, 0, int(languages_.size()) - 1);
}

QString Localizer::text(const QString& key, const QString& fallback) const
{
    if (!active_ || index_ >= texts_.size())
        return fallback;
    return texts_[index_].value(key, fallback);
}

} // namespace platform::lang
