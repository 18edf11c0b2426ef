#pragma once

#include <QObject>

#include <memory>

#include "Database.h"
#include "LangDispatcher.h"
#include "Localizer.h"

/// What every window of the module shares: the database component "Data_Base", the language
/// dispatcher and the localizer of the user-interface library's own texts. The localizer
/// follows the dispatcher: a switch selects the file's language that names the new one, and
/// the language chosen at load when the file names none.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    platform::lang::LangDispatcher siLangDispatcher_Main;
    platform::db::Database Database1;
    platform::lang::Localizer cxLocalizer;

    /// Loads "traducaodevexpress.ini" from the folder of the host's executable, when present.
    void DataModuleCreate();
    /// Loads `path` into cxLocalizer and activates it on its language 1 (clamped). No file: the
    /// built-in texts stay, silently. A file that cannot be read is shown through the
    /// application's exception display, and the built-in texts stay.
    void loadTranslationFile(const QString& path);
    /// After-connect of Database1's own connection: role, language settings, current company.
    void Database1AfterConnect(platform::db::Database& sender);
    /// The same for components made by CreateAndPrepareDatabase, on their own connection.
    void LocalAfterConnect(platform::db::Database& sender);
    /// Changes the current company of the database session.
    void SetEmpresa(double codigoEmpresa);
    /// A new, unconnected database component named `databaseName` with Database1's parameters.
    std::unique_ptr<platform::db::Database> CreateAndPrepareDatabase(const QString& databaseName);

    /// The design-time connection parameters of Database1.
    static platform::db::ParamList designTimeParams();

private:
    void runAfterConnect(const QString& alias, const platform::db::Database& sender);
};

/// The module-wide data module (null outside load and LibExit).
extern TDataModule_Library* DataModule_Library;
