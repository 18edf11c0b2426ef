#pragma once

#include <QPointer>

#include "ReportTextItem.h"

namespace platform::db {
class Query;
}

namespace platform::report {

/// The text of a dataset field in the row being printed, as a grid shows it.
class ReportDBText : public ReportTextItem {
public:
    using ReportTextItem::ReportTextItem;

    QPointer<platform::db::Query> dataSet;
    /// Found without regard to case; an unknown field prints nothing.
    QString dataField;
    /// Wraps the text at the item's width and makes the band grow to hold every line.
    bool autoStretch = false;

    QString text(const PrintContext& context) const override;
    int stretchedHeight(ReportCanvas& canvas, const PrintContext& context) const override;

protected:
    bool wraps() const override { return autoStretch; }
};

} // namespace platform::report
