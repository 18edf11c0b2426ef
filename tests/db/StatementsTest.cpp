// Every statement the module runs, through the layer on both databases, against the seed.
#include <gtest/gtest.h>

#include "Connection.h"
#include "Database.h"
#include "DatabaseError.h"
#include "ParametroSql.h"
#include "Query.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

// One statement with its parameters and the rows expected of it. A case may name fewer columns
// than the statement returns; the others are not compared.
struct StatementCase {
    const char* name;
    QStringList sql;
    QStringList columns;     // read as text from every row
    // Cells are compared as text and a null reads as "", so a null and an empty text look the same
    // here. An empty list means that the statement must give no row.
    QList<QStringList> rows; // expected, in order
    QList<QPair<QString, QVariant>> params = {};
};

// Works on its own copy of the statement, so the caller's list stays as it was, and adds the lines
// a filter or an ordering puts after the marker comments.
QStringList wrapped(QStringList statement, const QStringList& tail)
{
    return statement << tail;
}

// The label holds the code padded to two digits behind a blank, as in '( 01)'. There is no company
// 4 in the list, so the fourth label belongs to code 5.
const QStringList seedCompanies = {"( 01) Frigorífico Velko Matriz Ltda", "( 02) Frigorífico Velko Filial São João Ltda",
                                   "( 03) Abatedouro Conceição do Araguaia S.A.",
                                   "( 05) Carnes Pantanal Comércio e Indústria Ltda"};

