// Writing the current row of a query as JSON through a mapping table: the value conversions of
// each JSON type, the shape of the object for each table kind, and the failures that must not
// pass for a good row.
#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <string>

#include "Connection.h"
#include "Database.h"
#include "DatabaseError.h"
#include "JsonRow.h"
#include "MappingTables.h"
#include "Query.h"
#include "TDeDadosParaJSON.h"
#include "TestDatabase.h"
#include "UCamposEcoTrace.h"
#include "UDeDadosParaJSON.h"

using namespace data::json;
using platform::db::EDatabaseError;

namespace {

using Json = nlohmann::ordered_json;

// Selects literal values under the column names a mapping table expects, turns the row into JSON
// and checks keys, order and values. The base fixture supplies the bound database; this one builds
// the mapping tables around each test and holds a single query that every helper reuses.
// Conversions are tested one value at a time through a table of one line, while the real tables
// are tested with a whole row filled with a default text. The last tests cover rows that must be
// refused.
class JsonRowTest : public BoundDatabaseTest {
protected:
    void SetUp() override
    {
        BoundDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // The tables the ListaCampos functions return are used only between this call and the
        // release in TearDown.
        buildMappingTables();
    }
    // Also runs after a skipped SetUp, so releasing must work when nothing was built.
    void TearDown() override { releaseMappingTables(); }

    platform::db::Query& open(const QString& sql)
    {
        // The one query is reused, so an earlier result is closed before its text changes. The
        // reference returned shows whichever statement was opened last.
        query.close();
        query.setSqlText(sql);
        query.open();
        return query;
    }

    /// A row giving every named column of `table`: `values` by column, the text 'x' otherwise.
    platform::db::Query& openRowFor(const MappingTable& table, const std::map<QString, QString>& values = {},
                                    const QString& where = {})
    {
        QStringList columns;
        for (const auto& line : table) {
            const QString column = table.datasetColumn(line).trimmed();
            // A line with an empty or blank column has nothing to select; an alias made of spaces
            // would break the statement.
            if (column.isEmpty())
                continue;
            // Values are SQL expressions, not plain text: 341 is selected as a number, while a
            // text needs its own quotes, as in 'S'. The lookup is case-sensitive, so keys must be
            // spelled as in the table, such as hibrido.
            const auto value = values.find(column);
            columns << (value == values.end() ? QStringLiteral("'x'") : value->second) + ' ' + column;
        }
        // The optional condition is appended directly and must therefore begin with a space.
        return open("select " + columns.join(QStringLiteral(", ")) + " from dual" + where);
    }

    /// The JSON text of the value `expression` gives through a one-line table of `type`.
    std::string converted(const char* expression, TJSONTipoCampo type)
    {
        // The table is given only the address of this record, so the record has to live until the
        // conversion is done.
        TDeDadosParaJSON record(QStringLiteral("V"), QStringLiteral("v"), type);
        MappingTable table(QStringLiteral("teste"), MappingTable::Kind::ColumnMapping);
        table.append(QStringLiteral("V"), &record);
        return jsonFromRow(table, open(QStringLiteral("select %1 V from dual").arg(QString::fromUtf8(expression))))["v"]
            .dump();
    }

