#include "ShortDateFormat.h"

#include <QRegularExpression>

namespace platform::ui {

namespace {
QString& format()
{
    static QString value = QStringLiteral("dd/MM/yyyy");
    return value;
}
} // namespace

const QString& shortDateFormat() { return format(); }
void setShortDateFormat(const QString& value) { format() = value; }

QDate parseShortDate(const QString& text, int currentYear)
{
    // The order of day, month and year as the format gives them, e.g. "dMy" for "dd/MM/yyyy".
    QString order;
    for (const QChar c : shortDateFormat())
        if ((c == u'd' || c == u'M' || c == u'y') && !order.contains(c))
            order += c;
    static const QRegularExpression parts(QStringLiteral(R"(^\s*(\d{1,4})[/.-](\d{1,4})[/.-](\d{1,4})\s*$)"));
    const QRegularExpressionMatch match = parts.match(text);
    if (order.size() != 3 || !match.hasMatch())
        return {};
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString part = match.captured(i + 1);
        const int value = part.toInt();
        if (order[i] == u'y') {
            if (part.size() != 2 && part.size() != 4)
                return {};
            year = value;
            if (part.size() == 2) {
                // The century that puts the year no more than fifty years before the current one.
                const int base = currentYear - 50;
                year += base / 100 * 100;
                if (year < base)
                    year += 100;
            }
        } else if (part.size() > 2) {
            return {};
        } else {
            (order[i] == u'd' ? day : month) = value;
        }
    }
    return QDate(year, month, day);
}

} // namespace platform::ui
