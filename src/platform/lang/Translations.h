#pragma once

#include <QString>

namespace platform::lang {

/// One text in the three languages; an empty Spanish or English text falls back to Portuguese.
struct Translations {
    Translations() = default;
    Translations(QString pt, QString es = {}, QString en = {})
        : portuguese(std::move(pt)), spanish(std::move(es)), english(std::move(en))
    {
    }

    QString portuguese;
    QString spanish;
    QString english;

    /// The text of `language` (numbers outside 1 to 3 give Portuguese).
    const QString& in(int language) const;
};

} // namespace platform::lang
