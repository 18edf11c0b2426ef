/*
 * Executes the module's statements in an in-memory SQLite database and checks the rows and stored
 * values. SetUp() loads tables and rows with native SQL, then registers C functions that share one
 * Packages object. The tests pass Oracle text and named binds to run(), and read back what was
 * stored through scalar() with native SQL. GoogleTest builds a new fixture for each test, so
 * inserted rows and advanced sequences do not reach the next one.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "ModuleStatements.h"
#include "SqliteDatabase.h"

// The SQLite translations of the module's statements run on tables named "SCHEMA.TABLE" and
// return what Oracle would.

namespace {

// The quotes make schema, dot and table one SQLite name; without them SQLite would look for an
// attached database called VELKO_FIS. The rows cover the edges: set 100 has its four joined
// references filled, 101 has them null, 102 belongs to company 3, which the user may not see, and
// 103 to company 99, which does not exist. ORA_SEQUENCES is not created here and must exist before
// this script runs.
constexpr const char* referenceTables = R"sql(
CREATE TABLE "VELKO_FIS.EMPRESA" (CODIGO_EMPRESA INTEGER PRIMARY KEY, RAZAO_SOCIAL TEXT NOT NULL);
CREATE TABLE "VELKO_MAT.NATUREZA_OPERACAO" (CODIGO_NATUREZA_OPERACAO INTEGER PRIMARY KEY, NOME TEXT);
CREATE TABLE "VELKO_MAT.INTEGRACAO_API" (ID_INTEGRACAO_API INTEGER PRIMARY KEY, NOME TEXT);
CREATE TABLE "VELKO.AUTO_TEXTO" (ID_AUTO_TEXTO INTEGER PRIMARY KEY, NOME TEXT, ID_PROCESSO_NOTIFICACAO INTEGER);
CREATE TABLE "VELKO_MAT.FORMA_PAGAMENTO" (CODIGO_FORMA_PAGAMENTO INTEGER PRIMARY KEY, DESCRICAO TEXT, DIAS INTEGER);
CREATE TABLE "VELKO_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO INTEGER PRIMARY KEY, CODIGO_ESPECIE TEXT, DESCRICAO TEXT);
CREATE TABLE "VELKO_MAT.CATEGORIA_NOTA_ENTRADA" (SEQUENCIAL_CATEGORIA_ENTRADA INTEGER PRIMARY KEY, DESCRICAO TEXT, ATIVA INTEGER);
CREATE TABLE "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO" (ID_PARAMETRO_FORMA_PAGAMENTO INTEGER PRIMARY KEY,
  ID_PARAMETRO_ORDEM_COMPRA_GADO INTEGER, CODIGO_FORMA_PAGAMENTO INTEGER, PORCENTAGEM NUMERIC, SEQUENCIAL_ESPECIE_TITULO INTEGER);
CREATE TABLE "VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO" (CODIGO_EMPRESA INTEGER, DATA TEXT, CHAVE INTEGER, ESPECIE TEXT,
  DOCUMENTO TEXT, DESCRICAO_ERRO TEXT);
CREATE TABLE "VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO" (
  ID_PARAMETRO_ORDEM_COMPRA_GADO INTEGER PRIMARY KEY, CODIGO_EMPRESA INTEGER, SEQUENCIAL_ESPECIE_TITULO INTEGER,
  UNIDADE_COMPRA TEXT, VISUALIZA_COMPRA_TRANSFERENCIA NUMERIC, UTILIZA_LIBERACAO_PRECO NUMERIC, PROGRAMA_BONUS NUMERIC,
  VALIDA_CADAST_AMBIENTAL_RURAL NUMERIC, INFORMAR_COMPRADOR_OC NUMERIC, CONTROLE_DESCONTO NUMERIC,
  CONTA_BANCARIA_FAVORECIDO NUMERIC, UTILIZA_FECHAMENTO_PREVISAO NUMERIC, VISUALIZA_NEGOCIACAO_PESO_VIVO NUMERIC,
  SEGMENTAR_ACERTO_VIVO_DESTINO NUMERIC, NEGOCIACAO_PESO_VIVO_LOTE NUMERIC, ACERTO_POR_IDADE_ANIMAL NUMERIC,
  WORKFLOW_TABELA_PRECO NUMERIC, INFORMAR_GUIA_RECOLHIMENTO NUMERIC, CATEGORIA_ENTRADA_CT INTEGER,
  NATUREZA_OPERACAO_CT INTEGER, VALIDAR_COTA_OC NUMERIC, VALIDAR_COTA_METODO TEXT, COTA_ABATE_DATA_DIGITACAO NUMERIC,
  APROVACAO_PRECO_ACIMA_WF NUMERIC, INFORMAR_PRECO_TABELA_OC NUMERIC, PRECO_TABELA_ESPECIE_DIF_OC NUMERIC,
  UTILIZA_CONTRATO_MP NUMERIC, OBRIGAT_NUMERO_MONITORAMENTO NUMERIC, UTILIZA_INTEGRACAO_NICEPLANET NUMERIC,
  NICEPLANET_ID_API INTEGER, NICEPLANET_CODIGO_UNIDADE TEXT, ID_AUTO_TEXTO_PROPRIEDADE INTEGER,
  EMAIL_DEST_BLOQ_PROPRIEDADE TEXT, ACEITE_NEGOCIACAO_FUTURA NUMERIC, URL_CRIPTOGRAFIA_ACEITE_OC TEXT,
  URL_PROCESSO_WEB_ACEITE_OC TEXT, ID_AUTO_TEXTO_ACEITE_OC INTEGER, TERMO_DE_ACEITE TEXT, EXIBICAO_ASSESSOR_RECEBIMENTO TEXT);

INSERT INTO "VELKO_FIS.EMPRESA" VALUES (1, 'Frigorífico Alfa'), (5, 'Beta Carnes'), (3, 'Sem Permissão');
INSERT INTO "VELKO_MAT.NATUREZA_OPERACAO" VALUES (10, 'Compra de gado');
INSERT INTO "VELKO_MAT.INTEGRACAO_API" VALUES (7, 'NicePlanet');
INSERT INTO "VELKO.AUTO_TEXTO" VALUES (20, 'Bloqueio', 8), (21, 'Aceite', 2);
INSERT INTO "VELKO_MAT.FORMA_PAGAMENTO" VALUES (1, 'À vista', 0), (2, 'Prazo', 30);
INSERT INTO "VELKO_FIN.ESPECIE_TITULO" VALUES (1, 'DUP', 'Duplicata');
INSERT INTO "VELKO_MAT.CATEGORIA_NOTA_ENTRADA" VALUES (4, 'Gado', 1), (6, 'Antiga', 0);
INSERT INTO "VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO"
  (ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, UNIDADE_COMPRA, NATUREZA_OPERACAO_CT, NICEPLANET_ID_API,
   ID_AUTO_TEXTO_PROPRIEDADE, ID_AUTO_TEXTO_ACEITE_OC, INFORMAR_GUIA_RECOLHIMENTO)
VALUES (100, 1, 'A', 10, 7, 20, 21, NULL),
       (101, 5, 'KG', NULL, NULL, NULL, NULL, 1),
       (102, 3, 'A', NULL, NULL, NULL, NULL, 0),
       (103, 99, 'A', NULL, NULL, NULL, NULL, 0);
INSERT INTO "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO" VALUES (1, 100, 1, 60, 1), (2, 100, 2, 40, NULL), (3, 100, 999, 10, 1);
INSERT INTO "VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO" VALUES
  (1, '2026-01-10 00:00:00', 1, 'NF', '123', 'Conta de O''BRIEN sem plano'),
  (1, '2026-02-01 00:00:00', 2, 'NF', '124', 'Sem centro de custo');
INSERT INTO ORA_SEQUENCES (NAME, LAST_VALUE) VALUES ('VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO', 999);
)sql";

// Stand-ins for the database packages, registered as the reference database registers them.
struct Packages {
    // Starts at 1, so the test that sets company 5 cannot pass on the initial value.
    int currentCompany = 1;
    int zeroedInconsistencies = 0;
};

void permissaoEmpresa(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_result_int(context, sqlite3_value_int(argv[0]) == 3 ? 0 : 1); // company 3 is not the user's
}

void setEmpresa(sqlite3_context* context, int, sqlite3_value** argv)
{
    // A bound value arrives as text; sqlite3_value_int() turns '5' into 5.
    static_cast<Packages*>(sqlite3_user_data(context))->currentCompany = sqlite3_value_int(argv[0]);
    sqlite3_result_null(context);
}

void getEmpresa(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int(context, static_cast<Packages*>(sqlite3_user_data(context))->currentCompany);
}

void zeraInconsistencia(sqlite3_context* context, int, sqlite3_value**)
{
    ++static_cast<Packages*>(sqlite3_user_data(context))->zeroedInconsistencies;
    sqlite3_result_null(context);
}

class SqliteExecutionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.script(referenceTables);
        // The name is the full dotted path, as the translation writes it inside one pair of
        // quotes. The number is the argument count: SQLite does not find a function registered
        // with 1 when it is called with none.
        addFunction("VELKO.PERMISSAO_EMPRESA", 1, permissaoEmpresa);
        addFunction("VELKO.PKG_VELKO.SET_EMPRESA", 1, setEmpresa);
        addFunction("VELKO.PKG_VELKO.GET_EMPRESA", 0, getEmpresa);
        addFunction("VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, zeraInconsistencia);
    }

    void addFunction(const char* name, int argc, void (*function)(sqlite3_context*, int, sqlite3_value**))
    {
        // SQLite hands &packages back through sqlite3_user_data(). A failed ASSERT_EQ leaves only
        // this method, so SetUp() goes on to the next function.
        ASSERT_EQ(sqlite3_create_function(db.handle(), name, argc, SQLITE_UTF8, &packages, function, nullptr, nullptr), SQLITE_OK);
    }

    // Takes one column in row order; at() throws if the result has no such name, for example after
    // a lost alias.
    static std::vector<std::string> column(const std::vector<SqliteDatabase::Record>& rows, const std::string& name)
    {
        std::vector<std::string> values;
        for (const auto& row : rows)
            values.push_back(row.at(name));
        return values;
    }

    SqliteDatabase::Binds insertBinds(const std::string& id, const std::string& unit)
    {
        SqliteDatabase::Binds binds;
        // execute() needs an entry for each parameter, also for those that are NULL. The names
        // below must be spelled as in the statement; another spelling would add an unused entry
        // and leave the real one NULL.
        for (const std::string& name : platform::db::sql::parameterNames(module_sql::updMainTableInsert))
            binds[name] = std::nullopt;
        binds["ID_PARAMETRO_ORDEM_COMPRA_GADO"] = id;
        binds["Código"] = "5";
        binds["Unidade Compra"] = unit;
        binds["Visualiza Compra/Transferência"] = "1";
        return binds;
    }

    // Declared before db and therefore destroyed after it, so the address given to SQLite outlives
    // the connection's use of it.
    Packages packages;
    SqliteDatabase db;
};

TEST_F(SqliteExecutionTest, ListKeepsSetsWithoutOptionalReferencesAndDropsUnknownOrForbiddenCompanies)
{
    const auto rows = db.run(module_sql::mainTable);
    // Set 102 falls to the permission function and 103 to the inner join with the companies; 101
    // stays because its missing references are outer joins.
    EXPECT_EQ(column(rows, "ID_PARAMETRO_ORDEM_COMPRA_GADO"), (std::vector<std::string>{"100", "101"}));
    EXPECT_EQ(column(rows, "Empresa"), (std::vector<std::string>{"Frigorífico Alfa", "Beta Carnes"}));
    EXPECT_EQ(column(rows, "Natureza Operacao"), (std::vector<std::string>{"Compra de gado", "<null>"}));
    EXPECT_EQ(column(rows, "NICEPLANET_NOME_API"), (std::vector<std::string>{"NicePlanet", "<null>"}));
    EXPECT_EQ(column(rows, "DESCRICAO_AUTO_TEXTO_PROP"), (std::vector<std::string>{"Bloqueio", "<null>"}));
    EXPECT_EQ(column(rows, "NOME_AUTO_TEXTO_ACEITE_OC"), (std::vector<std::string>{"Aceite", "<null>"}));
}

TEST_F(SqliteExecutionTest, ListDerivesItsFieldsAsOracle)
{
    const auto rows = db.run(module_sql::mainTable);
    // Set 100 stores 'A', which the list shows as '@'; 'KG' has no DECODE pair and comes through
    // unchanged.
    EXPECT_EQ(column(rows, "Unidade Compra"), (std::vector<std::string>{"@", "KG"}));
    // Set 100 refers to text 20 and gives 1; set 101 has NULL there and gives 0.
    EXPECT_EQ(column(rows, "UTILIZA_NOTIFICACAO_PROP_BLOQ"), (std::vector<std::string>{"1", "0"})) << "DECODE matches NULL";
    EXPECT_EQ(column(rows, "INFORMAR_GUIA_RECOLHIMENTO"), (std::vector<std::string>{"0", "1"}));
}

TEST_F(SqliteExecutionTest, ListAcceptsTheFilterAndOrderLines)
{
    // The lines are appended after the closing parenthesis of the wrapped list, where the alias
    // "Empresa" is already a column name.
    const auto rows = db.run(module_sql::mainTable +
                             "\n/* Clausula WHERE */\nWHERE \n  \"Empresa\" LIKE '%Carnes%'\n/* Clausula ORDER BY */\nORDER BY \"Empresa\"");
    EXPECT_EQ(column(rows, "Código"), std::vector<std::string>{"5"});
}

