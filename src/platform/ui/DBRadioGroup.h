#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

#include <functional>

#include "DataAwareControl.h"

class QGridLayout;

namespace platform::ui {

/// A framed group of radio buttons bound to a field: each item writes its value.
class DBRadioGroup : public QGroupBox, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);

    /// The items' captions and the values they write, in order.
    void setItems(const QStringList& captions, const QStringList& values);
    /// Spreads the items over `columns` columns, filled top to bottom, then left to right.
    void setColumns(int columns);
    QAbstractButton* button(int index) const { return buttons_.button(index); }
    /// The index of the checked item, -1 when the field holds none of the values.
    int itemIndex() const { return buttons_.checkedId(); }

    /// Runs after the user picked an item and its value reached the field.
    std::function<void()> onChange;

private:
    void refresh();
    void userPicked(int index);
    void placeItems();

    QButtonGroup buttons_;
    QStringList values_;
    QGridLayout* layout_;
    int columns_ = 1;
};

} // namespace platform::ui
