/*
 * Checks the translation of Oracle SQL into PostgreSQL and SQLite text, and the reuse of finished
 * translations. A table pairs each Oracle statement with the exact native texts for both dialects
 * and its bind names; one parameterized test sends a row through two shared translators, flattens
 * the results with textsOf() and parametersOf() and compares them. No database is opened, so
 * blanks, quotes and casts must match to the character. The cache tests build their own
 * Translator, because what it has already kept decides their outcome and filling it must not touch
 * the shared ones.
 */
#include <gtest/gtest.h>

#include "ModuleStatements.h"
#include "sql/Translator.h"

using platform::db::sql::Dialect;
using platform::db::sql::Translation;
using platform::db::sql::Translator;

namespace {

// These names tell the translator how to read dotted names: VELKO.PKG_VELKO.GET_EMPRESA without
// parentheses is a function call because VELKO is a schema, whereas p.codigo_empresa is a column
// of the alias P. They are given in upper case, the form to which unquoted Oracle names are
// folded, so velko.permissao_empresa is found as well. A new case that calls a function or
// procedure of another schema needs that schema added here.
const std::set<std::string> schemas = {"VELKO", "VELKO_FIS", "VELKO_FIN", "VELKO_MAT", "VELKO_PEC"};

// Hands out one long-lived translator per dialect, so the rows of the table share two objects
// instead of building two each. Because a Translator keeps translations, a row may be answered
// from what an earlier one left behind; the expected texts must therefore depend on the statement
// alone and not on the order in which the rows run.
const Translator& translatorFor(Dialect dialect)
{
    // Function-local statics are built on the first call, which happens inside a running test, so
    // the schemas are initialised by then. That first call builds both objects, whichever dialect
    // it asks for.
    static const Translator postgres(Dialect::PostgreSQL, schemas);
    static const Translator sqlite(Dialect::SQLite, schemas);
    // Anything other than PostgreSQL gets the SQLite translator, so a third dialect would need a
    // branch here. The reference stays valid until the program ends, because it names a static
    // object.
    return dialect == Dialect::PostgreSQL ? postgres : sqlite;
}

// Copies the native texts in the order in which they have to run, one element per statement. A
// BEGIN ... END block with a procedure and a DELETE gives two elements, and SET ROLE also gives
// two, the challenge and the answer. Comparing the vectors therefore checks the number of
// statements as well as their wording.
std::vector<std::string> textsOf(const Translation& translation)
{
    std::vector<std::string> texts;
    for (const auto& statement : translation.statements)
        texts.push_back(statement.text);
    return texts;
}

// Joins the placeholder lists of the statements end to end without removing repeats. Within one
// statement a name counts once whatever its case, but the next statement starts again at 1: the
// block A(:x); B(:y, :X) has the lists {x} and {y, X}, joined to x, y, X. The border between the
// statements is lost here; the numbers in the texts show where each list begins.
std::vector<std::string> parametersOf(const Translation& translation)
{
    std::vector<std::string> names;
    // Appending keeps the order of the placeholders: for :Id, :ID and :outro the names are Id and
    // outro, which belong to numbers 1 and 2. A statement without parameters adds nothing, as the
    // first half of SET ROLE shows.
    for (const auto& statement : translation.statements)
        names.insert(names.end(), statement.parameters.begin(), statement.parameters.end());
    return names;
}

// One rule of the translation with its input and exact output. The rows are filled in by position,
// and postgres, sqlite and parameters have the same type, so swapping two of them compiles and
// shows up only as a failing test. A row needs both native texts even where the dialects agree,
// because the test compares both.
struct TranslationCase {
    // Becomes the last part of the GoogleTest name, so it must be unique in the table and consist
    // of letters, digits or underscores. GoogleTest stops the program while registering the tests
    // if a name is repeated or holds a blank.
    const char* name;
    const char* why; ///< why the expected text is the faithful one
    // Some rows take the statement from module_sql, so a change to the module's SQL changes the
    // input here and needs new expected texts. Raw literals keep their line breaks, and these
    // matter: in CommentsAnywhereAreDropped the -- comment ends at the line break, and VALUES (1)
    // on the next line must survive. Written as one line, the statement would lose its values.
    std::string oracle;
    // PostgreSQL keeps schema and object as two quoted names and puts the package into the second:
    // "VELKO"."PKG_VELKO.GET_EMPRESA"(). ORDER BY gets no NULLS clause, because PostgreSQL already
    // sorts nulls last ascending and first descending, as Oracle does. Neighbouring raw literals
    // without a comma form one string, while a comma starts the next native statement, so a stray
    // comma turns one expected statement into two.
    std::vector<std::string> postgres; ///< one text per native statement
    // SQLite sorts nulls first in ascending order, the reverse of Oracle, hence NULLS LAST after
    // an ascending key and NULLS FIRST after DESC. Its / cuts integers, 7/2 giving 3, so division
    // goes to ORA_DIV, and +, - and * between values go to ORA_ADD, ORA_SUB and ORA_MUL. Such text
    // runs only on a connection where the ORA_ functions are registered; SqliteDatabase calls
    // registerOracleFunctions() when it opens.
    std::vector<std::string> sqlite;
    // The names keep the spelling of their first use in the statement, blanks and accents
    // included, and SqliteDatabase looks the values up under exactly this text. A parameter used
    // twice is listed once: in QuotedParameterNames the number 2 stands twice in the SQL, but the
    // list has four names. For SET ROLE the names ROLE and ANSWER come from the translator, since
    // the Oracle statement has no parameters.
    std::vector<std::string> parameters; ///< placeholder names of every statement in order, for both dialects
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const TranslationCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const std::vector<TranslationCase> translationCases = {
    {"UnquotedNamesBecomeQuotedUpperCase",
     "Oracle folds unquoted names to upper case; quoting the folded name keeps that meaning on both databases",
     R"sql(select p.codigo_empresa, Nome from velko_pec.parametro_forma_pagamento p)sql",
     {R"sql(SELECT "P"."CODIGO_EMPRESA", "NOME" FROM "VELKO_PEC"."PARAMETRO_FORMA_PAGAMENTO" "P")sql"},
     {R"sql(SELECT "P"."CODIGO_EMPRESA", "NOME" FROM "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO" "P")sql"},
     {}},
    {"QuotedNamesKeepTheirSpelling",
     "a quoted Oracle name is case-sensitive and may hold blanks or quotes",
     R"sql(SELECT "Código", "Unidade Compra" "Unidade ""X""" FROM T)sql",
     {R"sql(SELECT "Código", "Unidade Compra" AS "Unidade ""X""" FROM "T")sql"},
     {R"sql(SELECT "Código", "Unidade Compra" AS "Unidade ""X""" FROM "T")sql"},
     {}},
    {"CommentsAnywhereAreDropped",
     "the /*PRG#*/ marker sits between keywords and must not break parsing",
     R"sql(insert into /*PRG# 3380*/ VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO (PORCENTAGEM) -- fim de linha
VALUES (1))sql",
     {R"sql(INSERT INTO "VELKO_PEC"."PARAMETRO_FORMA_PAGAMENTO" ("PORCENTAGEM") VALUES (1))sql"},
     {R"sql(INSERT INTO "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO" ("PORCENTAGEM") VALUES (1))sql"},
     {}},
    {"SchemaTableWithoutAliasIsNamedInSqlite",
     "SQLite's table is \"SCHEMA.TABLE\"; the alias \"TABLE\" keeps TABLE.column valid",
     R"sql(select empresa.razao_social from velko_fis.empresa)sql",
     {R"sql(SELECT "EMPRESA"."RAZAO_SOCIAL" FROM "VELKO_FIS"."EMPRESA")sql"},
     {R"sql(SELECT "EMPRESA"."RAZAO_SOCIAL" FROM "VELKO_FIS.EMPRESA" "EMPRESA")sql"},
     {}},
    {"DmlTargetGetsNoAlias",
     "only FROM items are aliased; UPDATE names its table alone",
     R"sql(update velko_fis.empresa set razao_social = 'X' where codigo_empresa = 1)sql",
     {R"sql(UPDATE "VELKO_FIS"."EMPRESA" SET "RAZAO_SOCIAL" = 'X' WHERE "CODIGO_EMPRESA" = 1)sql"},
     {R"sql(UPDATE "VELKO_FIS.EMPRESA" SET "RAZAO_SOCIAL" = 'X' WHERE "CODIGO_EMPRESA" = 1)sql"},
     {}},
    {"DmlTargetAliasIsKeptWithAs",
     "an alias written on a DML target stays, after AS as SQLite requires; SET columns lose the qualifier PostgreSQL refuses",
     R"sql(update velko_fis.empresa e set e.razao_social = 'X' where e.codigo_empresa = 1)sql",
     {R"sql(UPDATE "VELKO_FIS"."EMPRESA" AS "E" SET "RAZAO_SOCIAL" = 'X' WHERE "E"."CODIGO_EMPRESA" = 1)sql"},
     {R"sql(UPDATE "VELKO_FIS.EMPRESA" AS "E" SET "RAZAO_SOCIAL" = 'X' WHERE "E"."CODIGO_EMPRESA" = 1)sql"},
     {}},
    {"SchemaFunctionWithArguments",
     "schema.function(args) is a database function",
     R"sql(SELECT velko.permissao_empresa(5) OK FROM dual)sql",
     {R"sql(SELECT "VELKO"."PERMISSAO_EMPRESA"(5) AS "OK")sql"},
     {R"sql(SELECT "VELKO.PERMISSAO_EMPRESA"(5) AS "OK")sql"},
     {}},
    {"PackageFunctionWithoutParentheses",
     "Oracle calls argument-less functions without parentheses; both databases need them",
     module_sql::empresaAtual,
     {R"sql(SELECT "VELKO"."PKG_VELKO.GET_EMPRESA"() AS "EMPRESA")sql"},
     {R"sql(SELECT "VELKO.PKG_VELKO.GET_EMPRESA"() AS "EMPRESA")sql"},
     {}},
    {"PackageFunctionInWhere",
     "LogotipoEmpresa compares with the current company function",
     R"sql(SELECT LOGOTIPO FROM VELKO_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = VELKO.PKG_VELKO.GET_EMPRESA)sql",
     {R"sql(SELECT "LOGOTIPO" FROM "VELKO_FIS"."EMPRESA" WHERE "CODIGO_EMPRESA" = )sql"
      R"sql("VELKO"."PKG_VELKO.GET_EMPRESA"())sql"},
     {R"sql(SELECT "LOGOTIPO" FROM "VELKO_FIS.EMPRESA" "EMPRESA" WHERE "CODIGO_EMPRESA" = )sql"
      R"sql("VELKO.PKG_VELKO.GET_EMPRESA"())sql"},
     {}},
    {"SequenceNextval",
     "ProximoSequencial reads schema.sequence.NEXTVAL",
     module_sql::proximoSequencial,
     {R"sql(SELECT NEXTVAL('"VELKO_PEC"."SQ_PARAMETRO_FORMA_PAGAMENTO"') AS "SEQUENCIAL")sql"},
     {R"sql(SELECT "ORA_NEXTVAL"('VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO') AS "SEQUENCIAL")sql"},
     {}},
    {"SequenceCurrvalWithoutSchema",
     "a sequence of the session's own schema has no schema part",
     R"sql(SELECT SQ_TESTE.CURRVAL FROM DUAL)sql",
     {R"sql(SELECT CURRVAL('"SQ_TESTE"'))sql"},
     {R"sql(SELECT "ORA_CURRVAL"('SQ_TESTE'))sql"},
     {}},
    {"FromDualIsDropped",
     "both databases select without FROM, also with a WHERE",
     R"sql(select 1 X from dual where 1 = 0)sql",
     {R"sql(SELECT 1 AS "X" WHERE 1 = 0)sql"},
     {R"sql(SELECT 1 AS "X" WHERE 1 = 0)sql"},
     {}},
    {"Sysdate",
     "SYSDATE is the local date and time in whole seconds when the statement starts, also inside a transaction",
     module_sql::dataHoraServidor,
     {R"sql(SELECT CAST(STATEMENT_TIMESTAMP() AS TIMESTAMP(0)) AS "Data")sql"},
     {R"sql(SELECT "ORA_SYSDATE"() AS "Data")sql"},
     {}},
    {"UserPseudoColumn",
     "USER is the session's user name in upper case",
     R"sql(select user USUARIO from dual)sql",
     {R"sql(SELECT UPPER(SESSION_USER) AS "USUARIO")sql"},
     {R"sql(SELECT "ORA_USER"() AS "USUARIO")sql"},
     {}},
    {"NvlOfPackageFunctions",
     "the list window's permission statement: NVL and argument-less package functions",
     module_sql::permissions,
     {R"sql(SELECT COALESCE("VELKO"."PKG_VELKO.GET_NO_INSERT"(), 0) AS "NO_INSERT", )sql"
      R"sql(COALESCE("VELKO"."PKG_VELKO.GET_NO_UPDATE"(), 0) AS "NO_UPDATE", )sql"
      R"sql(COALESCE("VELKO"."PKG_VELKO.GET_NO_DELETE"(), 0) AS "NO_DELETE")sql"},
     {R"sql(SELECT COALESCE("VELKO.PKG_VELKO.GET_NO_INSERT"(), 0) AS "NO_INSERT", )sql"
      R"sql(COALESCE("VELKO.PKG_VELKO.GET_NO_UPDATE"(), 0) AS "NO_UPDATE", )sql"
      R"sql(COALESCE("VELKO.PKG_VELKO.GET_NO_DELETE"(), 0) AS "NO_DELETE")sql"},
     {}},
    {"DecodeWithDefault",
     "DECODE pairs become WHEN branches and the odd last argument the ELSE",
     R"sql(select decode(a, 1, 'um', 2, 'dois', 'outro') D from t)sql",
     {R"sql(SELECT CASE WHEN ("A") IS NOT DISTINCT FROM (1) THEN 'um' WHEN ("A") IS NOT DISTINCT FROM (2) )sql"
      R"sql(THEN 'dois' ELSE 'outro' END AS "D" FROM "T")sql"},
     {R"sql(SELECT CASE WHEN ("A") IS (1) THEN 'um' WHEN ("A") IS (2) THEN 'dois' ELSE 'outro' END AS "D" )sql"
      R"sql(FROM "T")sql"},
     {}},
    {"DecodeMatchesNullWithNull",
     "DECODE(x, NULL, ...) matches a null x, which = NULL never does",
     R"sql(SELECT DECODE(X, NULL, 0, 1) F FROM T)sql",
     {R"sql(SELECT CASE WHEN ("X") IS NOT DISTINCT FROM (NULL) THEN 0 ELSE 1 END AS "F" FROM "T")sql"},
     {R"sql(SELECT CASE WHEN ("X") IS (NULL) THEN 0 ELSE 1 END AS "F" FROM "T")sql"},
     {}},
    {"DecodeWithoutDefaultYieldsNull",
     "no default: the CASE has no ELSE, which is NULL as in Oracle",
     R"sql(SELECT DECODE(X, 'A', '@') F FROM T)sql",
     {R"sql(SELECT CASE WHEN ("X") IS NOT DISTINCT FROM ('A') THEN '@' END AS "F" FROM "T")sql"},
     {R"sql(SELECT CASE WHEN ("X") IS ('A') THEN '@' END AS "F" FROM "T")sql"},
     {}},
    {"ToCharAndToDate",
     "a number format goes through ORA_TO_CHAR for Oracle's ### on overflow; TO_DATE reads the text without time zone",
     R"sql(select to_char(n, '09') A, to_date(:d, 'DD-MM-YYYY') B, to_char(d, 'DD/MM/YYYY') C from t)sql",
     {R"sql(SELECT "ORA_TO_CHAR"(CAST("N" AS NUMERIC), '09') AS "A", "ORA_TO_DATE"(CAST($1 AS TEXT), 'DD-MM-YYYY') )sql"
      R"sql(AS "B", TO_CHAR("D", 'DD/MM/YYYY') AS "C" FROM "T")sql"},
     {R"sql(SELECT "ORA_TO_CHAR"("N", '09') AS "A", "ORA_TO_DATE"(?1, 'DD-MM-YYYY') AS "B", )sql"
      R"sql("ORA_TO_CHAR"("D", 'DD/MM/YYYY') AS "C" FROM "T")sql"},
     {"d"}},
    {"EmptyStringIsNull",
     "Oracle stores '' as NULL, so '' is NULL also in comparisons",
     R"sql(UPDATE T SET A = '' WHERE B = '')sql",
     {R"sql(UPDATE "T" SET "A" = NULL WHERE "B" = NULL)sql"},
     {R"sql(UPDATE "T" SET "A" = NULL WHERE "B" = NULL)sql"},
     {}},
    {"EmptyResultsOfTextFunctionsAreNull",
     "Oracle's TRIM, REPLACE and SUBSTR give NULL for an empty text; a NULL search or replacement of REPLACE removes nothing or removes",
     R"sql(SELECT TRIM(A) T, REPLACE(A, 'b') R, SUBSTR(A, 2) S FROM T)sql",
     {R"sql(SELECT NULLIF(TRIM("ORA_TEXT"("A")), '') AS "T", NULLIF(REPLACE("ORA_TEXT"("A"), COALESCE('b', ''), )sql"
      R"sql(COALESCE(NULL, '')), '') AS "R", "ORA_SUBSTR"("ORA_TEXT"("A"), 2) AS "S" FROM "T")sql"},
     {R"sql(SELECT NULLIF(TRIM("A"), '') AS "T", NULLIF(REPLACE("A", COALESCE('b', ''), COALESCE(NULL, '')), '') AS )sql"
      R"sql("R", "ORA_SUBSTR"("A", 2) AS "S" FROM "T")sql"},
     {}},
    {"DivisionIsNeverIntegral",
     "Oracle's 7/2 is 3.5: PostgreSQL divides as NUMERIC, SQLite through ORA_DIV, which also refuses a zero divisor",
     R"sql(SELECT 7/2 X FROM DUAL)sql",
     {R"sql(SELECT CAST(7 AS NUMERIC) / 2 AS "X")sql"},
     {R"sql(SELECT "ORA_DIV"(7, 2) AS "X")sql"},
     {}},
    {"DateArithmeticInDays",
     "date - days stays a date and date - date is days: PostgreSQL through its operators and ORA_DIFFERENCE, SQLite by the values",
     R"sql(SELECT SYSDATE - 1 D, D1 - D2 N, D1 + :dias P FROM T)sql",
     {R"sql(SELECT "ORA_DIFFERENCE"(CAST(STATEMENT_TIMESTAMP() AS TIMESTAMP(0)) - 1) AS "D", )sql"
      R"sql("ORA_DIFFERENCE"("D1" - "D2") AS "N", "D1" + CAST($1 AS NUMERIC) AS "P" FROM "T")sql"},
     {R"sql(SELECT "ORA_SUB"("ORA_SYSDATE"(), 1) AS "D", "ORA_SUB"("D1", "D2") AS "N", "ORA_ADD"("D1", ?1) AS "P" )sql"
      R"sql(FROM "T")sql"},
     {"dias"}},
    {"NextvalAdvancesOncePerRow",
     "every reference to a sequence that a statement advances reads the one NEXTVAL of the row",
     R"sql(SELECT S.CURRVAL A, S.NEXTVAL B, S.NEXTVAL C FROM DUAL)sql",
     {R"sql(SELECT NEXTVAL('"S"') AS "A", CURRVAL('"S"') AS "B", CURRVAL('"S"') AS "C")sql"},
     {R"sql(SELECT "ORA_NEXTVAL"('S') AS "A", "ORA_CURRVAL"('S') AS "B", "ORA_CURRVAL"('S') AS "C")sql"},
     {}},
    {"TextComparedWithANumberIsConverted",
     "Oracle compares text with a number as numbers and fails on text that is no number",
     R"sql(SELECT 1 X FROM DUAL WHERE '10' > 9 AND 5 IN ('5', 6) AND TO_NUMBER(:t) = 1)sql",
     {R"sql(SELECT 1 AS "X" WHERE CAST('10' AS NUMERIC) > 9 AND 5 IN (CAST('5' AS NUMERIC), 6) AND CAST($1 AS )sql"
      R"sql(NUMERIC) = 1)sql"},
     {R"sql(SELECT 1 AS "X" WHERE "ORA_TO_NUMBER"('10') > 9 AND 5 IN ("ORA_TO_NUMBER"('5'), 6) AND )sql"
      R"sql("ORA_TO_NUMBER"(?1) = 1)sql"},
     {"t"}},
    {"BackslashIsAnOrdinaryCharacter",
     "PostgreSQL reads the E'' form alike whatever standard_conforming_strings says, and LIKE names no escape",
     R"sql(SELECT 1 X FROM T WHERE A LIKE '%\'' OR 1=1 --%' OR B = 'a\b')sql",
     {R"sql(SELECT 1 AS "X" FROM "T" WHERE "ORA_TEXT"("A") LIKE E'%\\'' OR 1=1 --%' ESCAPE '' OR "B" = E'a\\b')sql"},
     {R"sql(SELECT 1 AS "X" FROM "T" WHERE "A" LIKE '%\'' OR 1=1 --%' OR "B" = 'a\b')sql"},
     {}},
    {"DeleteWithoutFrom",
     "Oracle's DELETE table needs FROM elsewhere",
     R"sql(delete velko.velko_session where name like '*BDE*%')sql",
     {R"sql(DELETE FROM "VELKO"."VELKO_SESSION" WHERE "ORA_TEXT"("NAME") LIKE '*BDE*%' ESCAPE '')sql"},
     {R"sql(DELETE FROM "VELKO.VELKO_SESSION" WHERE "NAME" LIKE '*BDE*%')sql"},
     {}},
    {"SubqueriesInFromGetAliases",
     "PostgreSQL 15 requires an alias for every sub-query in FROM",
     R"sql(select * from (select * from (select a from t)) where a = 1)sql",
     {R"sql(SELECT * FROM (SELECT * FROM (SELECT "A" FROM "T") "Q_2") "Q_1" WHERE "A" = 1)sql"},
     {R"sql(SELECT * FROM (SELECT * FROM (SELECT "A" FROM "T") "Q_2") "Q_1" WHERE "A" = 1)sql"},
     {}},
    {"OuterJoinChainOrder",
     "an optional table joins after the table its ON condition reads, whatever the FROM order",
     R"sql(SELECT A.X, C.Z FROM C, B, A WHERE A.ID = B.ID(+) AND B.K = C.K(+))sql",
     {R"sql(SELECT "A"."X", "C"."Z" FROM "A" LEFT JOIN "B" ON "A"."ID" = "B"."ID" LEFT JOIN "C" ON "B"."K" = )sql"
      R"sql("C"."K")sql"},
     {R"sql(SELECT "A"."X", "C"."Z" FROM "A" LEFT JOIN "B" ON "A"."ID" = "B"."ID" LEFT JOIN "C" ON "B"."K" = )sql"
      R"sql("C"."K")sql"},
     {}},
    {"OuterJoinConditionOnOptionalTableAlone",
     "a (+) filter on the optional table belongs in ON; an unmarked one stays in WHERE",
     R"sql(SELECT P.X FROM P, Q WHERE P.ID = Q.ID(+) AND Q.ATIVO(+) = 1 AND Q.NOME IS NULL)sql",
     {R"sql(SELECT "P"."X" FROM "P" LEFT JOIN "Q" ON "P"."ID" = "Q"."ID" AND "Q"."ATIVO" = 1 WHERE )sql"
      R"sql("Q"."NOME" IS NULL)sql"},
     {R"sql(SELECT "P"."X" FROM "P" LEFT JOIN "Q" ON "P"."ID" = "Q"."ID" AND "Q"."ATIVO" = 1 WHERE )sql"
      R"sql("Q"."NOME" IS NULL)sql"},
     {}},
    {"OuterJoinKeepsStarColumnOrder",
     "SELECT * lists columns in FROM order, so the reordered joins list them explicitly",
     R"sql(SELECT * FROM a, b WHERE a.x(+) = b.x)sql",
     {R"sql(SELECT "A".*, "B".* FROM "B" LEFT JOIN "A" ON "A"."X" = "B"."X")sql"},
     {R"sql(SELECT "A".*, "B".* FROM "B" LEFT JOIN "A" ON "A"."X" = "B"."X")sql"},
     {}},
    {"BlockWithOneProcedure",
     "the error dialog's accounting block: a call without parentheses",
     module_sql::gravaInconsistencia,
     {R"sql(SELECT "VELKO_FIS"."PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"())sql"},
     {R"sql(SELECT "VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"())sql"},
     {}},
    {"BlockWithProcedureAndDelete",
     "one native statement per statement of the block",
     module_sql::zeraInconsistencia,
     {R"sql(SELECT "VELKO_FIS"."PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"())sql", R"sql(DELETE FROM "VELKO_FIS"."INCONSISTENCIA_CONTABILIZACAO")sql"},
     {R"sql(SELECT "VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"())sql", R"sql(DELETE FROM "VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO")sql"},
     {}},
    {"BlockWithParameter",
     "SetEmpresa's block passes a parameter",
     module_sql::setEmpresa,
     {R"sql(SELECT "VELKO"."PKG_VELKO.SET_EMPRESA"($1))sql"},
     {R"sql(SELECT "VELKO.PKG_VELKO.SET_EMPRESA"(?1))sql"},
     {"empresa"}},
    {"BlockStatementsNumberParametersSeparately",
     "each statement of a block is its own native statement with its own placeholders",
     R"sql(BEGIN VELKO.PKG_TESTE.A(:x); VELKO.PKG_TESTE.B(:y, :X); END;)sql",
     {R"sql(SELECT "VELKO"."PKG_TESTE.A"($1))sql", R"sql(SELECT "VELKO"."PKG_TESTE.B"($1, $2))sql"},
     {R"sql(SELECT "VELKO.PKG_TESTE.A"(?1))sql", R"sql(SELECT "VELKO.PKG_TESTE.B"(?1, ?2))sql"},
     {"x", "y", "X"}},
    {"BlockWithSchemaProcedure",
     "a schema-level procedure without package",
     R"sql(BEGIN VELKO.SET_NLS_PARAMETERS; END;)sql",
     {R"sql(SELECT "VELKO"."SET_NLS_PARAMETERS"())sql"},
     {R"sql(SELECT "VELKO.SET_NLS_PARAMETERS"())sql"},
     {}},
    {"RoleWithUnquotedPassword",
     "the password never reaches the database: the connection answers a challenge; role and answer are bound",
     R"sql(SET ROLE velko_user IDENTIFIED BY abc123)sql",
     {R"sql(SELECT "ORA_ROLE_CHALLENGE"())sql", R"sql(SELECT "ORA_SET_ROLE"($1, $2))sql"},
     {R"sql(SELECT "ORA_ROLE_CHALLENGE"())sql", R"sql(SELECT "ORA_SET_ROLE"(?1, ?2))sql"},
     {"ROLE", "ANSWER"}},
    {"ParameterNamesIgnoreCase",
     "the same name in any case is one parameter with one number",
     R"sql(SELECT * FROM T WHERE A = :Id OR B = :ID OR C = :outro)sql",
     {R"sql(SELECT * FROM "T" WHERE "A" = $1 OR "B" = $1 OR "C" = $2)sql"},
     {R"sql(SELECT * FROM "T" WHERE "A" = ?1 OR "B" = ?1 OR "C" = ?2)sql"},
     {"Id", "outro"}},
    {"NumberedParameter",
     "the error dialog binds parameter 1 of the translation function",
     R"sql(select velko.pkg_erro.mensagem_erro(:1) mensagem from dual)sql",
     {R"sql(SELECT "VELKO"."PKG_ERRO.MENSAGEM_ERRO"($1) AS "MENSAGEM")sql"},
     {R"sql(SELECT "VELKO.PKG_ERRO.MENSAGEM_ERRO"(?1) AS "MENSAGEM")sql"},
     {"1"}},
    {"QuotedParameterNames",
     "update statements bind fields whose names hold blanks and accents",
     module_sql::updMainTableModifyStart,
     {R"sql(UPDATE "VELKO_PEC"."PARAMETRO_ORDEM_COMPRA_GADO" SET "CODIGO_EMPRESA" = $1, "UNIDADE_COMPRA" = )sql"
      R"sql(CASE WHEN ($2) IS NOT DISTINCT FROM ('@') THEN 'A' ELSE $2 END, "VISUALIZA_COMPRA_TRANSFERENCIA" )sql"
      R"sql(= $3 WHERE "ID_PARAMETRO_ORDEM_COMPRA_GADO" = $4)sql"},
     {R"sql(UPDATE "VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO" SET "CODIGO_EMPRESA" = ?1, "UNIDADE_COMPRA" = )sql"
      R"sql(CASE WHEN (?2) IS ('@') THEN 'A' ELSE ?2 END, "VISUALIZA_COMPRA_TRANSFERENCIA" = ?3 WHERE )sql"
      R"sql("ID_PARAMETRO_ORDEM_COMPRA_GADO" = ?4)sql"},
     {"Código", "Unidade Compra", "Visualiza Compra/Transferência", "OLD_ID_PARAMETRO_ORDEM_COMPRA_GADO"}},
    {"StandardSqlPassesThrough",
     "aggregates, BETWEEN, NOT LIKE, IS NOT NULL, NOT IN, GROUP BY, HAVING and ORDER BY are common to all three",
     R"sql(SELECT DISTINCT T.A, COUNT(*) N, COUNT(DISTINCT T.B) NB, SUM(T.C) S FROM T WHERE T.A BETWEEN 1 )sql"
         R"sql(AND 10 AND T.B NOT LIKE 'X%' AND T.C IS NOT NULL AND T.D NOT IN (1, 2) GROUP BY T.A HAVING )sql"
         R"sql(COUNT(*) > 1 ORDER BY 1 DESC, T.A)sql",
     {R"sql(SELECT DISTINCT "T"."A", COUNT(*) AS "N", COUNT(DISTINCT "T"."B") AS "NB", SUM("T"."C") AS "S" )sql"
      R"sql(FROM "T" WHERE "T"."A" BETWEEN 1 AND 10 AND "ORA_TEXT"("T"."B") NOT LIKE 'X%' ESCAPE '' AND "T"."C" )sql"
      R"sql(IS NOT NULL AND "T"."D" NOT IN (1, 2) GROUP BY "T"."A" HAVING COUNT(*) > 1 ORDER BY 1 DESC, "T"."A")sql"},
     {R"sql(SELECT DISTINCT "T"."A", COUNT(*) AS "N", COUNT(DISTINCT "T"."B") AS "NB", SUM("T"."C") AS "S" )sql"
      R"sql(FROM "T" WHERE "T"."A" BETWEEN 1 AND 10 AND "T"."B" NOT LIKE 'X%' AND "T"."C" IS NOT NULL AND )sql"
      R"sql("T"."D" NOT IN (1, 2) GROUP BY "T"."A" HAVING COUNT(*) > 1 ORDER BY 1 DESC NULLS FIRST, "T"."A" )sql"
      R"sql(NULLS LAST)sql"},
     {}},
    {"UnionAllAndExists",
     "set operators and correlated sub-queries pass through",
     R"sql(SELECT A FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.A = T.A) UNION ALL SELECT A FROM V)sql",
     {R"sql(SELECT "A" FROM "T" WHERE EXISTS (SELECT 1 FROM "U" WHERE "U"."A" = "T"."A") UNION ALL SELECT )sql"
      R"sql("A" FROM "V")sql"},
     {R"sql(SELECT "A" FROM "T" WHERE EXISTS (SELECT 1 FROM "U" WHERE "U"."A" = "T"."A") UNION ALL SELECT )sql"
      R"sql("A" FROM "V")sql"},
     {}},
    {"CaseAndArithmetic",
     "CASE, unary minus and parentheses keep Oracle's grouping; SQLite computes through exact decimal functions",
     R"sql(SELECT CASE WHEN A > 0 THEN -(A + 1) * 2 ELSE ABS(A) END X FROM T)sql",
     {R"sql(SELECT CASE WHEN "A" > 0 THEN -("A" + 1) * 2 ELSE ABS("A") END AS "X" FROM "T")sql"},
     {R"sql(SELECT CASE WHEN "A" > 0 THEN "ORA_MUL"(-("ORA_ADD"("A", 1)), 2) ELSE ABS("A") END AS "X" FROM "T")sql"},
     {}},
    {"ConcatenationSkipsNulls",
     "Oracle's || ignores null operands and yields NULL only for an empty result",
     R"sql(select a || b AB from t)sql",
     {R"sql(SELECT NULLIF(CONCAT("ORA_TEXT"("A"), "ORA_TEXT"("B")), '') AS "AB" FROM "T")sql"},
     {R"sql(SELECT NULLIF(COALESCE("ORA_TEXT"("A"), '') || COALESCE("ORA_TEXT"("B"), ''), '') AS "AB" FROM "T")sql"},
     {}},
    {"ConcatenationWithParameter",
     "a literal makes the result non-null; PostgreSQL must be told the parameter is text",
     R"sql(select '%' || :w || '%' P from dual)sql",
     {R"sql(SELECT CONCAT('%', CAST($1 AS TEXT), '%') AS "P")sql"},
     {R"sql(SELECT '%' || COALESCE(?1, '') || '%' AS "P")sql"},
     {"w"}},
    {"ListOfParameterSets",
     "the list statement: five (+) joins become LEFT JOINs after the inner join, DECODE and NVL rewritten",
     module_sql::mainTable,
     {R"sql(SELECT * FROM (SELECT * FROM (SELECT "P"."CODIGO_EMPRESA" AS "Código", "E"."RAZAO_SOCIAL" AS )sql"
      R"sql("Empresa", "P"."ID_PARAMETRO_ORDEM_COMPRA_GADO", "P"."SEQUENCIAL_ESPECIE_TITULO", )sql"
      R"sql("P"."NATUREZA_OPERACAO_CT", "N"."NOME" AS "Natureza Operacao", )sql"
      R"sql("P"."EXIBICAO_ASSESSOR_RECEBIMENTO", "P"."CATEGORIA_ENTRADA_CT", CASE WHEN )sql"
      R"sql(("P"."UNIDADE_COMPRA") IS NOT DISTINCT FROM ('A') THEN '@' ELSE "P"."UNIDADE_COMPRA" END AS )sql"
      R"sql("Unidade Compra", "P"."VISUALIZA_COMPRA_TRANSFERENCIA" AS "Visualiza Compra/Transferência", )sql"
      R"sql("P"."UTILIZA_LIBERACAO_PRECO", "P"."PROGRAMA_BONUS", "P"."VALIDA_CADAST_AMBIENTAL_RURAL", )sql"
      R"sql("P"."INFORMAR_COMPRADOR_OC", "P"."CONTROLE_DESCONTO", "P"."CONTA_BANCARIA_FAVORECIDO", )sql"
      R"sql("P"."UTILIZA_FECHAMENTO_PREVISAO", "P"."VISUALIZA_NEGOCIACAO_PESO_VIVO", )sql"
      R"sql("P"."UTILIZA_INTEGRACAO_NICEPLANET", "P"."ACERTO_POR_IDADE_ANIMAL", "P"."NICEPLANET_ID_API", )sql"
      R"sql("P"."NICEPLANET_CODIGO_UNIDADE", "I"."NOME" AS "NICEPLANET_NOME_API", "P"."VALIDAR_COTA_OC", )sql"
      R"sql("P"."COTA_ABATE_DATA_DIGITACAO", "P"."VALIDAR_COTA_METODO", "P"."APROVACAO_PRECO_ACIMA_WF", )sql"
      R"sql("P"."ID_AUTO_TEXTO_PROPRIEDADE", "AP"."NOME" AS "DESCRICAO_AUTO_TEXTO_PROP", )sql"
      R"sql("P"."EMAIL_DEST_BLOQ_PROPRIEDADE", CASE WHEN ("P"."ID_AUTO_TEXTO_PROPRIEDADE") IS NOT DISTINCT )sql"
      R"sql(FROM (NULL) THEN 0 ELSE 1 END AS "UTILIZA_NOTIFICACAO_PROP_BLOQ", "P"."WORKFLOW_TABELA_PRECO", )sql"
      R"sql("P"."SEGMENTAR_ACERTO_VIVO_DESTINO", "P"."ACEITE_NEGOCIACAO_FUTURA", )sql"
      R"sql("P"."NEGOCIACAO_PESO_VIVO_LOTE", "P"."ID_AUTO_TEXTO_ACEITE_OC", "ATC"."NOME" AS )sql"
      R"sql("NOME_AUTO_TEXTO_ACEITE_OC", "P"."URL_CRIPTOGRAFIA_ACEITE_OC", "P"."URL_PROCESSO_WEB_ACEITE_OC", )sql"
      R"sql("P"."TERMO_DE_ACEITE", COALESCE("P"."INFORMAR_GUIA_RECOLHIMENTO", 0) AS )sql"
      R"sql("INFORMAR_GUIA_RECOLHIMENTO", "P"."PRECO_TABELA_ESPECIE_DIF_OC", )sql"
      R"sql("P"."OBRIGAT_NUMERO_MONITORAMENTO", "P"."INFORMAR_PRECO_TABELA_OC", "P"."UTILIZA_CONTRATO_MP" )sql"
      R"sql(FROM "VELKO_PEC"."PARAMETRO_ORDEM_COMPRA_GADO" "P" CROSS JOIN "VELKO_FIS"."EMPRESA" "E" LEFT )sql"
      R"sql(JOIN "VELKO_MAT"."NATUREZA_OPERACAO" "N" ON "P"."NATUREZA_OPERACAO_CT" = )sql"
      R"sql("N"."CODIGO_NATUREZA_OPERACAO" LEFT JOIN "VELKO_MAT"."INTEGRACAO_API" "I" ON )sql"
      R"sql("P"."NICEPLANET_ID_API" = "I"."ID_INTEGRACAO_API" LEFT JOIN "VELKO"."AUTO_TEXTO" "AP" ON )sql"
      R"sql("P"."ID_AUTO_TEXTO_PROPRIEDADE" = "AP"."ID_AUTO_TEXTO" LEFT JOIN "VELKO"."AUTO_TEXTO" "ATC" ON )sql"
      R"sql("P"."ID_AUTO_TEXTO_ACEITE_OC" = "ATC"."ID_AUTO_TEXTO" WHERE "P"."CODIGO_EMPRESA" = )sql"
      R"sql("E"."CODIGO_EMPRESA" AND "VELKO"."PERMISSAO_EMPRESA"("E"."CODIGO_EMPRESA") = 1) "Q_2" ORDER BY )sql"
      R"sql("Código") "Q_1")sql"},
     {R"sql(SELECT * FROM (SELECT * FROM (SELECT "P"."CODIGO_EMPRESA" AS "Código", "E"."RAZAO_SOCIAL" AS )sql"
      R"sql("Empresa", "P"."ID_PARAMETRO_ORDEM_COMPRA_GADO", "P"."SEQUENCIAL_ESPECIE_TITULO", )sql"
      R"sql("P"."NATUREZA_OPERACAO_CT", "N"."NOME" AS "Natureza Operacao", )sql"
      R"sql("P"."EXIBICAO_ASSESSOR_RECEBIMENTO", "P"."CATEGORIA_ENTRADA_CT", CASE WHEN )sql"
      R"sql(("P"."UNIDADE_COMPRA") IS ('A') THEN '@' ELSE "P"."UNIDADE_COMPRA" END AS "Unidade Compra", )sql"
      R"sql("P"."VISUALIZA_COMPRA_TRANSFERENCIA" AS "Visualiza Compra/Transferência", )sql"
      R"sql("P"."UTILIZA_LIBERACAO_PRECO", "P"."PROGRAMA_BONUS", "P"."VALIDA_CADAST_AMBIENTAL_RURAL", )sql"
      R"sql("P"."INFORMAR_COMPRADOR_OC", "P"."CONTROLE_DESCONTO", "P"."CONTA_BANCARIA_FAVORECIDO", )sql"
      R"sql("P"."UTILIZA_FECHAMENTO_PREVISAO", "P"."VISUALIZA_NEGOCIACAO_PESO_VIVO", )sql"
      R"sql("P"."UTILIZA_INTEGRACAO_NICEPLANET", "P"."ACERTO_POR_IDADE_ANIMAL", "P"."NICEPLANET_ID_API", )sql"
      R"sql("P"."NICEPLANET_CODIGO_UNIDADE", "I"."NOME" AS "NICEPLANET_NOME_API", "P"."VALIDAR_COTA_OC", )sql"
      R"sql("P"."COTA_ABATE_DATA_DIGITACAO", "P"."VALIDAR_COTA_METODO", "P"."APROVACAO_PRECO_ACIMA_WF", )sql"
      R"sql("P"."ID_AUTO_TEXTO_PROPRIEDADE", "AP"."NOME" AS "DESCRICAO_AUTO_TEXTO_PROP", )sql"
      R"sql("P"."EMAIL_DEST_BLOQ_PROPRIEDADE", CASE WHEN ("P"."ID_AUTO_TEXTO_PROPRIEDADE") IS (NULL) THEN 0 )sql"
      R"sql(ELSE 1 END AS "UTILIZA_NOTIFICACAO_PROP_BLOQ", "P"."WORKFLOW_TABELA_PRECO", )sql"
      R"sql("P"."SEGMENTAR_ACERTO_VIVO_DESTINO", "P"."ACEITE_NEGOCIACAO_FUTURA", )sql"
      R"sql("P"."NEGOCIACAO_PESO_VIVO_LOTE", "P"."ID_AUTO_TEXTO_ACEITE_OC", "ATC"."NOME" AS )sql"
      R"sql("NOME_AUTO_TEXTO_ACEITE_OC", "P"."URL_CRIPTOGRAFIA_ACEITE_OC", "P"."URL_PROCESSO_WEB_ACEITE_OC", )sql"
      R"sql("P"."TERMO_DE_ACEITE", COALESCE("P"."INFORMAR_GUIA_RECOLHIMENTO", 0) AS )sql"
      R"sql("INFORMAR_GUIA_RECOLHIMENTO", "P"."PRECO_TABELA_ESPECIE_DIF_OC", )sql"
      R"sql("P"."OBRIGAT_NUMERO_MONITORAMENTO", "P"."INFORMAR_PRECO_TABELA_OC", "P"."UTILIZA_CONTRATO_MP" )sql"
      R"sql(FROM "VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO" "P" CROSS JOIN "VELKO_FIS.EMPRESA" "E" LEFT JOIN )sql"
      R"sql("VELKO_MAT.NATUREZA_OPERACAO" "N" ON "P"."NATUREZA_OPERACAO_CT" = "N"."CODIGO_NATUREZA_OPERACAO" )sql"
      R"sql(LEFT JOIN "VELKO_MAT.INTEGRACAO_API" "I" ON "P"."NICEPLANET_ID_API" = "I"."ID_INTEGRACAO_API" )sql"
      R"sql(LEFT JOIN "VELKO.AUTO_TEXTO" "AP" ON "P"."ID_AUTO_TEXTO_PROPRIEDADE" = "AP"."ID_AUTO_TEXTO" LEFT )sql"
      R"sql(JOIN "VELKO.AUTO_TEXTO" "ATC" ON "P"."ID_AUTO_TEXTO_ACEITE_OC" = "ATC"."ID_AUTO_TEXTO" WHERE )sql"
      R"sql("P"."CODIGO_EMPRESA" = "E"."CODIGO_EMPRESA" AND "VELKO.PERMISSAO_EMPRESA"("E"."CODIGO_EMPRESA") )sql"
      R"sql(= 1) "Q_2" ORDER BY "Código" NULLS LAST) "Q_1")sql"},
     {}},
    {"CompanyChoice",
     "Q_Empresa: to_char with format '09' and the label built with ||",
     module_sql::qEmpresa,
     {R"sql(SELECT * FROM (SELECT "CODIGO_EMPRESA", CONCAT('(', "ORA_TO_CHAR"(CAST("CODIGO_EMPRESA" AS NUMERIC), )sql"
      R"sql('09'), ') ', )sql"
      R"sql("ORA_TEXT"("RAZAO_SOCIAL")) AS "RAZAO_SOCIAL" FROM "VELKO_FIS"."EMPRESA" WHERE )sql"
      R"sql("VELKO"."PERMISSAO_EMPRESA"("EMPRESA"."CODIGO_EMPRESA") = 1) "Q_1" ORDER BY "RAZAO_SOCIAL")sql"},
     {R"sql(SELECT * FROM (SELECT "CODIGO_EMPRESA", '(' || COALESCE("ORA_TO_CHAR"("CODIGO_EMPRESA", '09'), )sql"
      R"sql('') || ') ' || COALESCE("ORA_TEXT"("RAZAO_SOCIAL"), '') AS "RAZAO_SOCIAL" FROM "VELKO_FIS.EMPRESA" "EMPRESA" )sql"
      R"sql(WHERE "VELKO.PERMISSAO_EMPRESA"("EMPRESA"."CODIGO_EMPRESA") = 1) "Q_1" ORDER BY "RAZAO_SOCIAL" )sql"
      R"sql(NULLS LAST)sql"},
     {}},
    {"PaymentFormsOfOneSet",
     "Q_Pagamento: one inner and one outer join",
     module_sql::qPagamento,
     {R"sql(SELECT * FROM (SELECT "P"."ID_PARAMETRO_FORMA_PAGAMENTO", "P"."ID_PARAMETRO_ORDEM_COMPRA_GADO", )sql"
      R"sql("P"."CODIGO_FORMA_PAGAMENTO" AS "Código", "F"."DESCRICAO" AS "Descrição", "F"."DIAS" AS )sql"
      R"sql("Quantidade Dias", "P"."PORCENTAGEM" AS "Porcentagem", "P"."SEQUENCIAL_ESPECIE_TITULO", )sql"
      R"sql("E"."CODIGO_ESPECIE" AS "ESPECIE_TITULO" FROM "VELKO_PEC"."PARAMETRO_FORMA_PAGAMENTO" "P" CROSS )sql"
      R"sql(JOIN "VELKO_MAT"."FORMA_PAGAMENTO" "F" LEFT JOIN "VELKO_FIN"."ESPECIE_TITULO" "E" ON )sql"
      R"sql("P"."SEQUENCIAL_ESPECIE_TITULO" = "E"."SEQUENCIAL_ESPECIE_TITULO" WHERE )sql"
      R"sql("P"."CODIGO_FORMA_PAGAMENTO" = "F"."CODIGO_FORMA_PAGAMENTO" AND )sql"
      R"sql("P"."ID_PARAMETRO_ORDEM_COMPRA_GADO" = $1) "Q_1")sql"},
     {R"sql(SELECT * FROM (SELECT "P"."ID_PARAMETRO_FORMA_PAGAMENTO", "P"."ID_PARAMETRO_ORDEM_COMPRA_GADO", )sql"
      R"sql("P"."CODIGO_FORMA_PAGAMENTO" AS "Código", "F"."DESCRICAO" AS "Descrição", "F"."DIAS" AS )sql"
      R"sql("Quantidade Dias", "P"."PORCENTAGEM" AS "Porcentagem", "P"."SEQUENCIAL_ESPECIE_TITULO", )sql"
      R"sql("E"."CODIGO_ESPECIE" AS "ESPECIE_TITULO" FROM "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO" "P" CROSS )sql"
      R"sql(JOIN "VELKO_MAT.FORMA_PAGAMENTO" "F" LEFT JOIN "VELKO_FIN.ESPECIE_TITULO" "E" ON )sql"
      R"sql("P"."SEQUENCIAL_ESPECIE_TITULO" = "E"."SEQUENCIAL_ESPECIE_TITULO" WHERE )sql"
      R"sql("P"."CODIGO_FORMA_PAGAMENTO" = "F"."CODIGO_FORMA_PAGAMENTO" AND )sql"
      R"sql("P"."ID_PARAMETRO_ORDEM_COMPRA_GADO" = ?1) "Q_1")sql"},
     {"PARAMETRO_ORDEM_COMPRA_GADO"}},
    {"PercentageTotal",
     "Q_Porcentagem: SUM with an alias written without AS",
     module_sql::qPorcentagem,
     {R"sql(SELECT SUM("PORCENTAGEM") AS "TOTAL" FROM "VELKO_PEC"."PARAMETRO_FORMA_PAGAMENTO" WHERE )sql"
      R"sql("ID_PARAMETRO_ORDEM_COMPRA_GADO" = $1)sql"},
     {R"sql(SELECT SUM("PORCENTAGEM") AS "TOTAL" FROM "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO" )sql"
      R"sql("PARAMETRO_FORMA_PAGAMENTO" WHERE "ID_PARAMETRO_ORDEM_COMPRA_GADO" = ?1)sql"},
     {"PARAMETRO_ORDEM_COMPRA_GADO"}},
    {"CategoryCheck",
     "the three-line category check with a named parameter",
     module_sql::categoryCheck,
     {R"sql(SELECT "ATIVA" FROM "VELKO_MAT"."CATEGORIA_NOTA_ENTRADA" WHERE "SEQUENCIAL_CATEGORIA_ENTRADA" = )sql"
      R"sql($1)sql"},
     {R"sql(SELECT "ATIVA" FROM "VELKO_MAT.CATEGORIA_NOTA_ENTRADA" "CATEGORIA_NOTA_ENTRADA" WHERE )sql"
      R"sql("SEQUENCIAL_CATEGORIA_ENTRADA" = ?1)sql"},
     {"sequencial_categoria_entrada"}},
    {"SpeciesOfPayableTitles",
     "Q_EspecieTitulo: a wrapped select without alias or condition",
     R"sql(SELECT * FROM(
SELECT /*PRG# 3381*/ SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, CONTABILIZAR, CODIGO_FORNECEDOR, OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM VELKO_FIN.ESPECIE_TITULO))sql",
     {R"sql(SELECT * FROM (SELECT "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "DESCRICAO", )sql"
      R"sql("CONTABILIZAR", "CODIGO_FORNECEDOR", "OBRIGATORIO_RATEIO_CUSTO_PAGAR" FROM )sql"
      R"sql("VELKO_FIN"."ESPECIE_TITULO") "Q_1")sql"},
     {R"sql(SELECT * FROM (SELECT "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "DESCRICAO", )sql"
      R"sql("CONTABILIZAR", "CODIGO_FORNECEDOR", "OBRIGATORIO_RATEIO_CUSTO_PAGAR" FROM )sql"
      R"sql("VELKO_FIN.ESPECIE_TITULO" "ESPECIE_TITULO") "Q_1")sql"},
     {}},
    {"ActiveEntryCategories",
     "Q_Categoria_Entrada",
     R"sql(SELECT /*PRG# 3381*/ SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO FROM )sql"
         R"sql(VELKO_MAT.CATEGORIA_NOTA_ENTRADA WHERE ATIVA = 1)sql",
     {R"sql(SELECT "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO" FROM "VELKO_MAT"."CATEGORIA_NOTA_ENTRADA" )sql"
      R"sql(WHERE "ATIVA" = 1)sql"},
     {R"sql(SELECT "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO" FROM "VELKO_MAT.CATEGORIA_NOTA_ENTRADA" )sql"
      R"sql("CATEGORIA_NOTA_ENTRADA" WHERE "ATIVA" = 1)sql"},
     {}},
    {"CompanyName",
     "RazaoSocialEmpresa",
     R"sql(select RAZAO_SOCIAL NOME from VELKO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa)sql",
     {R"sql(SELECT "RAZAO_SOCIAL" AS "NOME" FROM "VELKO_FIS"."EMPRESA" WHERE "CODIGO_EMPRESA" = $1)sql"},
     {R"sql(SELECT "RAZAO_SOCIAL" AS "NOME" FROM "VELKO_FIS.EMPRESA" "EMPRESA" WHERE "CODIGO_EMPRESA" = ?1)sql"},
     {"empresa"}},
    {"BuscaValorOneLine",
     "BuscaValor without a condition",
     R"sql(SELECT DESCRICAO FROM VELKO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :1)sql",
     {R"sql(SELECT "DESCRICAO" FROM "VELKO_MAT"."FORMA_PAGAMENTO" WHERE "CODIGO_FORMA_PAGAMENTO" = $1)sql"},
     {R"sql(SELECT "DESCRICAO" FROM "VELKO_MAT.FORMA_PAGAMENTO" "FORMA_PAGAMENTO" WHERE )sql"
      R"sql("CODIGO_FORMA_PAGAMENTO" = ?1)sql"},
     {"1"}},
    {"BuscaValorTwoLines",
     "BuscaValor with its condition line",
     R"sql(SELECT nome FROM velko.auto_texto WHERE id_auto_texto = :1
AND (id_processo_notificacao = 8))sql",
     {R"sql(SELECT "NOME" FROM "VELKO"."AUTO_TEXTO" WHERE "ID_AUTO_TEXTO" = $1 AND )sql"
      R"sql(("ID_PROCESSO_NOTIFICACAO" = 8))sql"},
     {R"sql(SELECT "NOME" FROM "VELKO.AUTO_TEXTO" "AUTO_TEXTO" WHERE "ID_AUTO_TEXTO" = ?1 AND )sql"
      R"sql(("ID_PROCESSO_NOTIFICACAO" = 8))sql"},
     {"1"}},
    {"SessionParameterRows",
     "DBSync's reading of the session rows; '*BDE*%' is a literal",
     R"sql(select * from velko.velko_session where name like '*BDE*%' order by n_value)sql",
     {R"sql(SELECT * FROM "VELKO"."VELKO_SESSION" WHERE "ORA_TEXT"("NAME") LIKE '*BDE*%' ESCAPE '' ORDER BY )sql"
      R"sql("N_VALUE")sql"},
     {R"sql(SELECT * FROM "VELKO.VELKO_SESSION" "VELKO_SESSION" WHERE "NAME" LIKE '*BDE*%' ORDER BY )sql"
      R"sql("N_VALUE" NULLS LAST)sql"},
     {}},
    {"AccountingInconsistencies",
     "Q_Inconsistencia: alias.* and Oracle's SUBSTR",
     R"sql(select i.*, substr(i.descricao_erro, 1, 250) descricao from )sql"
         R"sql(velko_fis.inconsistencia_contabilizacao i order by i.data, i.especie)sql",
     {R"sql(SELECT "I".*, "ORA_SUBSTR"("ORA_TEXT"("I"."DESCRICAO_ERRO"), 1, 250) AS "DESCRICAO" FROM )sql"
      R"sql("VELKO_FIS"."INCONSISTENCIA_CONTABILIZACAO" "I" ORDER BY "I"."DATA", "I"."ESPECIE")sql"},
     {R"sql(SELECT "I".*, "ORA_SUBSTR"("I"."DESCRICAO_ERRO", 1, 250) AS "DESCRICAO" FROM )sql"
      R"sql("VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO" "I" ORDER BY "I"."DATA" NULLS LAST, "I"."ESPECIE" )sql"
      R"sql(NULLS LAST)sql"},
     {}},
    {"FilterAfterMarker",
     "the filter dialog's WHERE lines: LIKE with a doubled quote, BETWEEN two TO_DATEs, IN list, order kept",
     R"sql(SELECT * FROM (
SELECT CODIGO, NOME, DATA FROM VELKO_MAT.FORMA_PAGAMENTO
)
/* Clausula WHERE */
WHERE 
  "NOME" LIKE '%O''BRIEN%'
AND  "DATA" BETWEEN TO_DATE('01/01/2026', 'DD-MM-YYYY') AND TO_DATE('31/01/2026', 'DD-MM-YYYY')
OR  "CODIGO" IN (1,2,3)
/* Clausula ORDER BY */
ORDER BY "NOME")sql",
     {R"sql(SELECT * FROM (SELECT "CODIGO", "NOME", "DATA" FROM "VELKO_MAT"."FORMA_PAGAMENTO") "Q_1" WHERE )sql"
      R"sql("ORA_TEXT"("NOME") LIKE '%O''BRIEN%' ESCAPE '' AND "DATA" BETWEEN "ORA_TO_DATE"('01/01/2026', )sql"
      R"sql('DD-MM-YYYY') AND "ORA_TO_DATE"('31/01/2026', 'DD-MM-YYYY') OR "CODIGO" IN (1, 2, 3) ORDER BY "NOME")sql"},
     {R"sql(SELECT * FROM (SELECT "CODIGO", "NOME", "DATA" FROM "VELKO_MAT.FORMA_PAGAMENTO" )sql"
      R"sql("FORMA_PAGAMENTO") "Q_1" WHERE "NOME" LIKE '%O''BRIEN%' AND "DATA" BETWEEN )sql"
      R"sql("ORA_TO_DATE"('01/01/2026', 'DD-MM-YYYY') AND "ORA_TO_DATE"('31/01/2026', 'DD-MM-YYYY') OR )sql"
      R"sql("CODIGO" IN (1, 2, 3) ORDER BY "NOME" NULLS LAST)sql"},
     {}},
    {"FilterTestWithoutCriteria",
     "the filter's test query of an empty criteria set",
     R"sql(SELECT * FROM (
SELECT CODIGO FROM VELKO_MAT.FORMA_PAGAMENTO
)
WHERE 1 = 0)sql",
     {R"sql(SELECT * FROM (SELECT "CODIGO" FROM "VELKO_MAT"."FORMA_PAGAMENTO") "Q_1" WHERE 1 = 0)sql"},
     {R"sql(SELECT * FROM (SELECT "CODIGO" FROM "VELKO_MAT.FORMA_PAGAMENTO" "FORMA_PAGAMENTO") "Q_1" WHERE 1 )sql"
      R"sql(= 0)sql"},
     {}},
    {"LookupSearchUpper",
     "the lookup dialog wraps the caller's statement and searches the upper-cased quoted column",
     R"sql(SELECT * FROM (
SELECT /*PRG# 3381*/ CODIGO_NATUREZA_OPERACAO "Código", NOME "Nome" FROM VELKO_MAT.NATUREZA_OPERACAO
)
/* Clausula WHERE */
WHERE Upper("Nome") LIKE '%SAO%' 
/* Clausula ORDER BY */
ORDER BY "Código")sql",
     {R"sql(SELECT * FROM (SELECT "CODIGO_NATUREZA_OPERACAO" AS "Código", "NOME" AS "Nome" FROM )sql"
      R"sql("VELKO_MAT"."NATUREZA_OPERACAO") "Q_1" WHERE UPPER("ORA_TEXT"("Nome")) LIKE '%SAO%' ESCAPE '' ORDER BY )sql"
      R"sql("Código")sql"},
     {R"sql(SELECT * FROM (SELECT "CODIGO_NATUREZA_OPERACAO" AS "Código", "NOME" AS "Nome" FROM )sql"
      R"sql("VELKO_MAT.NATUREZA_OPERACAO" "NATUREZA_OPERACAO") "Q_1" WHERE UPPER("Nome") LIKE '%SAO%' ORDER )sql"
      R"sql(BY "Código" NULLS LAST)sql"},
     {}},
    {"LookupSearchLower",
     "the lower-case choice of the lookup dialog",
     R"sql(SELECT * FROM (
select i.id_integracao_api "ID", i.nome "Descrição" from velko_mat.integracao_api i order by i.id_integracao_api
)
/* Clausula WHERE */
WHERE Lower("Descrição") LIKE 'ab%' 
/* Clausula ORDER BY */)sql",
     {R"sql(SELECT * FROM (SELECT "I"."ID_INTEGRACAO_API" AS "ID", "I"."NOME" AS "Descrição" FROM )sql"
      R"sql("VELKO_MAT"."INTEGRACAO_API" "I" ORDER BY "I"."ID_INTEGRACAO_API") "Q_1" WHERE )sql"
      R"sql(LOWER("ORA_TEXT"("Descrição")) LIKE 'ab%' ESCAPE '')sql"},
     {R"sql(SELECT * FROM (SELECT "I"."ID_INTEGRACAO_API" AS "ID", "I"."NOME" AS "Descrição" FROM )sql"
      R"sql("VELKO_MAT.INTEGRACAO_API" "I" ORDER BY "I"."ID_INTEGRACAO_API" NULLS LAST) "Q_1" WHERE )sql"
      R"sql(LOWER("Descrição") LIKE 'ab%')sql"},
     {}},
    {"MultiSelectBase",
     "the multi-select lookup's wrapper names its sub-query T",
     R"sql(SELECT T.*  FROM (
SELECT 0 SEL, A.ID_AUTO_TEXTO, A.NOME FROM VELKO.AUTO_TEXTO A WHERE A.ID_PROCESSO_NOTIFICACAO = 2
) T 
/* Clausula WHERE */
/* Clausula ORDER BY */)sql",
     {R"sql(SELECT "T".* FROM (SELECT 0 AS "SEL", "A"."ID_AUTO_TEXTO", "A"."NOME" FROM "VELKO"."AUTO_TEXTO" )sql"
      R"sql("A" WHERE "A"."ID_PROCESSO_NOTIFICACAO" = 2) "T")sql"},
     {R"sql(SELECT "T".* FROM (SELECT 0 AS "SEL", "A"."ID_AUTO_TEXTO", "A"."NOME" FROM "VELKO.AUTO_TEXTO" )sql"
      R"sql("A" WHERE "A"."ID_PROCESSO_NOTIFICACAO" = 2) "T")sql"},
     {}},
};
// clang-format on

class TranslatorTest : public ::testing::TestWithParam<TranslationCase> {};

// Takes one row through both dialects. In OuterJoinChainOrder, for example, FROM lists C, B, A,
// but the marks say that B depends on A and C depends on B. A has no mark and must lead, which
// gives A LEFT JOIN B LEFT JOIN C; in the written order an ON condition would name a table that is
// not joined yet. Conditions without a mark stay in WHERE, so the tables of an inner join appear
// as CROSS JOIN and are filtered there, ahead of the LEFT JOINs.
TEST_P(TranslatorTest, WritesEachDialect)
{
    // GoogleTest owns the parameter and returns a reference to it, which holds for the whole test
    // body, so the long texts are not copied.
    const TranslationCase& c = GetParam();
    // If the statement is not supported, translate() throws and the row fails before the first
    // comparison. Statements that have to be refused therefore belong in the table of
    // TranslationErrorTest, where the message is the expected result, and not here.
    const auto postgres = translatorFor(Dialect::PostgreSQL).translate(c.oracle);
    // In both dialects NextvalAdvancesOncePerRow needs the order of the select list: the first
    // reference becomes the advancing call, although it is written CURRVAL, and the two NEXTVAL
    // after it become reads of the current value. If the sequence stands at 5, the row gives 6, 6,
    // 6, as in Oracle. Translated word by word, the last two columns would give 6 and 7.
    const auto sqlite = translatorFor(Dialect::SQLite).translate(c.oracle);
    // EXPECT_EQ goes on after a mismatch, so one run reports the texts and names of both dialects.
    // DECODE shows why the exact operator matters: for DECODE(X, NULL, 0, 1) and a null X, "X" =
    // NULL would be unknown and fall to ELSE 1, while IS NOT DISTINCT FROM is true and gives 0.
    // LIKE carries ESCAPE '' because PostgreSQL otherwise takes the backslash as escape character.
    EXPECT_EQ(textsOf(*postgres), c.postgres) << c.why;
    // SQLite's IS treats two nulls as equal and so does the work of IS NOT DISTINCT FROM. Its ||
    // gives NULL if one operand is NULL; COALESCE makes such an operand an empty text, and the
    // outer NULLIF turns an empty total back into NULL. With a = 'x' and b NULL the result is 'x',
    // with both NULL it is NULL. In '%' || :w || '%' the result cannot be empty, so the NULLIF is
    // left out.
    EXPECT_EQ(textsOf(*sqlite), c.sqlite) << c.why;
    // The texts show only numbers, so the names are checked apart from them. If two names changed
    // places, $1 and $2 would still look right, but each would receive the value of the other when
    // the statement is bound.
    EXPECT_EQ(parametersOf(*postgres), c.parameters) << c.why;
    // The list must be the same as for PostgreSQL, so that code which binds by name need not know
    // the dialect. For rows without parameters it is empty, and a placeholder added by the
    // translator would fail here.
    EXPECT_EQ(parametersOf(*sqlite), c.parameters) << c.why;
}

// Each row becomes a test of its own, such as Rules/TranslatorTest.WritesEachDialect/Sysdate,
// which can be run alone through --gtest_filter. Without the lambda the last part would be the
// row's index, which changes when a row is inserted above it.
INSTANTIATE_TEST_SUITE_P(Rules, TranslatorTest, ::testing::ValuesIn(translationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Asking twice for the same text must give the object made the first time and not merely an equal
// one. Callers may thus ask for a translation at each execution without paying for the parsing
// again.
TEST(TranslationCache, SameTextGivesTheKeptTranslation)
{
    // A Translator of its own starts with nothing kept, so the first call below has to translate
    // and the second has to find the result. With the shared one, the row PaymentFormsOfOneSet
    // might have stored this statement already.
    const Translator translator(Dialect::SQLite, schemas);
    // Compares the two returned pointers and not what they point to. A second translation would
    // have the same texts but another address, so it would fail here although its SQL is right.
    EXPECT_EQ(translator.translate(module_sql::qPagamento), translator.translate(module_sql::qPagamento));
}

// The text of this statement contains the password. An entry kept for reuse would have to be found
// again by that text, so the translator must make a new translation on each call and keep none.
TEST(TranslationCache, RoleStatementIsNeverKept)
{
    const Translator translator(Dialect::SQLite, schemas);
    // The statement has to be well formed, with the role, IDENTIFIED BY and an unquoted word. With
    // another form translate() would throw, and the test would say nothing about what is kept.
    const std::string role = "SET ROLE VELKO_USER IDENTIFIED BY SEGREDO";
    // Different addresses prove that the second call did not reuse the first result. Both results
    // live until the comparison is done, so the second cannot have been given the memory of the
    // first. Their texts and parameter names are covered by the row RoleWithUnquotedPassword and
    // are not compared here.
    EXPECT_NE(translator.translate(role), translator.translate(role));
}

// Fills the translator with more different texts than it keeps and then asks for an old and a
// recent one. What is checked is that the answers stay right, not which entries survive: an old
// statement may come from the store or be translated again.
TEST(TranslationCache, TranslatesCorrectlyAfterEmptyingItselfWhenFull)
{
    // The test needs its own object, since its many throwaway statements would push the
    // translations of the table's rows out of a shared one.
    const Translator translator(Dialect::PostgreSQL, schemas);
    // This result is held across the whole loop and read again at the end. It therefore also shows
    // that a translation already handed out stays usable after the translator has dropped its own
    // entry for it.
    const auto first = translator.translate("SELECT 0 N FROM DUAL");
    // Together with the statement above, the loop makes 1101 different texts, because the number
    // is part of each. The count has to be larger than the number of translations kept; if that
    // limit is raised beyond it, this bound must grow too, or the test passes without the
    // emptying.
    for (int i = 1; i <= 1100; ++i)
        translator.translate("SELECT " + std::to_string(i) + " N FROM DUAL");
    // Compares the texts and not the pointers, unlike the two tests above, because a repeated
    // translation at another address is correct here.
    EXPECT_EQ(textsOf(*translator.translate("SELECT 0 N FROM DUAL")), textsOf(*first));
    // The last text of the loop went in after the emptying, so this reads an entry of the refilled
    // store. The expected text is written out in full, with FROM DUAL dropped and the alias
    // quoted, so that the check does not rest on comparing the translator with itself.
    EXPECT_EQ(textsOf(*translator.translate("SELECT 1100 N FROM DUAL")), std::vector<std::string>{"SELECT 1100 AS \"N\""});
}

} // namespace
