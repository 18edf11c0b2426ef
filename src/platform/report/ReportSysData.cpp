/*
 * Formats the page number or the run's start time, both taken from the print context, so the item
 * keeps no count or clock.
 */
#include "ReportSysData.h"

#include "PrintContext.h"
#include "ShortDateFormat.h"

namespace platform::report {

QString ReportSysData::text(const PrintContext& context) const
{
    switch (data) {
    case SysDataKind::DateTime:
        return context.printedAt.toString(platform::ui::shortDateFormat() + QStringLiteral(" HH:mm:ss"));
    case SysDataKind::PageNumber: return QString::number(context.pageNumber);
    }
    return {};
}

} // namespace platform::report
