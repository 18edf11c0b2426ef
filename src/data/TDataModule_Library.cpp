/*
 * Prepares the main database component and the interface texts that follow the chosen language.
 * The constructor configures Database1 and hooks its afterConnect handler, which leads to
 * runAfterConnect(): it enables the role, sets the session parameters and then the company.
 * Databases from CreateAndPrepareDatabase() take over Database1's parameters and go through the
 * same steps under their own alias.
 */
#include "TDataModule_Library.h"

#include <QCoreApplication>
#include <QDir>

#include "DatabaseError.h"
#include "DeploymentSetting.h"
#include "Guard.h"
#include "Query.h"

using platform::db::Database;
using platform::db::ParamList;
using platform::db::Query;

TDataModule_Library* DataModule_Library = nullptr;

namespace {

/// The translation file's language selected at load, and whenever the file does not name the
/// dispatcher's language.
constexpr int translationFileLanguage = 1;

/// The company of the parameter list, 1 when it is missing or not a number.
double defaultCompany(const ParamList& params)
{
    bool ok = false;
    const double company = params.value(QStringLiteral("DEFAULT COMPANY")).trimmed().replace(',', '.').toDouble(&ok);
    return ok ? company : 1;
}

/// The role statement. The password comes from the deployment and becomes statement text,
/// so it must be what the role's passwords are: letters and digits.
QString roleStatement()
{
    const QString password = platform::config::requireLettersAndDigits(platform::config::rolePassword(),
                                                                       QStringLiteral("VELKO_ROLE_PASSWORD"));
    return QStringLiteral("SET ROLE VELKO_USER IDENTIFIED BY ") + password;
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner), siLangDispatcher_Main(QStringLiteral("DataModule_Library.siLangDispatcher_Main"), this)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main.setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1.setDatabaseName(QStringLiteral("Data_Base"));
    Database1.setDriverName(QStringLiteral("ORACLE"));
    Database1.setParams(designTimeParams());
    Database1.afterConnect = [this](Database& sender) { Database1AfterConnect(sender); };
    connect(&siLangDispatcher_Main, &platform::lang::LangDispatcher::languageChanged, this,
            [this](int language) { cxLocalizer.followLanguage(language, translationFileLanguage); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Cleared only when it points to this object, so destroying another instance leaves the global
    // pointer alone.
    if (DataModule_Library == this)
        DataModule_Library = nullptr;
}

ParamList TDataModule_Library::designTimeParams()
{
    // DEFAULT COMPANY is the entry that defaultCompany() reads back after connecting.
    return ParamList(QStringList{
        "NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8", "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SCHEMA CACHE TIME=-1", "MAX ROWS=-1",
        "BATCH COUNT=200", "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=", "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE", "ROWSET SIZE=20", "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192", "DEFAULT COMPANY=1"});
}

void TDataModule_Library::DataModuleCreate()
{
    // Looked up beside the program, so the folder it is started from does not matter.
    loadTranslationFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini")));
}

void TDataModule_Library::loadTranslationFile(const QString& path)
{
    // Switched off first and on again only after the load and the language choice, so a file that
    // fails to load leaves the localizer inactive.
    cxLocalizer.setActive(false);
    platform::ui::guard([&] {
        if (!cxLocalizer.loadFromFile(path))
            return;
        cxLocalizer.setLanguageIndex(translationFileLanguage);
        cxLocalizer.setActive(true);
    });
}

void TDataModule_Library::Database1AfterConnect(Database& sender) { runAfterConnect(QStringLiteral("Data_Base"), sender); }

void TDataModule_Library::LocalAfterConnect(Database& sender) { runAfterConnect(sender.databaseName(), sender); }

void TDataModule_Library::runAfterConnect(const QString& alias, const Database& sender)
{
    // The query finds its connection by alias, not through sender, so the alias must be the name
    // of the database that has just connected. The role statement runs first, so that both package
    // calls run with the role enabled.
    Query q(alias);
    q.setSqlText(roleStatement());
    q.execSql();
    q.setSqlText(QStringLiteral("BEGIN VELKO.SET_NLS_PARAMETERS; END;"));
    q.execSql();
    q.setSqlText(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(defaultCompany(sender.params()));
    q.execSql();
}

// Changes the company on the Data_Base alias only; databases from CreateAndPrepareDatabase() get
// theirs in runAfterConnect() and are not updated here.
void TDataModule_Library::SetEmpresa(double codigoEmpresa)
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    q.execSql();
}

std::unique_ptr<Database> TDataModule_Library::CreateAndPrepareDatabase(const QString& databaseName)
{
    auto database = std::make_unique<Database>();
    database->close();
    database->setDatabaseName(databaseName);
    database->setDriverName(QStringLiteral("ORACLE"));
    // DEFAULT COMPANY comes along with these parameters, so the new connection starts with that
    // company, not with one chosen later through SetEmpresa().
    database->setParams(Database1.params());
    // The handler captures this module, which must therefore still exist whenever the returned
    // database, owned by the caller, connects.
    database->afterConnect = [this](Database& sender) { LocalAfterConnect(sender); };
    return database;
}