TEST_F(SqliteExecutionTest, CompanyChoiceLabelsWithSignPositionAndOrdersByLabel)
{
    const auto rows = db.run(module_sql::qEmpresa);
    // Format '09' keeps a place for the sign, blank for a positive number, so company 1 becomes '
    // 01' and the label '( 01)'.
    EXPECT_EQ(column(rows, "RAZAO_SOCIAL"), (std::vector<std::string>{"( 01) Frigorífico Alfa", "( 05) Beta Carnes"}));
}

TEST_F(SqliteExecutionTest, PaymentFormsListOnlyKnownFormsAndKeepRowsWithoutSpecies)
{
    const auto rows = db.run(module_sql::qPagamento, {{"PARAMETRO_ORDEM_COMPRA_GADO", "100"}});
    // Set 100 has three rows; the one with form 999 has no match in the forms table and drops out.
    EXPECT_EQ(column(rows, "Descrição"), (std::vector<std::string>{"À vista", "Prazo"}));
    EXPECT_EQ(column(rows, "ESPECIE_TITULO"), (std::vector<std::string>{"DUP", "<null>"}));
}

TEST_F(SqliteExecutionTest, PercentageTotalCountsUnknownFormsAndIsNullWithoutRows)
{
    // 60 + 40 + 10: this statement does not join the forms, so the row with form 999 counts too.
    EXPECT_EQ(db.run(module_sql::qPorcentagem, {{"PARAMETRO_ORDEM_COMPRA_GADO", "100"}}).at(0).at("TOTAL"), "110");
    // Set 101 has no payment rows, and SUM over no rows is NULL, not 0.
    EXPECT_EQ(db.run(module_sql::qPorcentagem, {{"PARAMETRO_ORDEM_COMPRA_GADO", "101"}}).at(0).at("TOTAL"), "<null>");
}

