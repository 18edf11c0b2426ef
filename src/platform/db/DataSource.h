#pragma once

#include <QObject>
#include <QPointer>

#include "DbExport.h"
#include "Query.h"

namespace platform::db {

/// Links controls and grids to a query: they observe the query through it, and a data
/// source can be pointed at another query without rebinding each control.
class DB_EXPORT DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr) : QObject(parent) {}
    DataSource(Query* dataSet, QObject* parent = nullptr) : QObject(parent), dataSet_(dataSet) {}

    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* dataSet)
    {
        if (dataSet == dataSet_)
            return;
        dataSet_ = dataSet;
        emit dataSetChanged();
    }
    /// Typing in a bound control puts the query into edit mode first.
    bool autoEdit = true;

signals:
    void dataSetChanged();

private:
    QPointer<Query> dataSet_;
};

} // namespace platform::db
