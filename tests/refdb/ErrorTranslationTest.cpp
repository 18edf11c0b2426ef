/*
 * Checks that raw database errors turn into the Portuguese texts shown to the user. One table of
 * cases provokes real failures: each statement runs on the fixture's connection db, failureOf
 * yields the raw message, and translated turns it into the text to compare. A second table hands
 * messages worded by Oracle and PostgreSQL straight to translated, so those databases are not
 * needed. The last test calls the translating SQL function itself to check how it treats NULL.
 */
#include "RefDbFixture.h"

namespace {

// One statement that must fail, and the text the user should read. The members point to string
// literals, which live as long as the program, so GoogleTest can copy cases freely.
struct FailureCase {
    // Becomes the last part of the test's name, so it has to be unique in its table and made of
    // letters and digits only, without blanks.
    const char* name;
    // Schema and table stand inside one pair of double quotes because SQLite takes the dotted text
    // as a single name. Written without the quotes, it would look for an attached database called
    // VELKO_PEC.
    const char* statement;
    const char* expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. Without
// it, a failing case would be reported as the raw bytes of the struct.
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

// The fixture already is a GoogleTest test class, so only the parameter interface is added.
// Deriving from TestWithParam as well would bring in a second Test base.
class RealFailureTest : public RefDbFixture, public testing::WithParamInterface<FailureCase> {};

TEST_P(RealFailureTest, IsTranslatedForTheUser)
{
    const std::string raw = db->failureOf(GetParam().statement);
    // A statement that succeeds leaves no message. Stopping here reports that as the cause, where
    // going on would only show a puzzling difference between texts.
    ASSERT_FALSE(raw.empty()) << "the statement should fail";
    EXPECT_EQ(translated(raw), GetParam().expected) << "raw: " << raw;
}

// Each statement breaks exactly one rule, so that the message can have only one cause. The length
// cases are built with printf: '%.101c' repeats x 101 times, one more than RAZAO_SOCIAL holds. A
// foreign key fails in two directions with different texts: pointing to a missing parent, as with
// species 999, and deleting or renumbering a parent still in use, as with company 1 and species 1.
INSTANTIATE_TEST_SUITE_P(
    SqliteFailures, RealFailureTest,
    testing::Values(
        // Company 2 already has a set: unique CODIGO_EMPRESA.
        FailureCase{"SecondSetOfACompany",
                    R"(UPDATE "VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO" SET CODIGO_EMPRESA = 2 WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = 1)",
                    "Registro já existe. Verifique os dados informados."},
        // No species 999: a missing parent, not the generic foreign-key text.
        FailureCase{"UnknownSpecies",
                    R"(UPDATE "VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO" SET SEQUENCIAL_ESPECIE_TITULO = 999 WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = 1)",
                    "Registro relacionado não encontrado. Verifique os códigos informados."},
        FailureCase{"PaymentFormOfUnknownSet",
                    R"(INSERT INTO "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO" VALUES (900, 999, 1, 10, NULL))",
                    "Registro relacionado não encontrado. Verifique os códigos informados."},
        // Company 1 has a set, species 1 is used by sets and payment forms.
        FailureCase{"CompanyWithASet", R"(DELETE FROM "VELKO_FIS.EMPRESA" WHERE CODIGO_EMPRESA = 1)",
                    "Registro possui dependentes e não pode ser excluído ou alterado."},
        FailureCase{"RenumberedSpeciesInUse",
                    R"(UPDATE "VELKO_FIN.ESPECIE_TITULO" SET SEQUENCIAL_ESPECIE_TITULO = 77 WHERE SEQUENCIAL_ESPECIE_TITULO = 1)",
                    "Registro possui dependentes e não pode ser excluído ou alterado."},
        // SQLite names table and column; the user sees the column.
        FailureCase{"SetWithoutCompany",
                    R"(UPDATE "VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO" SET CODIGO_EMPRESA = NULL WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = 1)",
                    "Campo obrigatório não informado: CODIGO_EMPRESA."},
        // RAZAO_SOCIAL is VARCHAR2(100).
        FailureCase{"CompanyNameTooLong",
                    R"(UPDATE "VELKO_FIS.EMPRESA" SET RAZAO_SOCIAL = printf('%.101c', 'x') WHERE CODIGO_EMPRESA = 1)",
                    "Valor informado excede o tamanho máximo do campo."},
        FailureCase{"SessionValueTooLong",
                    R"(INSERT INTO "VELKO.VELKO_SESSION" VALUES ('*BDE*X', printf('%.4001c', 'x'), 1))",
                    "Valor informado excede o tamanho máximo do campo."},
        // Nothing known: the raw text comes back.
        FailureCase{"UnknownTable", R"(SELECT * FROM "VELKO.NAO_EXISTE")", "no such table: VELKO.NAO_EXISTE"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// One message text and its translation; no statement has to fail for it.
struct RawCase {
    const char* name;
    // The whole message with its line breaks, since the following lines are part of what is
    // tested. PostgreSQL calls both directions a violated foreign key; "insert or update on table"
    // marks the missing parent, "update or delete on table" the parent in use.
    const char* raw;
    // For an unknown failure this is the message itself, shortened: "ERROR:", the LINE and CONTEXT
    // parts and the ORA-06512 lines go. The prefix ORA-20001 goes too, while ORA-01979 stays in
    // front of its text.
    const char* expected;
};

// Prints the case by its name, which keeps long messages of several lines out of the test report.
void PrintTo(const RawCase& raw, std::ostream* out)
{
    *out << raw.name;
}

// A type of its own is needed because a parameterised fixture carries one parameter type, and
// RawCase is not FailureCase.
class RawMessageTest : public RefDbFixture, public testing::WithParamInterface<RawCase> {};

TEST_P(RawMessageTest, IsTranslatedLikeOnEveryDatabase)
{
    EXPECT_EQ(translated(GetParam().raw), GetParam().expected);
}

// Messages of the other databases, as their drivers report them; PostgreSQL's
// PKG_ERRO.MENSAGEM_ERRO gives the same answers.
INSTANTIATE_TEST_SUITE_P(
    OtherDatabases, RawMessageTest,
    testing::Values(
        RawCase{"OracleUnique", "ORA-00001: unique constraint (VELKO_PEC.UK_POCG_EMPRESA) violated",
                "Registro já existe. Verifique os dados informados."},
        RawCase{"PostgresUniqueWithDetail",
                "ERROR:  duplicate key value violates unique constraint \"PK_EMPRESA\"\n"
                "DETAIL:  Key (\"CODIGO_EMPRESA\")=(1) already exists.",
                "Registro já existe. Verifique os dados informados."},
        RawCase{"OracleParentKey", "ORA-02291: integrity constraint (VELKO_PEC.FK_X) violated - parent key not found",
                "Registro relacionado não encontrado. Verifique os códigos informados."},
        RawCase{"PostgresParentKey",
                "ERROR:  insert or update on table \"PARAMETRO_ORDEM_COMPRA_GADO\" violates foreign key constraint "
                "\"FK_POCG_ESPECIE_TITULO\"",
                "Registro relacionado não encontrado. Verifique os códigos informados."},
        RawCase{"OracleChildren", "ORA-02292: integrity constraint (VELKO_PEC.FK_X) violated - child record found",
                "Registro possui dependentes e não pode ser excluído ou alterado."},
        RawCase{"PostgresChildren",
                "ERROR:  update or delete on table \"EMPRESA\" violates foreign key constraint \"FK_POCG_EMPRESA\" "
                "on table \"PARAMETRO_ORDEM_COMPRA_GADO\"",
                "Registro possui dependentes e não pode ser excluído ou alterado."},
        // Oracle names schema, table and column; the column is the last one.
        RawCase{"OracleNotNull",
                "ORA-01400: cannot insert NULL into (\"VELKO_PEC\".\"PARAMETRO_ORDEM_COMPRA_GADO\".\"CODIGO_EMPRESA\")",
                "Campo obrigatório não informado: CODIGO_EMPRESA."},
        RawCase{"PostgresNotNull",
                "ERROR:  null value in column \"CODIGO_EMPRESA\" of relation \"PARAMETRO_ORDEM_COMPRA_GADO\" "
                "violates not-null constraint",
                "Campo obrigatório não informado: CODIGO_EMPRESA."},
        RawCase{"OracleTooLarge", "ORA-12899: value too large for column \"VELKO\".\"X\".\"Y\" (actual: 5, maximum: 2)",
                "Valor informado excede o tamanho máximo do campo."},
        RawCase{"PostgresTooLong", "ERROR:  value too long for type character varying(100)",
                "Valor informado excede o tamanho máximo do campo."},
        RawCase{"OracleLostConnection", "ORA-03113: end-of-file on communication channel",
                "Conexão com o banco de dados perdida. Conecte-se novamente."},
        RawCase{"OracleNotConnected", "ORA-03114: not connected to ORACLE",
                "Conexão com o banco de dados perdida. Conecte-se novamente."},
        RawCase{"PostgresLostConnection",
                "server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally\n"
                "\tbefore or while processing the request.",
                "Conexão com o banco de dados perdida. Conecte-se novamente."},
        // Unknown failures: the message without severity, detail, statement echo or call stack.
        RawCase{"ApplicationErrorWithStack",
                "ORA-20001: Ordem de compra fechada\nORA-06512: at \"VELKO.PKG_X\", line 12\nORA-06512: at line 1",
                "Ordem de compra fechada"},
        RawCase{"PostgresSyntaxError", "ERROR:  syntax error at or near \"FORM\"\nLINE 1: SELECT * FORM x\n                 ^\n",
                "syntax error at or near \"FORM\""},
        RawCase{"PostgresRaiseWithContext",
                "ERROR:  ORA-01979: senha inválida ou ausente para a função\n"
                "CONTEXT:  PL/pgSQL function public.\"ORA_SET_ROLE\"(text,text) line 10 at RAISE",
                "ORA-01979: senha inválida ou ausente para a função"},
        RawCase{"OnlyBlanks", "   ", ""}),
    [](const testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

using ErrorTranslation = RefDbFixture;

// NULL stays NULL, which scalar reports as nullopt. That differs from a message of blanks only,
// which gives an empty text in the table above.
TEST_F(ErrorTranslation, NullMessageGivesNull)
{
    EXPECT_EQ(db->scalar(R"(SELECT "VELKO.PKG_ERRO.MENSAGEM_ERRO"(NULL))"), std::nullopt);
}

} // namespace
