#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "FrameworkForm.h"

/// What the detail window's read-only switch changed on one component, so that it can be undone.
struct TSavedObject {
    using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;

    QPointer<QObject> SavedObject;
    /// "TSpeedButton", "TMenuItem" or "TDBGrid".
    QString SavedClass;
    bool Enabled = false;
    /// Of a grid.
    bool ReadOnly = false;
    /// Entry 0 only: the window's show handler while it is detached.
    FrameworkForm::TNotifyEvent OnShow;
    FrameworkForm::TNotifyEvent OnEnter;
    FrameworkForm::TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
};
