/*
 * Runs the SQL with which the error tests prepare and inspect their data. Each function builds a
 * local Query on the one alias, so that alias must already name a connected database, and the
 * statement acts on whichever one that is. Only the duplicate insert catches a database error;
 * from the other functions it reaches the calling test.
 */
#include "ErroTestSupport.h"

#include <QDateTime>

#include <stdexcept>

#include "Query.h"

using platform::db::EDatabaseError;
using platform::db::Query;

namespace {

const QString alias = QStringLiteral("Data_Base");

} // namespace

// Needs a payment form with code 1 to exist already. The caught error is returned by value, so it
// outlives the query; an accepted insert throws a different type and cannot pass for the expected
// error.
EDatabaseError duplicateKeyError()
{
    Query insert(alias);
    insert.setSqlText(QStringLiteral("insert into velko_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
                                     "values (1, 'Duplicada', 0)"));
    try {
        insert.execSql();
    } catch (const EDatabaseError& e) {
        return e;
    }
    throw std::logic_error("the duplicate payment form was accepted");
}

void addPending(double empresa, const QDate& data, double chave, const QString& especie, const QString& documento,
                const QString& descricao)
{
    Query insert(alias);
    insert.setSql({QStringLiteral("insert into velko_fis.inconsistencia_contabil_pendente"),
                   QStringLiteral("  (codigo_empresa, data, chave, especie, documento, descricao_erro)"),
                   QStringLiteral("values (:empresa, :data, :chave, :especie, :documento, :descricao)")});
    insert.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    insert.paramByName(QStringLiteral("data")).setAsDateTime(QDateTime(data, QTime(0, 0)));
    insert.paramByName(QStringLiteral("chave")).setAsFloat(chave);
    insert.paramByName(QStringLiteral("especie")).setAsString(especie);
    insert.paramByName(QStringLiteral("documento")).setAsString(documento);
    insert.paramByName(QStringLiteral("descricao")).setAsString(descricao);
    insert.execSql();
}

void clearPending()
{
    Query clear(alias);
    clear.setSqlText(QStringLiteral("delete from velko_fis.inconsistencia_contabil_pendente"));
    clear.execSql();
}

int countRows(const QString& table)
{
    // A table name cannot be a bound parameter, so it is joined to the text and must come from the
    // tests' own constants.
    Query count(alias);
    count.setSqlText(QStringLiteral("select count(*) n from ") + table);
    count.open();
    return int(count.fieldByName(QStringLiteral("n")).asInteger());
}

void setEmpresa(double empresa)
{
    Query set(alias);
    set.setSqlText(QStringLiteral("BEGIN velko.pkg_velko.set_empresa(:empresa); END;"));
    set.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    set.execSql();
}
