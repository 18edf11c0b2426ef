#pragma once

#include <QPointer>
#include <QWidget>

#include "DataSource.h"

class QToolButton;

/// A data navigator reduced to Insert (a new row above the current one) and Delete (the
/// current row, without confirmation); buttons named "nbInsert" and "nbDelete".
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    DBNavigator(platform::db::DataSource* source, QWidget* parent = nullptr);

private:
    QToolButton* addButton(const QString& name, const QString& caption, const QString& hint);
    void refresh();

    QPointer<platform::db::DataSource> source_;
    QToolButton* insert_;
    QToolButton* delete_;
};
