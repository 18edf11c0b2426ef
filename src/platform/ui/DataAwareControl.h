#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "FieldDataLink.h"

namespace platform::ui {

/// What every data-aware control has: its link to a field and an exit handler that runs when
/// the control loses the focus, after its text has reached the field.
class DataAwareControl {
public:
    virtual ~DataAwareControl() = default;

    void setDataSource(platform::db::DataSource* source) { link_.setDataSource(source); }
    void setDataField(const QString& fieldName) { link_.setFieldName(fieldName); }
    FieldDataLink& dataLink() { return link_; }

    /// The exit handler (the sender is the control); detachable, as the save protocol does.
    std::function<void(QWidget*)> onExit;

protected:
    /// Runs the exit handler through the guard: an event handler never lets an exception out.
    void runExitHandler(QWidget* self);

    FieldDataLink link_;
};

} // namespace platform::ui
