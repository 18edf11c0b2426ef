#pragma once

#include <QComboBox>
#include <QPointer>

#include "DataAwareControl.h"

namespace platform::ui {

/// A drop-down list of the rows of a list query: shows `listField`, stands the list query on
/// the row of the chosen `keyField` (the first row when the value is not in the list) and,
/// when bound to a data field, writes the chosen key into it.
class DBLookupComboBox : public QComboBox, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void setListSource(platform::db::DataSource* source);
    void setKeyField(const QString& name) { keyField_ = name; reload(); }
    void setListField(const QString& name) { listField_ = name; reload(); }
    /// Shows the row whose key is `key`; the first row when there is none.
    void selectKey(const QVariant& key);
    QVariant selectedKey() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void reload();
    void refresh();
    void userPicked(int index);
    void standListOn(int index);

    QPointer<platform::db::DataSource> listSource_;
    QString keyField_;
    QString listField_;
    QList<QVariant> keys_;
    bool loading_ = false;
};

} // namespace platform::ui
