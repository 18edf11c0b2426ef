#pragma once

#include <QLineEdit>

#include "DataAwareControl.h"

namespace platform::ui {

/// A single-line edit bound to a field. It takes only what the field can hold (FieldEntry):
/// typing puts the query into editing; a text reaches its field at every key, a number when
/// the edit is left, so that the field never holds a value the edit does not show.
class DBEdit : public QLineEdit, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    /// The number typed here is a code: digits only, no sign, no decimals.
    void setCodeEntry(bool code);
    void commitPending() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void showField() override;

private:
    void refresh();
    void userEdited(const QString& text);

    bool code_ = false;
    /// Typed text the field has not taken yet.
    bool pending_ = false;
    /// The field's text as last shown.
    QString shown_;
};

} // namespace platform::ui
