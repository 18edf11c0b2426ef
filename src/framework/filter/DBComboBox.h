#pragma once

#include <QComboBox>

#include <functional>

#include "DataAwareControl.h"

/// A drop-down list (no free typing) bound to a text field: it shows the item equal to the
/// field's value and writes the item the user picks.
class DBComboBox : public QComboBox, public platform::ui::DataAwareControl {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    /// Replaces the items, kept in alphabetical order when the list is sorted.
    void setItems(const QStringList& items);
    void setSorted(bool sorted);

    /// Runs after an item the user picked has reached the field.
    std::function<void()> onChange;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void userPicked(int index);

    QStringList items_;
    bool sorted_ = false;
};
