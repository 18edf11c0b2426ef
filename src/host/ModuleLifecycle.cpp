#include "ModuleLifecycle.h"

#include <QDateTime>

#include <dlfcn.h>

#include <cstdio>

#include "Application.h"
#include "ControlSuite.h"
#include "DayNumber.h"
#include "MessageDlg.h"
#include "ServerClock.h"
#include "ShortDateFormat.h"
#include "TDataModule_Library.h"
#include "TF_Erro.h"
#include "TF_Parametro.h"
#include "TF_PesquisaGlobal.h"
#include "TF_PesquisaGlobal2.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"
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

/// Creates a hidden window owned by the application object.
template <typename T> T* createOwned(platform::ui::Application& application)
{
    T* window = new T();
    application.adopt(window);
    return window;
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
    // 2. The module-wide dialogs, owned by the application object and not shown.
    F_PesquisaGlobal = createOwned<TF_PesquisaGlobal>(*application_);
    F_PesquisaGlobal2 = createOwned<TF_PesquisaGlobal2>(*application_);
    F_PesquisaGlobal5 = createOwned<TF_PesquisaGlobal5>(*application_);
    F_PesquisaGlobal5Report = createOwned<TF_PesquisaGlobal5Report>(*application_);
    F_Erro = createOwned<TF_Erro>(*application_);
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
    TF_Parametro* window = createListWindow();
    const double server = platform::db::toDayNumber(DataHoraServidor());
    const double local = platform::db::toDayNumber(QDateTime::currentDateTime());
    if (!modal) {
        window->show();
        return;
    }
    if (clocksAgree(server, local))
        window->exec();
    else
        platform::ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                                 platform::ui::MsgDlgType::Warning, platform::ui::mbOK);
    delete window;
}

TF_Parametro* ModuleLifecycle::createListWindow()
{
    try {
        TF_Parametro* window = new TF_Parametro();
        application_->adopt(window);
        application_->setMainFormIfNone(window);
        return window;
    } catch (...) {
        // The window's destructor does not run when its constructor fails.
        F_Parametro = nullptr;
        throw;
    }
}

void ModuleLifecycle::releaseModuleWideObjects()
{
    // F_PesquisaGlobal5Report stays: it goes with the application object at unload.
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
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
