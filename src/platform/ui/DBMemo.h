#pragma once

#include <QPlainTextEdit>

#include "DataAwareControl.h"

namespace platform::ui {

/// A multi-line text bound to a field (Enter inserts a line break as usual).
class DBMemo : public QPlainTextEdit, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void userEdited();

    bool refreshing_ = false;
};

} // namespace platform::ui