// The expected values depend on the seed, so a change there must be followed here. Some cases are
// meant to be read in pairs: inactive category 4 gives one row with 0, while unknown category 99
// gives no row at all. For set 2 the list of forms shows 50 per cent but the total says 70: the
// other 20 belong to the row whose form code is missing, which the list leaves out and the total
// counts.
std::vector<StatementCase> statementCases()
{
    // Numeric keys are given as doubles, such as 4.0, and must still match integer columns. The
    // filter cases repeat the text a search puts together, marker comments included, with a quote
    // inside a literal doubled. Searches on a number column compare its text: LIKE '2%' finds code
    // 2.
    return {
        {"list of sets: inner join on company, outer joins, DECODEs, NVL, permission",
         ParametroSql::mainTable(),
         {"Código", "Unidade Compra", "Natureza Operacao", "NICEPLANET_NOME_API", "DESCRICAO_AUTO_TEXTO_PROP",
          "UTILIZA_NOTIFICACAO_PROP_BLOQ", "NOME_AUTO_TEXTO_ACEITE_OC", "INFORMAR_GUIA_RECOLHIMENTO"},
         {{"1", "@", "Compra para Industrialização", "", "", "0", "", "0"},
          {"2", "KG", "Aquisição de Serviço de Transporte", "NicePlanet - Rastreabilidade Produção",
           "Propriedade Bloqueada - Compradores", "1", "", "0"},
          {"3", "@", "", "", "", "0", "Aceite de Negociação no Mercado Futuro", "1"}}},
        {"companies with their ' 05'-style label, ordered by it", ParametroSql::empresas(),
         {"CODIGO_EMPRESA", "RAZAO_SOCIAL"},
         {{"1", seedCompanies[0]}, {"2", seedCompanies[1]}, {"3", seedCompanies[2]}, {"5", seedCompanies[3]}}},
        {"active entry categories", ParametroSql::categoriasEntrada(), {"SEQUENCIAL_CATEGORIA_ENTRADA"}, {{"1"}, {"2"}, {"3"}}},
        {"category check of an inactive category", ParametroSql::categoriaAtiva(), {"ATIVA"}, {{"0"}},
         {{"sequencial_categoria_entrada", 4.0}}},
        {"category check of an unknown category", ParametroSql::categoriaAtiva(), {"ATIVA"}, {},
         {{"sequencial_categoria_entrada", 99.0}}},
        {"payment forms of a set: a missing form code is not listed", ParametroSql::pagamentos(),
         {"Código", "Descrição", "Quantidade Dias", "Porcentagem", "ESPECIE_TITULO"},
         {{"2", "7 Dias", "7", "50", "NP"}},
         {{"PARAMETRO_ORDEM_COMPRA_GADO", 2.0}}},
        {"percentage total counts the row of a missing form code", ParametroSql::porcentagemTotal(), {"TOTAL"}, {{"70"}},
         {{"PARAMETRO_ORDEM_COMPRA_GADO", 2.0}}},
        {"percentage total of a set without forms is null", ParametroSql::porcentagemTotal(), {"TOTAL"}, {{""}},
         {{"PARAMETRO_ORDEM_COMPRA_GADO", 3.0}}},
        {"species of titles", ParametroSql::especiesTitulo(), {"CODIGO_ESPECIE"},
         {{"DUP"}, {"NP"}, {"BOL"}, {"DEP"}, {"FUN"}}},
        {"permissions of the user", {"SELECT NVL(velko.pkg_velko.get_NO_INSERT,0) NO_INSERT, NVL(velko.pkg_velko.get_NO_UPDATE,0) NO_UPDATE, NVL(velko.pkg_velko.get_NO_DELETE,0) NO_DELETE from DUAL"},
         {"NO_INSERT", "NO_UPDATE", "NO_DELETE"}, {{"0", "0", "0"}}},
        {"a single value with its key bound and a condition on a second line",
         {"SELECT nome FROM velko.auto_texto WHERE id_auto_texto = :1", "AND (id_processo_notificacao = 8)"},
         {"NOME"}, {{"Propriedade Bloqueada - Compradores"}}, {{"1", QStringLiteral("3")}}},
        {"the company name by code", {"select RAZAO_SOCIAL NOME from VELKO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"},
         {"NOME"}, {{"Carnes Pantanal Comércio e Indústria Ltda"}}, {{"empresa", 5.0}}},
        {"filter after the WHERE marker with a quoted literal holding a quote",
         wrapped(ParametroSql::mainTable(), {"/* Clausula WHERE */", "WHERE ", "  \"Empresa\" LIKE '%Conceição%' OR  \"Empresa\" LIKE '%D''Ávila%'"}),
         {"Código"}, {{"3"}}},
        {"filter with an IN list and ordering after the ORDER BY marker",
         wrapped(ParametroSql::mainTable(), {"/* Clausula WHERE */", "WHERE ", "  \"Código\" IN (1,3)",
                                             "/* Clausula ORDER BY */", "ORDER BY \"Código\" DESC"}),
         {"Código"}, {{"3"}, {"1"}}},
        {"lookup search with Upper of a quoted column",
         {"SELECT * FROM (", ParametroSql::lookupAutoTextoPropriedade(), ")", "/* Clausula WHERE */",
          "WHERE Upper(\"Descrição\") LIKE '%DIRETORIA%' ", "/* Clausula ORDER BY */"},
         {"Código"}, {{"4"}}},
        {"lookup search with Lower and an ORDER BY of a quoted name",
         {"SELECT * FROM (", ParametroSql::lookupFormaPagamento(), ")", "/* Clausula WHERE */",
          "WHERE Lower(\"Descrição\") LIKE '%dias%' ", "/* Clausula ORDER BY */", "ORDER BY \"Código\""},
         {"Código"}, {{"2"}, {"3"}, {"4"}, {"5"}}},
        {"lookup search with Upper of a number column, converted to text as Oracle does",
         {"SELECT * FROM (", ParametroSql::lookupFormaPagamento(), ")", "/* Clausula WHERE */",
          "WHERE Upper(\"Código\") LIKE '%3%' ", "/* Clausula ORDER BY */"},
         {"Código"}, {{"3"}}},
        {"filter LIKE on a number column",
         wrapped(ParametroSql::mainTable(), {"/* Clausula WHERE */", "WHERE ", "  \"Código\" LIKE '2%'"}),
         {"Código"}, {{"2"}}},
        {"criteria template opens empty",
         {"SELECT '  ' CONECTOR, '                              ' CAMPO, '               ' OPERADOR,",
          "       '                                        ' VALOR1, '                                        ' VALOR2",
          "  FROM DUAL WHERE 1 = 0"},
         {"CONECTOR"}, {}},
    };
}

class StatementsTest : public BoundDatabaseTest {
protected:
    // Uses a new query for each case, so no parameter or row of an earlier one remains. The
    // statement is set first, then its parameters, then it is opened. Cells are collected in the
    // order of the case's columns, not of the select list.
    QList<QStringList> rowsOf(const StatementCase& c)
    {
        Query q(QStringLiteral("Data_Base"));
        q.setSql(c.sql);
        for (const auto& [name, value] : c.params)
            q.paramByName(name).setValue(value);
        q.open();
        QList<QStringList> rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList row;
            for (const QString& column : c.columns)
                row << q.fieldByName(column).asString();
            rows << row;
        }
        return rows;
    }

};

