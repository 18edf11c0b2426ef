/*
 * Runs the list statement of the parameter sets and writes it as text: a heading, one line per set
 * and the count.
 */
#include "ListPrinter.h"

#include "Database.h"
#include "ParametroSql.h"
#include "Query.h"

using namespace platform::db;

void printParameterSets(Connection& connection, QTextStream& out)
{
    // The query finds the connection through the name "Data_Base", so this object is set up first
    // and outlives the query.
    Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setHandle(&connection);
    Query list(QStringLiteral("Data_Base"));
    list.setSql(ParametroSql::mainTable());
    list.open();
    // The names serve as headings and as field names, so they must match what the statement
    // returns.
    const QStringList columns{QStringLiteral("Código"), QStringLiteral("Empresa"), QStringLiteral("Unidade Compra"),
                              QStringLiteral("Natureza Operacao"), QStringLiteral("VALIDAR_COTA_OC")};
    out << columns.join(QStringLiteral(" | ")) << '\n';
    for (list.first(); !list.eof(); list.next()) {
        QStringList cells;
        for (const QString& column : columns)
            cells << list.fieldByName(column).asString();
        out << cells.join(QStringLiteral(" | ")) << '\n';
    }
    out << list.recordCount() << " parameter sets\n";
}
