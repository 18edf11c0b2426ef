#pragma once

#include <QString>

namespace platform::ui {

/// Formats a number with a display format such as "##,###,##0.00%": the decimals after the
/// point, grouping when the format has a comma, the user's locale separators, and any
/// literal text after the digits kept as it stands (the value is not scaled).
QString formatNumber(double value, const QString& format);

} // namespace platform::ui