TEST_F(SqliteExecutionTest, CategoryCheckReadsAtiva)
{
    EXPECT_EQ(db.run(module_sql::categoryCheck, {{"sequencial_categoria_entrada", "6"}}).at(0).at("ATIVA"), "0");
}

TEST_F(SqliteExecutionTest, SetIsInsertedModifiedAndDeletedWithTheUnitStoredAsA)
{
    // The screen value '@' is turned into 'A' by the statement itself, the reverse of what the
    // list does.
    db.run(module_sql::updMainTableInsert, insertBinds("200", "@"));
    EXPECT_EQ(db.scalar("SELECT UNIDADE_COMPRA FROM \"VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO\" WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = 200"), "A");
    db.run(module_sql::updMainTableModifyStart, {{"Código", "5"}, {"Unidade Compra", "KG"},
                                                 {"Visualiza Compra/Transferência", "0"},
                                                 {"OLD_ID_PARAMETRO_ORDEM_COMPRA_GADO", "200"}});
    EXPECT_EQ(db.scalar("SELECT UNIDADE_COMPRA FROM \"VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO\" WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = 200"), "KG");
    db.run(module_sql::updMainTableDelete, {{"OLD_ID_PARAMETRO_ORDEM_COMPRA_GADO", "200"}});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM \"VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO\" WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = 200"), "0");
}

