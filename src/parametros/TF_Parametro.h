#pragma once

#include <QPointer>

#include <optional>

#include "TCF_Parametro.h"

class TF_ParametroDetalhe;
namespace platform::lang {
class LangComponent;
}

namespace platform::db {
class Query;
}

class QAction;

namespace platform::ui {
class SpeedButton;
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
    /// "Copiar para empresas…": the current set, with its payment forms, to the companies the
    /// user picks; a company with a set is overwritten or skipped, as the user says.
    void B_CopiaClick(QObject* Sender);
    /// Shows what differs between the two sets selected in the list.
    void B_ComparaClick(QObject* Sender);
    void Ativa_Desativa_Botoes() override;

    platform::ui::SpeedButton* B_Copia;
    platform::ui::SpeedButton* B_Compara;
    QAction* Copia1;
    QAction* Compara1;
    /// The defaults of a new set.
    void MainTableAfterInsert();
    /// The detail window's choices taken, then the checks of a set before it is written.
    void MainTableBeforePost();
    /// The defaults of a new set in the current row of `set` (a query of the list's shape).
    void fillDefaults(platform::db::Query& set);
    /// The checks of the set in the current row of `set` before it is written; a failure shows
    /// its message and aborts silently.
    void checkSet(platform::db::Query& set);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCopyAndCompare();
    void bindHandlers();
    /// The list's rows selected, in list order.
    QList<int> selectedRows() const;
    /// The companies the user picks for a copy; empty when none or cancelled.
    QList<qlonglong> pickCompanies();
    /// Whether the companies that have a set are overwritten; nothing when the user cancels.
    std::optional<bool> askOverwrite(const QStringList& companiesWithSet);
    void takeDetailChoices();
    /// The company's right is checked again: it may have been withdrawn since the choice was read.
    void checkCompanyRight(platform::db::Query& set);
    void checkCategoryActive(platform::db::Query& set);
    void checkBlockedPropertyNotification(platform::db::Query& set);
    void checkFutureMarketAcceptance(platform::db::Query& set);
    /// Checks every address of a recipients text separated by ";".
    void ValidaListaEmails(const QString& Texto);
    void requireAutoText(const platform::db::Query& set, const QString& keyField, const QString& condition);
    static bool isEmpty(const platform::db::Query& set, const QString& fieldName);
    static void clearFields(platform::db::Query& set, const QStringList& fieldNames);
    [[noreturn]] void fail(const QString& text, platform::ui::MsgDlgType type);
    /// The message `id` ("IDS_0", ...) in the current language.
    QString message(const char* id) const;

    /// The detail window of this list while one request runs.
    QPointer<TF_ParametroDetalhe> detalhe_;
};

/// The most recently created parameter list window.
extern TF_Parametro* F_Parametro;
