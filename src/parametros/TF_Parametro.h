#pragma once

#include <QPointer>

#include "TCF_Parametro.h"

class TF_ParametroDetalhe;
namespace platform::lang {
class LangComponent;
}

namespace platform::db {
class Query;
}

namespace platform::ui {
enum class MsgDlgType;
struct DBGridColumn;
}

/// The list of purchase-order parameter sets, one per company the user may see. Its main
/// table is also the row the detail window edits, so the defaults of a new set and the checks
/// before a set is written live here.
class TF_Parametro : public TCF_Parametro {
    Q_OBJECT
public:
    explicit TF_Parametro(QWidget* parent = nullptr);
    ~TF_Parametro() override;

    /// The window's own texts in the three languages; the base's component keeps the toolbar's.
    platform::lang::LangComponent* siLang_F_Parametro;

    /// Opens a detail window for the sender (new, change or delete) and releases it afterwards.
    void B_NovoClick(QObject* Sender);
    void DBGrid1TitleClick(const platform::ui::DBGridColumn& Column);
    /// The base step, then the sets are read again.
    void B_LocalizaClick(QObject* Sender);
    /// Prints `DBGrid1`.
    void B_PrintClick(QObject* Sender);
    /// The defaults of a new set.
    void MainTableAfterInsert();
    /// The checks of a set before it is written; a failure shows its message and aborts silently.
    void MainTableBeforePost();
    /// The companies a set may be given (`Q_Empresa` of the detail windows), shared by the detail
    /// windows of this list: read when one first needs them and again after the list's rows.
    platform::db::Query& EmpresasPermitidas() { return *Q_Empresa; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindHandlers();
    void fillDefaults();
    void takeDetailChoices();
    void checkCategoryActive();
    void checkBlockedPropertyNotification();
    void checkFutureMarketAcceptance();
    /// Checks every address of a recipients text separated by ";".
    void ValidaListaEmails(const QString& Texto);
    void requireAutoText(const QString& keyField, const QString& condition);
    bool isEmpty(const QString& fieldName) const;
    void clearFields(const QStringList& fieldNames);
    [[noreturn]] void fail(const QString& text, platform::ui::MsgDlgType type);
    /// The message `id` ("IDS_0", ...) in the current language.
    QString message(const char* id) const;

    /// The detail window of this list while one request runs.
    QPointer<TF_ParametroDetalhe> detalhe_;
    platform::db::Query* const Q_Empresa;
};

/// The most recently created parameter list window.
extern TF_Parametro* F_Parametro;