TEST_F(SqliteExecutionTest, NextvalGivesTheNextKey)
{
    // The fixture leaves the sequence at 999, so the first call gives 1000 and the second 1001.
    EXPECT_EQ(db.run(module_sql::proximoSequencial).at(0).at("SEQUENCIAL"), "1000");
    EXPECT_EQ(db.run(module_sql::proximoSequencial).at(0).at("SEQUENCIAL"), "1001");
}

TEST_F(SqliteExecutionTest, BlockRunsEveryStatement)
{
    db.run(module_sql::zeraInconsistencia);
    // The counter shows that the procedure ran and the empty table that the DELETE after it did.
    EXPECT_EQ(packages.zeroedInconsistencies, 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM \"VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO\""), "0");
}

TEST_F(SqliteExecutionTest, CompanySetByBlockIsReadWithoutParentheses)
{
    db.run(module_sql::setEmpresa, {{"empresa", "5"}});
    EXPECT_EQ(db.run(module_sql::empresaAtual).at(0).at("EMPRESA"), "5");
}

TEST_F(SqliteExecutionTest, FilterOfDatesAndQuotedTextSelectsTheRow)
{
    // The stored dates are year-first text, whose text order is also time order: 10 January lies
    // between the limits, 1 February does not. The doubled quote in the pattern stands for one
    // quote, as in the stored O'BRIEN.
    const auto rows = db.run(
        "SELECT * FROM (\nselect i.*, substr(i.descricao_erro, 1, 250) descricao from velko_fis.inconsistencia_contabilizacao i\n)\n"
        "/* Clausula WHERE */\nWHERE \n  \"DATA\" BETWEEN TO_DATE('01/01/2026', 'DD-MM-YYYY') AND TO_DATE('31/01/2026', 'DD-MM-YYYY')\n"
        "AND  \"DESCRICAO\" LIKE '%O''BRIEN%'");
    EXPECT_EQ(column(rows, "DOCUMENTO"), std::vector<std::string>{"123"});
}