    // Refers by name to the database that the base fixture binds before any test opens it.
    platform::db::Query query{QStringLiteral("Data_Base")};
};

// One value, the type it is converted to and the outcome. The result is compared as JSON text, so
// the number 341 and the string "341" count as different.
struct Conversion {
    const char* name;
    const char* expression;
    TJSONTipoCampo type;
    const char* json; // the JSON text expected, or null when the value must be refused
};

// The money cases catch rounding done on the binary value: 2.675 is stored slightly below itself
// and would give 2.67, and -1.005 would give -1 instead of -1.01. For integers 17.0 passes because
// nothing is lost, while 2.5 is refused rather than cut to 2.
const Conversion conversions[] = {
    {"text stays text", "'Frigorífico'", tpString, R"("Frigorífico")"},
    {"a number as text keeps its digits", "341", tpString, R"("341")"},
    {"null is null whatever the type", "null", tpInteger, "null"},
    {"numeric is a JSON number", "251.5", tpNumeric, "251.5"},
    {"numeric text with the Brazilian comma", "'12,5'", tpNumeric, "12.5"},
    {"numeric refuses words", "'doze'", tpNumeric, nullptr},
    {"integer is a JSON integer", "17", tpInteger, "17"},
    {"integer text", "' 42 '", tpInteger, "42"},
    {"integer from a whole float", "17.0", tpInteger, "17"},
    {"integer refuses to cut a fraction", "2.5", tpInteger, nullptr},
    {"money rounds the decimal meant, not its binary form", "2.675", tpMoney, "2.68"},
    {"money rounds half away from zero", "-1.005", tpMoney, "-1.01"},
    {"money keeps whole cents", "1234.5", tpMoney, "1234.5"},
    {"boolean from 1", "1", tpBoolean, "true"},
    {"boolean from 0", "0", tpBoolean, "false"},
    {"boolean from S", "'S'", tpBoolean, "true"},
    {"boolean from N", "'N'", tpBoolean, "false"},
    {"boolean refuses other flags", "2", tpBoolean, nullptr},
    {"boolean refuses other letters", "'X'", tpBoolean, nullptr},
    {"date drops the time", "to_date('2024-05-03 14:30:00', 'yyyy-mm-dd hh24:mi:ss')", tpDate, R"("2024-05-03")"},
    {"date-time in ISO 8601", "to_date('2024-05-03 14:30:00', 'yyyy-mm-dd hh24:mi:ss')", tpDateTime,
     R"("2024-05-03T14:30:00")"},
    {"date from the short date format", "'03/05/2024'", tpDate, R"("2024-05-03")"},
    {"date refuses words", "'amanhã'", tpDate, nullptr},
};

TEST_P(JsonRowTest, ConvertsEachValueToItsJsonTypeOrRefusesIt)
{
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.name);
        // A null expectation means refusal by exception; returning a JSON null instead would fail
        // the case.
        if (c.json)
            EXPECT_EQ(converted(c.expression, c.type), c.json);
        else
            EXPECT_THROW(converted(c.expression, c.type), EDatabaseError);
    }
}

TEST_P(JsonRowTest, TituloWritesItsJsonKeysAndLeavesOutLinesWithoutColumn)
{
    const MappingTable& titulo = *ListaCamposTitulo();
    // VALOR and hibrido need values of their own, because the default 'x' is neither an amount nor
    // a flag. CODIGO_BANCO is given as a number to show that it comes out as the text "341".
    const Json row = jsonFromRow(titulo, openRowFor(titulo, {{"CODIGO_BANCO", "341"},
                                                             {"VALOR", "1234.565"},
                                                             {"hibrido", "'S'"}}));
    // 59 lines, 26 of them without dataset column.
    EXPECT_EQ(row.size(), 33u);
    // The JSON type used here keeps insertion order, so the first key is that of the first line
    // written.
    EXPECT_EQ(row.begin().key(), "TituloLocalPagamento"); // the line order is kept
    EXPECT_EQ(row["TituloLocalPagamento"], "x");
    EXPECT_EQ(row["CedenteContaCodigoBanco"], "341");
    EXPECT_EQ(row["SacadoEnderecoPais"], "x");
    // 1234.565 lies halfway between two cents and is rounded away from zero, to 1234.57.
    EXPECT_EQ(row["TituloValor"].dump(), "1234.57");
    EXPECT_EQ(row["hibrido"], true);
    for (const char* absent : {"TituloCodDesconto", "TituloValorJuros", "TituloTipoCobranca"})
        EXPECT_FALSE(row.contains(absent)) << absent;
    for (const char* column : {"LOCAL_PAGAMENTO", "VALOR", "CODIGO_BANCO"})
        EXPECT_FALSE(row.contains(column)) << "a dataset column written as JSON key: " << column;
}

