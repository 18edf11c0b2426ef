#pragma once

#include <QLineEdit>

#include "DataAwareControl.h"

namespace platform::ui {

/// A single-line edit bound to a field: typing puts the query into editing and writes the text.
class DBEdit : public QLineEdit, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void userEdited(const QString& text);
};

} // namespace platform::ui
