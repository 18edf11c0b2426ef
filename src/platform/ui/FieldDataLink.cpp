/*
 * Connects a control to one field of whatever query its data source currently holds. Signals of
 * the source and the query end in dataChanged, on which the control reads the field again. Writes
 * go the other way through edit, which must bring the query into an editing state first, and they
 * silence this link's own signal meanwhile.
 */
#include "FieldDataLink.h"

#include "DataSource.h"
#include "Query.h"

using platform::db::DataSetState;

namespace platform::ui {

FieldDataLink::FieldDataLink(QObject* parent) : QObject(parent) {}

void FieldDataLink::setDataSource(platform::db::DataSource* source)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &platform::db::DataSource::dataSetChanged, this, &FieldDataLink::connectQuery);
    connectQuery();
}

void FieldDataLink::setFieldName(const QString& name)
{
    fieldName_ = name;
    emit dataChanged();
}

platform::db::Query* FieldDataLink::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

platform::db::Field* FieldDataLink::field() const
{
    platform::db::Query* query = dataSet();
    return query && query->active() && !fieldName_.isEmpty() ? query->findField(fieldName_) : nullptr;
}

void FieldDataLink::connectQuery()
{
    // Dropping the former connections first keeps a query that is announced again from signalling
    // twice.
    if (connectedQuery_)
        disconnect(connectedQuery_, nullptr, this, nullptr);
    connectedQuery_ = dataSet();
    if (connectedQuery_) {
        const auto refresh = [this] {
            if (!writing_)
                emit dataChanged();
        };
        connect(connectedQuery_, &platform::db::Query::rowsReset, this, refresh);
        connect(connectedQuery_, &platform::db::Query::currentRowChanged, this, refresh);
        connect(connectedQuery_, &platform::db::Query::stateChanged, this, refresh);
        connect(connectedQuery_, &platform::db::Query::rowChanged, this, refresh);
    }
    emit dataChanged();
}

bool FieldDataLink::canModify() const
{
    platform::db::Query* query = dataSet();
    // A field implies a source and an open query, so both can be used below without a check.
    if (!field())
        return false;
    // This only asks: a browsing query with a row counts when the source edits automatically, but
    // edit does the switch.
    return query->state() == DataSetState::Edit || query->state() == DataSetState::Insert
           || (source_->autoEdit && !query->isEmpty());
}

bool FieldDataLink::edit()
{
    platform::db::Query* query = dataSet();
    if (!field())
        return false;
    if (query->state() == DataSetState::Browse && source_->autoEdit)
        query->edit();
    return query->state() == DataSetState::Edit || query->state() == DataSetState::Insert;
}

template <typename Step> auto FieldDataLink::keepingShown(Step step)
{
    // The control already shows what it writes: the edit state it may start must not make it
    // show the field's former value.
    writing_ = true;
    try {
        auto result = step();
        writing_ = false;
        return result;
    } catch (...) {
        // Left set after a failed write, the flag would stop the control from following the query.
        writing_ = false;
        throw;
    }
}

bool FieldDataLink::editKeepingShown()
{
    return keepingShown([this] { return edit(); });
}

void FieldDataLink::write(const QVariant& value)
{
    keepingShown([&] {
        if (edit())
            field()->setValue(value);
        // keepingShown stores the step's result in a variable, so a step cannot return void.
        return true;
    });
}

void FieldDataLink::writeText(const QString& text)
{
    keepingShown([&] {
        if (edit())
            field()->setAsString(text);
        return true;
    });
}

} // namespace platform::ui
