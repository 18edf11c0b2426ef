#pragma once

#include <QStringList>
#include <QVariant>

#include <memory>

#include "Application.h"
#include "ModalScript.h"
#include "TestDatabase.h"

class TF_Parametro;
class TF_ParametroDetalhe;

/// The modal window as the detail window; a test failure when it is another.
TF_ParametroDetalhe* detailWindow(QWidget* modal);

/// The parameter screens over a fresh reference database, with the module's lookup dialog in
/// place, company 5 current (the one company the demo user sees without a set), and a script
/// that plays the user's part in the modal windows.
class ParametroScreenTest : public BoundDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Opens the list window as the host's call does.
    TF_Parametro& openList();
    /// Clicks the list's row of the set of `company`.
    void selectCompany(int company);
    /// The list's value of `field` in the row of `company`.
    QString listed(int company, const QString& field);

    /// The first column of the first row of `sql`, read on the module's connection (null without a row).
    QVariant stored(const QString& sql);
    /// The stored `column` of the set of `company`.
    QVariant storedSet(int company, const QString& column);
    void execute(const QString& sql);
    /// Runs `sql` as the database's administrator: what the users' rights come from.
    void administer(const QString& sql);

    platform::ui::Application application;
    /// What the error dialog would have shown.
    QStringList errors;
    ModalScript script;
    std::unique_ptr<TF_Parametro> lista;
};
