#pragma once

#include "ReportTextItem.h"

namespace platform::report {

/// What a system-data item prints.
enum class SysDataKind { DateTime, PageNumber };

/// Data of the print run: the moment it began or the page number.
class ReportSysData : public ReportTextItem {
public:
    using ReportTextItem::ReportTextItem;

    SysDataKind data = SysDataKind::DateTime;

    QString text(const PrintContext& context) const override;
};

} // namespace platform::report
