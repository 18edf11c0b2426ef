#include "ModuleLifecycle.h"

#include <QDateTime>
#include <QMessageBox>

#include <dlfcn.h>

#include <cstdio>

#include "Application.h"
#include "ControlSuite.h"
#include "DayNumber.h"
#include "ServerClock.h"
#include "TF_Erro.h"
#include "ShortDateFormat.h"
#include "TDataModule_Library.h"
#include "U_VELKO.h"

using platform::db::Connection;
using platform::db::ParamList;

namespace {

/// Qt is not made to be unloaded and loaded again in one process: keep it resident even
/// when the module was the one that brought it in.
void keepQtResident()
{
    for (const char* library : {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6"})
        dlopen(library, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

/// The interface language of the parameter list: 1 when missing or not an integer.
int languageOf(const ParamList& params)
{
    bool ok = false;
    const int language = params.value(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : 1;
}

template <typename T> void release(T*& reference)
{
    T* object = reference;
    reference = nullptr;
    delete object;
}

} // namespace

ModuleLifecycle& ModuleLifecycle::instance()
{
    static ModuleLifecycle lifecycle;
    return lifecycle;
}

void ModuleLifecycle::load()
{
    keepQtResident();
    application_ = new platform::ui::Application();
    application_->ensureHandle();
    // 1. The control suite.
    ControlSuite::instance().initialize();
    // 2. The module-wide dialogs, owned by the application object and not shown, in this order:
    //    F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report, F_Erro.
    F_Erro = new TF_Erro();
    application_->adopt(F_Erro);
    // 3. The data module; windows linking to its language dispatcher come later.
    DataModule_Library = new TDataModule_Library(application_);
    // 4. The module's short date format.
    platform::ui::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
}

void ModuleLifecycle::dbSync(Connection* handle)
{
    platform::db::Database& database = DataModule_Library->Database1;
    // 1. The application object's window.
    application_->ensureHandle();
    // 2. The error dialog's Translate, bound to F_Erro as it is now, becomes the handler of
    //    unhandled exceptions (a QPointer: LibExit may release the dialog before the handler).
    application_->setOnException([erro = QPointer<TF_Erro>(F_Erro)](const std::exception& e) {
        if (erro)
            erro->Translate(e);
    });
    // 3-4. Close every dataset through Database1, then Database1 (an adopted handle is only dropped).
    database.close();
    // 5. Adopt the host's handle (a handle of another session is refused).
    database.setHandle(handle);
    // 6. Read and delete the session rows.
    QString sessionText;
    LeParametrosSessao(sessionText);
    // 7-9. Parameters change only without a handle.
    database.setHandle(nullptr);
    ParamList params;
    params.setText(sessionText);
    database.setParams(params);
    database.setHandle(handle);
    // 10. The interface language.
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(languageOf(params));
}

void ModuleLifecycle::exFParametro(bool modal)
{
    // 1. The list window is created through the application object and becomes F_Parametro.
    // 2. Both clocks, in either mode.
    const double server = platform::db::toDayNumber(DataHoraServidor());
    const double local = platform::db::toDayNumber(QDateTime::currentDateTime());
    if (!modal)
        return;
    if (!clocksAgree(server, local))
        QMessageBox::warning(nullptr, QString(),
                             QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
}

void ModuleLifecycle::releaseModuleWideObjects()
{
    // In this order: F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_Erro, then the data module.
    release(F_Erro);
    release(DataModule_Library);
}

void ModuleLifecycle::libExit()
{
    releaseModuleWideObjects();
    ControlSuite::instance().finalize();
}

void ModuleLifecycle::unload()
{
    // Freed without LibExit: say so and still finalize, as raising while the host unloads
    // the library would end the host's process.
    if (ControlSuite::instance().pending()) {
        std::fprintf(stderr, "%s\n", ControlSuite::missingFinalize);
        ControlSuite::instance().finalize();
    }
    delete application_.data();
}
