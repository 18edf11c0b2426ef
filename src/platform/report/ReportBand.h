#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "ReportItem.h"

namespace platform::report {

/// Where a band prints: at the top of every page, under the page header, once per dataset
/// row, or at the bottom of every page.
enum class BandType { PageHeader, ColumnHeader, Detail, PageFooter };

/// A horizontal strip of the page holding items.
class ReportBand {
public:
    ReportBand(BandType type, QString name, int height);
    ~ReportBand();
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    BandType type() const { return type_; }
    const QString& name() const { return name_; }

    int height;
    bool enabled = true;
    /// Background; an invalid colour leaves the page as it is.
    QColor color;
    /// Draws a line along the band's top edge, across the whole band.
    bool frameTop = false;
    /// Runs each time before the band prints.
    std::function<void(ReportBand&)> beforePrint;

    /// Adds an item at the left position the placement rule gives.
    template <typename Item> Item& add(const QString& name)
    {
        auto item = std::make_unique<Item>(name);
        Item& added = *item;
        insert(std::move(item));
        return added;
    }
    const std::vector<std::unique_ptr<ReportItem>>& items() const { return items_; }
    int nextLeft() const;

    /// The band's height in the row being printed: its own, or more for stretching items.
    int heightFor(ReportCanvas& canvas, const PrintContext& context) const;
    void paint(ReportCanvas& canvas, int top, int bandHeight, const PrintContext& context) const;

private:
    void insert(std::unique_ptr<ReportItem> item);

    BandType type_;
    QString name_;
    std::vector<std::unique_ptr<ReportItem>> items_;
};

} // namespace platform::report
