#include "ShortDateFormat.h"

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

} // namespace platform::ui
