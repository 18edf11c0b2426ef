#pragma once

#include <QLabel>

#include "FieldDataLink.h"

namespace platform::ui {

/// A read-only text that shows a field of the current row.
class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

    void setDataSource(platform::db::DataSource* source) { link_.setDataSource(source); }
    void setDataField(const QString& fieldName) { link_.setFieldName(fieldName); }

private:
    FieldDataLink link_;
};

} // namespace platform::ui
