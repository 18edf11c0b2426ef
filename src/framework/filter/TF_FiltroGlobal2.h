#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "FilterClause.h"
#include "UpdateSql.h"

class DBComboBox;

namespace platform::db {
class DataSource;
class Query;
} // namespace platform::db

namespace platform::ui {
class DBEdit;
}

/// The filter dialog of the list windows: the user writes criteria (connector, field,
/// operator, values) over the window's main table; accepted ones become its WHERE clause
/// once the database has accepted the statement.
class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);

    /// The statement of an empty criteria query: CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2.
    static QStringList criteriaTemplate();

    /// Lets the user filter `MTable` (neither owned nor freed); on OK with criteria the database
    /// accepts, rewrites and reopens it and sets `OK`. After telling the user of an invalid
    /// date it raises the silent abort, `MTable` untouched.
    void Filtro(platform::db::Query* MTable);

    // Handlers, public so that derived dialogs call them as base steps.
    void Q_CriterioAfterInsert(platform::db::Query& DataSet);
    void DBComboBox2Change();
    void DBEdit1Click();
    void DBEdit2Click();
    void B_OK1Click();
    void B_Cancela1Click();

    /// The criteria, one row each, kept in the update cache only.
    platform::db::Query* const Q_Criterio;
    /// The last use changed the main table.
    bool OK = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildQuery();
    QWidget* buildToolbar();
    QWidget* buildHeading();
    QWidget* buildGrid();
    void centreOnScreen();

    void fillFieldList(const platform::db::Query& MTable);
    /// The criteria as condition lines over `MTable`'s fields; none when they are unsound.
    std::optional<QStringList> conditionsOver(const platform::db::Query& MTable) const;
    QList<FilterClause::Criterion> criteria() const;
    bool statementAccepted(const QStringList& lines) const;
    void restoreParameters(platform::db::Query& query) const;
    QString currentOperator() const;

    platform::db::UpdateSql Upd_Criterio;
    platform::db::DataSource* DS_Criterio;
    DBComboBox* DBComboBox1 = nullptr;
    DBComboBox* DBComboBox2 = nullptr;
    DBComboBox* DBComboBox3 = nullptr;
    platform::ui::DBEdit* DBEdit1 = nullptr;
    platform::ui::DBEdit* DBEdit2 = nullptr;

    /// The main table's first field: the field of a new criterion.
    QString CampoDefault;
    /// The main table's parameter values by position, while its statement is rewritten.
    QList<QVariant> ParametersValues;
};