TEST_P(StatementsTest, GiveTheSeedsRows)
{
    for (const StatementCase& c : statementCases()) {
        // Caught case by case, so that one statement that fails is reported with its name and the
        // remaining ones still run.
        try {
            EXPECT_EQ(rowsOf(c), c.rows) << c.name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

TEST_P(StatementsTest, SequencesGiveSuccessiveValues)
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("SELECT VELKO_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO.NEXTVAL SEQUENCIAL FROM DUAL"));
    q.open();
    const double first = q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    // Closing and opening again runs the statement a second time, which must draw the next number:
    // after 1000 comes 1001.
    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat(), first + 1);
    EXPECT_GE(first, 1000) << "the sequence starts above the seed's keys";
}

// Oracle's sequences are not transactional: a number handed out in a transaction that rolls
// back is never handed out again, to this session or another, and the rolled-back rows are gone.
TEST_P(StatementsTest, ANumberHandedOutInARolledBackTransactionIsNotHandedOutAgain)
{
    const QString next = QStringLiteral("SELECT VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO.NEXTVAL N FROM DUAL");
    // Draws one number on the given connection and takes it as a 64-bit integer; a value of
    // another type would throw from std::get.
    const auto nextOn = [&](Connection& connection) {
        const auto rows = connection.query(next, {});
        std::vector<platform::db::Value> row;
        rows->fetch(row);
        return std::get<std::int64_t>(row[0]);
    };
    // The inserted row and the number are taken in the same transaction, so a single rollback
    // shows the difference: the row goes, the number stays used.
    host->startTransaction();
    host->execute(QStringLiteral("insert into velko.velko_session (name, n_value) values ('DESFEITA', 1)"), {});
    const std::int64_t rolledBack = nextOn(*host);
    host->rollback();

    // Another session is asked first, then the one that rolled back. Both must get a higher
    // number; gaps are allowed, so the checks do not ask for the very next one.
    auto other = db->connect();
    EXPECT_GT(nextOn(*other), rolledBack) << "another session was given the rolled-back number";
    EXPECT_GT(nextOn(*host), rolledBack) << "the session was given its rolled-back number again";
    EXPECT_EQ(countOf(*host, QStringLiteral("select count(*) from velko.velko_session where name = 'DESFEITA'")), 0);
}

// The layer's own catalog queries mean the same whatever standard_conforming_strings says:
// a schema "pgz" is no system schema, and a view "TESTEXCONJUNTO" declares no set.
TEST_P(StatementsTest, CatalogNamesDoNotDependOnStandardConformingStrings)
{
    if (GetParam() == Backend::SQLite)
        GTEST_SKIP() << "a PostgreSQL setting";
    // Creating a schema and a view in another owner's schema needs the superuser.
    auto administrator = db->connect(QStringLiteral("POSTGRES"));
    // Both names have a letter where an underscore would stand. In a LIKE pattern an underscore
    // that has lost its escape matches any character, so pgz would pass for a pg_ name and
    // TESTEXCONJUNTO for TESTE_CONJUNTO, a set called TESTE.
    administrator->executeScript(R"(CREATE SCHEMA pgz; CREATE VIEW "VELKO"."TESTEXCONJUNTO" AS SELECT 1 AS "ARGUMENTO")");
    DriverConnection& driver = administrator->driver();
    for (const char* setting : {"on", "off"}) {
        SCOPED_TRACE(setting);
        // Changes the setting on the same session the driver uses; the names are then asked for
        // again, so each pass sees its own setting.
        administrator->executeScript(std::string("SET standard_conforming_strings = ") + setting);
        const std::set<std::string> schemas = driver.schemaNames();
        const std::set<std::string> sets = driver.setFunctions();
        // The schema created as pgz is reported in upper case. The checks for names that must be
        // found matter as much as the others: an empty answer would satisfy those for absent
        // names.
        EXPECT_TRUE(schemas.count("PGZ"));
        EXPECT_FALSE(schemas.count("PG_CATALOG"));
        EXPECT_TRUE(sets.count("VELKO.PERMISSAO_EMPRESA"));
        EXPECT_FALSE(sets.count("VELKO.TESTE"));
    }
}

TEST_P(StatementsTest, ServerClockIsADateTimeNearTheLocalClock)
{
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select SYSDATE \"Data\" from DUAL"));
    q.open();
    const QDateTime server = q.fieldByName(QStringLiteral("Data")).asDateTime();
    // Needed before the comparison: secsTo() gives 0 for an invalid time, which would pass as a
    // perfect match.
    ASSERT_TRUE(server.isValid());
    // Two minutes either way leave room for a slow run, but not for a value whose time of day was
    // lost or shifted by a time zone.
    EXPECT_LT(std::abs(server.secsTo(QDateTime::currentDateTime())), 120);
}

