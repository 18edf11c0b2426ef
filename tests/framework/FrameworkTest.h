#pragma once

#include <QStringList>

#include <memory>

#include "Application.h"
#include "Connection.h"
#include "Database.h"
#include "Person.h"
#include "TestDatabase.h"

/// A fresh reference database bound as "Data_Base" the way the module binds the host's
/// connection, the module's application object recording what reaches its exception
/// handler, and a person at the keyboard.
class FrameworkTest : public DatabaseTest {
protected:
    void SetUp() override;
    /// Binds "Data_Base" to a new connection of `user` ("DEMO" at the start).
    void connectAs(const QString& user);
    /// The stored description of a payment form; "<none>" when there is no such row.
    QString storedDescricao(int codigo) const;

    platform::ui::Application application;
    QStringList errors;
    std::unique_ptr<platform::db::Connection> host;
    platform::db::Database database;
    Person person;
};
