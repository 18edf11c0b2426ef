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
    const FieldDataLink& dataLink() const { return link_; }

    /// The exit handler (the sender is the control); detachable, as the save protocol does.
    std::function<void(QWidget*)> onExit;

    /// Writes into the field what the person typed and the field has not taken yet (a control
    /// that takes its text when it is left); throws when the field cannot take it.
    virtual void commitPending() {}

protected:
    /// Called when the control loses the focus. On a move to another control of the window,
    /// commits the pending text and runs the exit handler, both through the guard: an event
    /// handler never lets an exception out. A text the field refuses is reported, the control
    /// shows the field's value again, and the exit handler does not run.
    void runExitHandler(QWidget* self);
    /// Shows the field's value again, dropping what was typed.
    virtual void showField() {}

    FieldDataLink link_;
};

} // namespace platform::ui
