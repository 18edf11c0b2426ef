/*
 * Declares the text item that prints its own caption and ignores the print context.
 */
#pragma once

#include "ReportTextItem.h"

namespace platform::report {

/// A fixed text.
class ReportLabel : public ReportTextItem {
public:
    using ReportTextItem::ReportTextItem;

    QString caption;

    QString text(const PrintContext& context) const override;
};

} // namespace platform::report