TEST_P(StatementsTest, SessionAndCompanyPackages)
{
    host->execute(QStringLiteral("BEGIN VELKO.SET_NLS_PARAMETERS; END;"), {});
    // The company is kept by the session, not passed along: it is set through `host`, read back by
    // a query, and then used inside the WHERE of another statement, where 5 must find exactly one
    // company.
    host->execute(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:empresa); END;"),
                  [](const QString&) { return QVariant(5.0); });
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select VELKO.PKG_VELKO.Get_Empresa EMPRESA from dual"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("EMPRESA")).asInteger(), 5);
    q.close();
    q.setSql({QStringLiteral("SELECT LOGOTIPO FROM VELKO_FIS.EMPRESA"), QStringLiteral(" WHERE CODIGO_EMPRESA = VELKO.PKG_VELKO.GET_EMPRESA")});
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_P(StatementsTest, RoleIsCheckedByTheDatabaseAndTheRefusalHidesThePassword)
{
    // The right password is accepted first, so the refusal that follows is due to the password and
    // not to the role or the statement.
    EXPECT_NO_THROW(host->execute(QStringLiteral("SET ROLE VELKO_USER IDENTIFIED BY TESTROLEPASSWORD0123456789ABC"), {}));
    try {
        host->execute(QStringLiteral("SET ROLE VELKO_USER IDENTIFIED BY WRONGSECRET42"), {});
        FAIL() << "a wrong role password was accepted";
    } catch (const EDatabaseError& e) {
        // The error may say what it likes except the word that was tried, since messages end up on
        // screens and in logs.
        EXPECT_EQ(std::string(e.what()).find("WRONGSECRET42"), std::string::npos) << e.what();
    }
}

TEST_P(StatementsTest, ErrorTranslationOfARealUniqueKeyViolation)
{
    // Kept outside the try block because the database's own message is the input of the second
    // half. Company 1 is in the seed, so the insert must fail; an empty text means that it did
    // not.
    std::string raw;
    try {
        host->execute(QStringLiteral("insert into velko_fis.empresa (codigo_empresa, razao_social) values (1, 'X')"), {});
    } catch (const EDatabaseError& e) {
        raw = e.what();
    }
    ASSERT_FALSE(raw.empty());
    Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select velko.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    // Bound as a parameter, so that quotes inside the message cannot break the statement.
    q.paramByName(QStringLiteral("1")).setAsString(QString::fromStdString(raw));
    q.open();
    const QString message = q.fieldByName(QStringLiteral("mensagem")).asString();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_NE(message.toStdString(), raw) << "the raw message came back untranslated";
}

TEST_P(StatementsTest, InconsistencyBlocksFillReadAndEmptyTheTable)
{
    // Goes into the table of pending entries; the block below carries it over to the table the
    // query reads. The date is written with slashes against a mask with hyphens, which Oracle
    // accepts and the layer must accept on both databases.
    host->execute(QStringLiteral("insert into velko_fis.inconsistencia_contabil_pendente "
                                 "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                                 "values (1, TO_DATE('15/01/2026', 'DD-MM-YYYY'), 10, 'NF', '123', 'Conta sem centro de custo')"),
                  {});
    host->execute(QStringLiteral("BEGIN  VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"), {});
    Query q(QStringLiteral("Data_Base"));
    // i.* together with a computed column, a marker comment and a date range, as the program's
    // filter would leave them. The range covers January 2026, so the entry of the 15th is the one
    // row.
    q.setSql({QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao"),
              QStringLiteral("  from velko_fis.inconsistencia_contabilizacao i"),
              QStringLiteral("/* Clausula WHERE */"),
              QStringLiteral("WHERE i.data BETWEEN TO_DATE('01/01/2026', 'DD-MM-YYYY') AND TO_DATE('31/01/2026', 'DD-MM-YYYY')"),
              QStringLiteral(" order by i.data, i.especie")});
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Conta sem centro de custo"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DATA")).asDateTime().date(), QDate(2026, 1, 15));
    q.close();
    // Two statements in one block, the second a DELETE without FROM, as Oracle allows.
    host->execute(QStringLiteral("BEGIN  VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"), {});
    // Opening the same query again runs it afresh, so it must show the emptied table and not the
    // row read before.
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
}

VELKO_DATABASE_TEST_SUITE(StatementsTest);

} // namespace
