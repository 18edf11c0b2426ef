#pragma once

#include <QComboBox>
#include <QPointer>

#include "DataAwareControl.h"

namespace platform::ui {

class QueryTableModel;

/// A drop-down list of the rows of a list query: shows `listField`, stands the list query on
/// the row of the chosen `keyField` (the first row when the value is not in the list) and,
/// when bound to a data field, writes the chosen key into it. The items are the query's rows
/// seen through a model, so a long list is neither copied nor measured item by item.
class DBLookupComboBox : public QComboBox, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void setListSource(platform::db::DataSource* source);
    void setKeyField(const QString& name);
    void setListField(const QString& name);
    /// Shows the row whose key is `key`; the first row when there is none.
    void selectKey(const QVariant& key);
    QVariant selectedKey() const;

    /// A locked choice cannot be opened to read its row: it needs room for the row whole.
    QSize minimumSizeHint() const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    platform::db::Query* list() const;
    const platform::db::Field* keyField() const;
    QVariant keyAt(int row) const;
    void refresh();
    void userPicked(int index);
    void standListOn(int index);

    QueryTableModel* const items_;
    QPointer<platform::db::DataSource> listSource_;
    QString keyField_;
};

} // namespace platform::ui
