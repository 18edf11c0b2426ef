#pragma once

#include <QPlainTextEdit>

#include "DataAwareControl.h"

namespace platform::ui {

/// A multi-line text bound to a field (Enter inserts a line break as usual). Typing stops
/// where the field's column is full.
class DBMemo : public QPlainTextEdit, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showField() override { refresh(); }

private:
    void refresh();
    void userEdited();
    /// Whether the key would add characters beyond the column's width.
    bool overflows(const QKeyEvent& event) const;

    bool refreshing_ = false;
};

} // namespace platform::ui
