#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

#include <functional>

#include "DataAwareControl.h"

class QVBoxLayout;

namespace platform::ui {

/// A framed group of radio buttons bound to a field: each item writes its value.
class DBRadioGroup : public QGroupBox, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);

    /// The items' captions and the values they write, in order.
    void setItems(const QStringList& captions, const QStringList& values);
    QAbstractButton* button(int index) const { return buttons_.button(index); }
    /// The index of the checked item, -1 when the field holds none of the values.
    int itemIndex() const { return buttons_.checkedId(); }

    /// Runs after the user picked an item and its value reached the field.
    std::function<void()> onChange;

private:
    void refresh();
    void userPicked(int index);

    QButtonGroup buttons_;
    QStringList values_;
    QVBoxLayout* layout_;
};

} // namespace platform::ui