TEST_F(SqliteExecutionTest, NullsSortLastAscendingAndFirstDescending)
{
    const std::string order = "SELECT NATUREZA_OPERACAO_CT N FROM VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                              "WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO IN (100, 101) ORDER BY NATUREZA_OPERACAO_CT";
    // SQLite by itself puts nulls first in ascending order, so this passes only if the translation
    // states their place.
    EXPECT_EQ(column(db.run(order), "N"), (std::vector<std::string>{"10", "<null>"}));
    EXPECT_EQ(column(db.run(order + " DESC"), "N"), (std::vector<std::string>{"<null>", "10"}));
}

TEST_F(SqliteExecutionTest, ConcatenationSkipsNullsAndEmptyIsNull)
{
    const auto row = db.run("SELECT 'a' || NULL || 'b' X, NULL || '' Y FROM DUAL").at(0);
    // SQLite's own || would give NULL as soon as one operand is NULL.
    EXPECT_EQ(row.at("X"), "ab");
    EXPECT_EQ(row.at("Y"), "<null>");
}

TEST_F(SqliteExecutionTest, OuterJoinKeepsTheColumnsOfSelectStarInFromOrder)
{
    // Reads columns() because a Record would sort the names and merge the two DESCRICAO. The (+)
    // stands on F, so the join starts from E, yet F's columns must still come first.
    EXPECT_EQ(db.columns("SELECT * FROM VELKO_MAT.FORMA_PAGAMENTO F, VELKO_FIN.ESPECIE_TITULO E "
                         "WHERE F.CODIGO_FORMA_PAGAMENTO(+) = E.SEQUENCIAL_ESPECIE_TITULO"),
              (std::vector<std::string>{"CODIGO_FORMA_PAGAMENTO", "DESCRICAO", "DIAS", "SEQUENCIAL_ESPECIE_TITULO",
                                        "CODIGO_ESPECIE", "DESCRICAO"}));
}

TEST_F(SqliteExecutionTest, EmptyStringWrittenIsStoredAsNull)
{
    db.run("UPDATE VELKO_MAT.NATUREZA_OPERACAO SET NOME = '' WHERE CODIGO_NATUREZA_OPERACAO = 10");
    // The table has a single row, so no WHERE is needed; textOf() shows "<null>" for NULL, whereas
    // a stored empty text would come back as "".
    EXPECT_EQ(db.scalar("SELECT NOME FROM \"VELKO_MAT.NATUREZA_OPERACAO\""), "<null>");
}

} // namespace
