/*
 * Turns each row a query writes into rows of the history table, one per changed column. ofSets and
 * ofPaymentForms describe a table by its key, the field that names its set and its columns;
 * recordWritesOf hooks that description to a query, and record then compares the old and new text
 * of each column. The insert runs on the connection handed over by the hook, so history and write
 * stand or fall together.
 */
#include "HistoricoParametro.h"

#include <QVariant>

#include "Connection.h"
#include "ParametroSql.h"
#include "Query.h"
#include "WrittenRow.h"

using platform::db::UpdateSql;

namespace {

// The letters are stored in OPERACAO and reappear in the text keys OPERACAO_I, OPERACAO_A and
// OPERACAO_E. What is neither insert nor modify counts as a deletion.
QString operationCode(UpdateSql::Kind kind)
{
    switch (kind) {
    case UpdateSql::Kind::Insert: return QStringLiteral("I");
    case UpdateSql::Kind::Modify: return QStringLiteral("A");
    default: return QStringLiteral("E");
    }
}

// Only a null string becomes a null value; an empty but non-null one is passed on as text.
QVariant nullable(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }

QVariant keyValue(const QString& text) { return text.isNull() ? QVariant() : QVariant(text.toLongLong()); }

} // namespace

HistoricoParametro::HistoricoParametro(QString table, QString keyField, QString setField, std::vector<Column> columns)
    : table_(std::move(table)), keyField_(std::move(keyField)), setField_(std::move(setField)), columns_(std::move(columns))
{
}

HistoricoParametro HistoricoParametro::ofSets()
{
    std::vector<Column> columns;
    // The key names the set in every history row; it is no change of its own.
    for (const QString& column : ParametroSql::storedColumns().mid(1))
        columns.push_back({column.toUpper(), ParametroSql::fieldOf(column)});
    // Key field and set field are the same here, so CHAVE repeats the set's key.
    return {QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO"), QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"),
            QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"), std::move(columns)};
}

HistoricoParametro HistoricoParametro::ofPaymentForms()
{
    return {QStringLiteral("PARAMETRO_FORMA_PAGAMENTO"),
            QStringLiteral("ID_PARAMETRO_FORMA_PAGAMENTO"),
            QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"),
            {{QStringLiteral("CODIGO_FORMA_PAGAMENTO"), QStringLiteral("Código")},
             {QStringLiteral("PORCENTAGEM"), QStringLiteral("Porcentagem")},
             {QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")}}};
}

void HistoricoParametro::recordWritesOf(platform::db::Query& query) const
{
    // Captured by value: CopiaParametro calls this on a temporary HistoricoParametro, which is
    // gone before the first row is written.
    query.afterRowWritten = [history = *this](platform::db::Connection& connection, const platform::db::WrittenRow& row) {
        history.record(connection, row);
    };
}

void HistoricoParametro::record(platform::db::Connection& connection, const platform::db::WrittenRow& row) const
{
    // A deleted row names itself by what it held.
    const auto keyOf = [&row](const QString& field) {
        return row.kind() == UpdateSql::Kind::Delete ? row.oldText(field) : row.newText(field);
    };
    const QVariant set = keyValue(keyOf(setField_));
    const QVariant key = keyValue(keyOf(keyField_));
    const QString operation = operationCode(row.kind());
    const QString statement = ParametroSql::historicoInsert().join('\n');
    for (const Column& column : columns_) {
        const QString before = row.oldText(column.field);
        const QString after = row.newText(column.field);
        // Qt treats a null and an empty string as equal, so null turning into empty text is no
        // change.
        if (before == after)
            continue;
        const QVariantMap params{
            {QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"), set}, {QStringLiteral("TABELA"), table_},
            {QStringLiteral("CHAVE"), key},                          {QStringLiteral("OPERACAO"), operation},
            {QStringLiteral("CAMPO"), column.name},                  {QStringLiteral("VALOR_ANTERIOR"), nullable(before)},
            {QStringLiteral("VALOR_NOVO"), nullable(after)}};
        connection.execute(statement, [&params](const QString& name) { return params.value(name); });
    }
}
