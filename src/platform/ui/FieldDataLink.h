#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "DataSource.h"

namespace platform::ui {

/// What a data-aware control knows of its field: the data source and field name it is
/// bound to, the field of the current row, and a signal whenever what it shows may change.
class FieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit FieldDataLink(QObject* parent = nullptr);

    void setDataSource(platform::db::DataSource* source);
    platform::db::DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }

    platform::db::Query* dataSet() const;
    /// The bound field of the open query, or null.
    platform::db::Field* field() const;
    /// Whether the query is editing (or can be put into editing by the control).
    bool canModify() const;
    /// Puts the query into edit mode when it browses and the data source edits automatically.
    bool edit();
    /// As `edit`, for a control that already shows what the person types: the edit state it
    /// may start does not make the control show the field's value again.
    bool editKeepingShown();
    /// Writes a value into the field (editing first).
    void write(const QVariant& value);
    void writeText(const QString& text);

signals:
    /// The field's value, the row or the query's state changed: the control shows it again.
    void dataChanged();

private:
    void connectQuery();
    /// Runs `step` without telling the control to show the field again.
    template <typename Step> auto keepingShown(Step step);

    QPointer<platform::db::DataSource> source_;
    QPointer<platform::db::Query> connectedQuery_;
    QString fieldName_;
    bool writing_ = false;
};

} // namespace platform::ui
