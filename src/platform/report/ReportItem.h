#pragma once

#include <QString>

namespace platform::report {

class ReportCanvas;
struct PrintContext;

/// Something placed in a band; its geometry is in units relative to the band's top left.
class ReportItem {
public:
    explicit ReportItem(QString name);
    virtual ~ReportItem();
    ReportItem(const ReportItem&) = delete;
    ReportItem& operator=(const ReportItem&) = delete;

    const QString& name() const { return name_; }
    void setGeometry(int l, int t, int w, int h);
    int right() const { return left + width; }

    int left = 0;
    int top = 0;
    int width = 65;
    int height = 17;
    bool enabled = true;
    /// Free for the report's own use.
    int tag = 0;

    /// The height the item needs in the row being printed; only stretching text needs more.
    virtual int stretchedHeight(ReportCanvas& canvas, const PrintContext& context) const;
    virtual void paint(ReportCanvas& canvas, int bandTop, const PrintContext& context) const = 0;

private:
    QString name_;
};

} // namespace platform::report
