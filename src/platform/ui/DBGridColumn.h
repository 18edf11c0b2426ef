#pragma once

#include <QString>
#include <Qt>

namespace platform::ui {

/// One column of a data grid: the field it shows and how.
struct DBGridColumn {
    QString fieldName;
    QString title;
    int width = 64;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    bool visible = true;
};

} // namespace platform::ui
