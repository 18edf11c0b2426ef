// Loadable SQLite extension with the reference database's packages. The host
// loads it on every connection (entry point sqlite3_velkoextension_init); the
// SQL names below are the ones the Oracle-SQL translator calls.

#include "SqliteApi_p.h"

#include "ConnectionState.h"
#include "CurrentCompany.h"
#include "ErrorMessageTranslator.h"
#include "FunctionCall.h"
#include "FunctionRegistry.h"
#include "PostingInconsistencies.h"
#include "RoleActivation.h"
#include "SessionTables.h"
#include "Statement.h"
#include "UserRights.h"

#include <exception>
#include <memory>

SQLITE_EXTENSION_INIT1

#if defined(_WIN32)
#define VELKO_EXTENSION_EXPORT __declspec(dllexport)
#else
#define VELKO_EXTENSION_EXPORT __attribute__((visibility("default")))
#endif

namespace {

/// The session's interface language, as the layer's driver registers it (ORA_LANGUAGE);
/// Portuguese on a connection that does not.
int sessionLanguage(sqlite3* database)
{
    try {
        Statement query(database, "SELECT ORA_LANGUAGE()");
        return query.next() ? int(query.integer(0)) : 1;
    } catch (const std::exception&) {
        return 1;
    }
}

void translateErrorMessage(FunctionCall& call)
{
    if (const auto raw = call.text(0))
        call.returnText(ErrorMessageTranslator::translate(QString::fromStdString(*raw), sessionLanguage(call.database()))
                            .toStdString());
}

// The language and date settings are the layer's on SQLite: nothing to set.
void setNlsParameters(FunctionCall&)
{
}

void registerFunctions(FunctionRegistry& registry)
{
    registry.add("VELKO.PKG_VELKO.GET_EMPRESA", 0, CurrentCompany::get);
    registry.add("VELKO.PKG_VELKO.SET_EMPRESA", 1, CurrentCompany::set);
    registry.add("VELKO.PKG_VELKO.GET_NO_INSERT", 0, UserRights::missingInsert);
    registry.add("VELKO.PKG_VELKO.GET_NO_UPDATE", 0, UserRights::missingUpdate);
    registry.add("VELKO.PKG_VELKO.GET_NO_DELETE", 0, UserRights::missingDelete);
    registry.add("VELKO.PERMISSAO_EMPRESA", 1, UserRights::companyPermission);
    registry.add("VELKO.SET_NLS_PARAMETERS", 0, setNlsParameters);
    // Not deterministic: the answer follows the session's language.
    registry.add("VELKO.PKG_ERRO.MENSAGEM_ERRO", 1, translateErrorMessage, SQLITE_INNOCUOUS);
    registry.add("VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, PostingInconsistencies::record);
    registry.add("VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, PostingInconsistencies::clear);
    // Roles are enabled by the statements of a session, never through a view or trigger of the file.
    registry.add("ORA_ROLE_CHALLENGE", 0, RoleActivation::challenge, SQLITE_DIRECTONLY);
    registry.add("ORA_SET_ROLE", 2, RoleActivation::setRole, SQLITE_DIRECTONLY);
    registry.add("ORA_ROLE_ENABLED", 1, RoleActivation::isEnabled);
}

} // namespace

extern "C" VELKO_EXTENSION_EXPORT int sqlite3_velkoextension_init(sqlite3* database, char** errorMessage,
                                                                   const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    try {
        SessionTables::create(database);
        FunctionRegistry registry(database, std::make_shared<ConnectionState>());
        registerFunctions(registry);
        return SQLITE_OK;
    } catch (const std::exception& error) {
        *errorMessage = sqlite3_mprintf("%s", error.what());
        return SQLITE_ERROR;
    }
}
