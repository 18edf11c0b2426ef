/*
 * Derives decimals, grouping and suffix from a display format and leaves the digits to the locale.
 */
#include "DisplayFormat.h"

#include <QLocale>

namespace platform::ui {

QString formatNumber(double value, const QString& format)
{
    int lastDigit = -1;
    for (int i = 0; i < format.size(); ++i)
        if (format[i] == '#' || format[i] == '0' || format[i] == ',' || format[i] == '.')
            lastDigit = i;
    // For "##,###,##0.00%" the pattern is the first 13 characters and the suffix "%"; the point at
    // index 10 leaves 13 - 10 - 1 = 2 decimals.
    const QString pattern = format.left(lastDigit + 1);
    const QString suffix = format.mid(lastDigit + 1);
    const int point = int(pattern.indexOf('.'));
    const int decimals = point < 0 ? 0 : int(pattern.size()) - point - 1;
    QLocale locale;
    if (!pattern.contains(','))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals) + suffix;
}

} // namespace platform::ui
