#pragma once

#include <QLabel>

#include "FieldDataLink.h"

namespace platform::ui {

/// A read-only text that shows a field of the current row. The data never widens the window:
/// a text longer than the room it is given is drawn elided, whole in its tooltip.
class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

    void setDataSource(platform::db::DataSource* source) { link_.setDataSource(source); }
    void setDataField(const QString& fieldName) { link_.setFieldName(fieldName); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showField();

    FieldDataLink link_;
};

} // namespace platform::ui
