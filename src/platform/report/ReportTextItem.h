#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

#include "ReportItem.h"

namespace platform::report {

/// An item that prints one text: label, data-bound text, system data.
class ReportTextItem : public ReportItem {
public:
    using ReportItem::ReportItem;

    QFont font{QStringLiteral("Arial"), 10};
    Qt::Alignment alignment = Qt::AlignLeft;
    /// The item is as wide as its text, keeping the edge (or centre) its alignment names.
    bool autoSize = true;
    /// The text aligns within the whole band instead of within the item.
    bool alignToBand = false;
    /// Without it the item's rectangle is filled with `color` first.
    bool transparent = false;
    QColor color = Qt::white;

    /// The text printed for the band being printed.
    virtual QString text(const PrintContext& context) const = 0;
    void paint(ReportCanvas& canvas, int bandTop, const PrintContext& context) const override;

protected:
    /// Whether the text wraps at the item's width.
    virtual bool wraps() const { return false; }

private:
    QRectF area(ReportCanvas& canvas, const QString& text, int bandTop, const PrintContext& context) const;
};

} // namespace platform::report
