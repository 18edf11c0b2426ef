#pragma once

#include <QCheckBox>

#include "DataAwareControl.h"

namespace platform::ui {

/// A check box bound to a flag field: writes "1" when checked and "0" when unchecked.
class DBCheckBox : public QCheckBox, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);

    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void userClicked(bool checked);
};

} // namespace platform::ui