TEST_P(JsonRowTest, EscalaAbateLeavesOutItsBlankLinesAndTypesTheRest)
{
    const MappingTable& escala = *ListaCamposEscalaAbate();
    // Dates and the quantity get values because 'x' would be refused; DATA_ABATE is given as ISO
    // text, which has to be accepted like a date.
    const Json row = jsonFromRow(escala, openRowFor(escala, {{"DATA_ABATE", "'2024-05-03'"},
                                                             {"DATA_NASCIMENTO_FORNECEDOR", "null"},
                                                             {"QUANTIDADE", "18"}}));
    // 36 lines, 5 of them a single blank.
    EXPECT_EQ(row.size(), 31u);
    EXPECT_EQ(row["dt_abate"], "2024-05-03");
    // A null value still writes its key, unlike a line without a column, which leaves the key out.
    EXPECT_TRUE(row["prod_dt_nascimento"].is_null());
    EXPECT_EQ(row["qtde"].dump(), "18");
    EXPECT_EQ(row["id_monitoramento"], "x");
    for (const char* absent : {"faz_num_lar_lau", "faz_num_sisbov", "dt_alteracao_escala"})
        EXPECT_FALSE(row.contains(absent)) << absent;
}

TEST_P(JsonRowTest, KeyOnlyTableReadsTheColumnNamedLikeEachJsonKey)
{
    const MappingTable& conta = *ListaCamposConta();
    // In this table the JSON key doubles as the column name, so the row is selected under the keys
    // themselves. Both forms of flag are covered: 1 for true and 'N' for false.
    const Json row = jsonFromRow(conta, openRowFor(conta, {{"ContaCodigoBanco", "'341'"},
                                                           {"ContaValidacaoAtiva", "1"},
                                                           {"ContaImpressaoAtualizada", "'N'"}}));
    EXPECT_EQ(row.size(), 10u);
    EXPECT_EQ(row.begin().key(), "ContaCodigoBanco");
    EXPECT_EQ(row["ContaCodigoBanco"], "341");
    EXPECT_EQ(row["ContaValidacaoAtiva"], true);
    EXPECT_EQ(row["ContaImpressaoAtualizada"], false);
}

TEST_P(JsonRowTest, RefusesARowItCannotWriteWhole)
{
    const MappingTable& pesagem = *ListaCamposPesagem();
    // A named column missing from the query would silently drop a key.
    EXPECT_THROW(jsonFromRow(pesagem, open("select 1 SEQUENCIA from dual")), EDatabaseError);
    // No current row: there is nothing to write, not an object of nulls.
    EXPECT_THROW(jsonFromRow(pesagem, openRowFor(pesagem, {}, QStringLiteral(" where 1 = 0"))), EDatabaseError);
    // The third refusal: the query has its text but is closed, which must not be taken for an
    // empty row.
    query.close();
    EXPECT_THROW(jsonFromRow(pesagem, query), EDatabaseError);
}

TEST_P(JsonRowTest, RefusalNamesTheColumnButNotItsValue)
{
    // Written out instead of EXPECT_THROW because the text of the message is examined, not just
    // its type.
    try {
        converted("'senha-secreta'", tpBoolean);
        FAIL() << "a text that is no flag was written as a boolean";
    } catch (const EDatabaseError& error) {
        const std::string message = error.what();
        // The column is named V by the helper; its quotes in the search keep another V in the
        // message from matching.
        EXPECT_NE(message.find("'V'"), std::string::npos) << message;
        EXPECT_EQ(message.find("senha-secreta"), std::string::npos) << message;
    }
}

VELKO_DATABASE_TEST_SUITE(JsonRowTest);

} // namespace
