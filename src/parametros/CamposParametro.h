#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform::db {
class Query;
}
namespace platform::lang {
class LangComponent;
}

/// How the stored columns of a set and of its payment forms show on the detail window: the
/// caption of the control that edits each one, and a stored value as that control shows it
/// (a ticked box as a word, a radio choice by its caption, a code by its name).
class CamposParametro {
public:
    static const QString tabelaConjunto; ///< "PARAMETRO_ORDEM_COMPRA_GADO"
    static const QString tabelaFormas;   ///< "PARAMETRO_FORMA_PAGAMENTO"

    /// Texts in the language of `language`, which must outlive this object.
    explicit CamposParametro(const platform::lang::LangComponent& language);

    /// The caption of `column` (as stored, any case) of `table`; the column's name when the screen has none.
    QString caption(const QString& table, const QString& column) const;
    /// The stored text `value` of `column` as the screen shows it; empty for null.
    QString shown(const QString& table, const QString& column, const QString& value) const;
    /// The text of `field` in `row` of `query`, as stored (not yet shown).
    static QString storedText(const platform::db::Query& query, int row, const QString& field);
    /// The description of a payment form's code.
    QString paymentFormName(const QString& code) const;

private:
    QString nameOf(const struct Lookup& lookup, const QString& code) const;

    const platform::lang::LangComponent& language_;
    /// Names already read, by lookup table and code.
    mutable QHash<QString, QString> names_;
};
