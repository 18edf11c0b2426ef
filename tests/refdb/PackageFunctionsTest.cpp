/*
 * Runs the package functions, the user rights, the role activation and a cascading delete of the
 * reference database through plain SQL. Tests work on the fixture's connection db; those that
 * check whether state belongs to one connection open a second with connect() and look at both.
 * Enabling a role takes two steps in order on the same connection: ask for a challenge, then send
 * the answer computed from it. The values expected elsewhere come from the seed rows and from what
 * a test inserts itself.
 */
#include "RefDbFixture.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

using PackageFunctions = RefDbFixture;

// Gives lower-case hex. The role's stored hash and the key of its answer both come from here, and
// they have to agree letter by letter.
std::string sha256Hex(const std::string& text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toHex().toStdString();
}

// Seed keys lie below 1000 and the two parameter sequences hand out 1000 first, so a new row
// cannot meet a seeded key.
TEST_F(PackageFunctions, SeedKeysStayBelowWhereTheSequencesStart)
{
    EXPECT_EQ(db->scalar(R"(SELECT max(ID_PARAMETRO_ORDEM_COMPRA_GADO) < 1000 FROM "VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO")"), "1");
    EXPECT_EQ(db->scalar(R"(SELECT max(ID_PARAMETRO_FORMA_PAGAMENTO) < 1000 FROM "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO")"), "1");
    // LAST_VALUE + INCREMENT_BY is the number the next call will return. The inner ORDER BY gives
    // group_concat its rows by name, which the expected text relies on.
    EXPECT_EQ(db->scalar(R"(SELECT group_concat(NAME || '=' || (LAST_VALUE + INCREMENT_BY)) FROM
                             (SELECT * FROM "ORA_SEQUENCES" ORDER BY NAME))"),
              "VELKO_PEC.SQ_HISTORICO_PARAMETRO_OC=1,VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO=1000,"
              "VELKO_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO=1000");
}

// Each connection keeps its own company: setting 2 on the second leaves 5 on the first. The number
// 5.0 reads back as "5" without decimals, and setting NULL clears the company again.
TEST_F(PackageFunctions, CurrentCompanyIsNullUntilSetAndBelongsToItsConnection)
{
    auto other = connect();
    EXPECT_EQ(db->scalar(R"(SELECT "VELKO.PKG_VELKO.GET_EMPRESA"())"), std::nullopt);

    db->execute(R"(SELECT "VELKO.PKG_VELKO.SET_EMPRESA"(5.0))");
    other->execute(R"(SELECT "VELKO.PKG_VELKO.SET_EMPRESA"(2))");

    EXPECT_EQ(db->scalar(R"(SELECT "VELKO.PKG_VELKO.GET_EMPRESA"())"), "5");
    EXPECT_EQ(other->scalar(R"(SELECT "VELKO.PKG_VELKO.GET_EMPRESA"())"), "2");
    db->execute(R"(SELECT "VELKO.PKG_VELKO.SET_EMPRESA"(NULL))");
    EXPECT_EQ(db->scalar(R"(SELECT "VELKO.PKG_VELKO.GET_EMPRESA"())"), std::nullopt);
}

// The text 'cinco' is refused with the error Oracle gives for it, rather than being stored or
// counted as 0.
TEST_F(PackageFunctions, SetEmpresaRefusesTextThatIsNoNumber)
{
    EXPECT_EQ(db->failureOf(R"(SELECT "VELKO.PKG_VELKO.SET_EMPRESA"('cinco'))"), "ORA-01722: invalid number");
}

// A host that deletes its own session rows must not touch another host's.
TEST_F(PackageFunctions, SessionRowsBelongToTheConnectionThatWroteThem)
{
    auto other = connect();
    // Both connections write the same NAME, and only C_VALUE tells the rows apart: "2" here, "3"
    // on the other.
    db->execute(R"(INSERT INTO "VELKO.VELKO_SESSION" (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 1))");
    other->execute(R"(INSERT INTO "VELKO.VELKO_SESSION" (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1))");

    // In LIKE only % is a wildcard here and the asterisks stand for themselves, so the pattern
    // fits the rows of both connections. The row with "2" survives only because the delete cannot
    // reach it.
    other->execute(R"(DELETE FROM "VELKO.VELKO_SESSION" WHERE NAME LIKE '*BDE*%')");

    EXPECT_EQ(db->scalar(R"(SELECT group_concat(C_VALUE) FROM "VELKO.VELKO_SESSION")"), "2");
    EXPECT_EQ(other->scalar(R"(SELECT count(*) FROM "VELKO.VELKO_SESSION")"), "0");
}

// One user with the rights and companies expected from the seed rows.
struct RightsCase {
    const char* name;
    const char* user;
    // The flags are negative, so 1 means that the right is missing: "0|1|1" may insert but neither
    // update nor delete.
    const char* missingRights; // NO_INSERT|NO_UPDATE|NO_DELETE
    const char* companies;     // companies PERMISSAO_EMPRESA lets the user see
};

void PrintTo(const RightsCase& rights, std::ostream* out)
{
    *out << rights.name;
}

class UserRightsTest : public RefDbFixture, public testing::WithParamInterface<RightsCase> {};

// The user is set on the connection first, since the functions take no user argument and answer
// for the current one.
TEST_P(UserRightsTest, FollowTheRightsTablesOfTheConnectionsUser)
{
    db->setUser(GetParam().user);
    EXPECT_EQ(db->scalar(R"(SELECT "VELKO.PKG_VELKO.GET_NO_INSERT"() || '|' || "VELKO.PKG_VELKO.GET_NO_UPDATE"()
                             || '|' || "VELKO.PKG_VELKO.GET_NO_DELETE"())"),
              GetParam().missingRights);
    // group_concat over no rows gives NULL; coalesce turns it into the empty text expected for a
    // user who sees no company.
    EXPECT_EQ(db->scalar(R"(SELECT coalesce(group_concat(CODIGO_EMPRESA), '') FROM
                             (SELECT CODIGO_EMPRESA FROM "VELKO_FIS.EMPRESA"
                               WHERE "VELKO.PERMISSAO_EMPRESA"(CODIGO_EMPRESA) = 1 ORDER BY 1))"),
              GetParam().companies);
}

INSTANTIATE_TEST_SUITE_P(
    SeedUsers, UserRightsTest,
    testing::Values(
        // DEMO has every right and every company but 8.
        RightsCase{"Demo", "DEMO", "0|0|0", "1,2,3,5"},
        // CONSULTA may insert only, in companies 1 and 2.
        RightsCase{"Consulta", "CONSULTA", "0|1|1", "1,2"},
        // A user without rows has no right and sees no company.
        RightsCase{"Unknown", "VISITANTE", "1|1|1", ""}),
    [](const testing::TestParamInfo<RightsCase>& info) { return std::string(info.param.name); });

// Two answers are joined into one text, so "11" means that 5.0 and '5' were each allowed. NULL
// gives a plain 0 rather than NULL, which keeps a condition such as "= 1" clear.
TEST_F(PackageFunctions, PermissaoEmpresaComparesCodesByValue)
{
    // The layer binds numbers as floating point, screens may pass text.
    EXPECT_EQ(db->scalar(R"(SELECT "VELKO.PERMISSAO_EMPRESA"(5.0) || "VELKO.PERMISSAO_EMPRESA"('5'))"), "11");
    EXPECT_EQ(db->scalar(R"(SELECT "VELKO.PERMISSAO_EMPRESA"(NULL))"), "0");
}

// Gives the role VELKO_USER a password before each test and holds the steps of activating it. The
// helpers are static and take the connection as an argument, because a test has to choose which
// one asks and which one answers.
class RoleActivationTest : public RefDbFixture {
protected:
    void SetUp() override
    {
        // The base class comes first, because the insert below already needs its connection.
        RefDbFixture::SetUp();
        db->execute(R"(INSERT INTO "VELKO.ROLE_SENHA" (ROLE, HASH) VALUES ('VELKO_USER', ')"
                    + sha256Hex("senha-de-teste") + "')");
    }

    /// What a session answers to the challenge it asks for: the HMAC-SHA256 of the challenge
    /// keyed with the hex digest of the password.
    static std::string answer(RefDbConnection& connection, const std::string& password)
    {
        // Asking has an effect: the connection remembers the challenge it gave out. Each call
        // therefore needs its own answer, sent on the same connection.
        const std::string challenge = connection.scalar(R"(SELECT "ORA_ROLE_CHALLENGE"())").value_or("");
        // Qt takes the message first and the key second. The key is the hex text of the digest,
        // not its 32 raw bytes, so it equals what ROLE_SENHA holds.
        return QMessageAuthenticationCode::hash(QByteArray::fromStdString(challenge),
                                                QByteArray::fromStdString(sha256Hex(password)),
                                                QCryptographicHash::Sha256)
            .toHex()
            .toStdString();
    }

    /// The failure of enabling `role` with `answer` (hex, so it stands in the statement); empty on success.
    static std::string enable(RefDbConnection& connection, const std::string& role, const std::string& answer)
    {
        return connection.failureOf(R"(SELECT "ORA_SET_ROLE"(')" + role + "', '" + answer + "')");
    }

    static std::string roleEnabled(RefDbConnection& connection)
    {
        // "<null>" keeps a missing answer from passing for "0", a role that is not enabled.
        return connection.scalar(R"(SELECT "ORA_ROLE_ENABLED"('VELKO_USER'))").value_or("<null>");
    }

    // All refusals share this text, so the message does not tell whether the role, the password or
    // the challenge was wrong.
    const std::string refusal = "ORA-01979: senha inválida ou ausente para a função";
};

// The role is asked for in lower case and still enabled, so its name ignores case, unlike the
// password.
TEST_F(RoleActivationTest, RightAnswerEnablesTheRoleForThisConnectionOnly)
{
    auto other = connect();
    EXPECT_EQ(enable(*db, "velko_user", answer(*db, "senha-de-teste")), "");
    EXPECT_EQ(roleEnabled(*db), "1");
    EXPECT_EQ(roleEnabled(*other), "0");
}

TEST_F(RoleActivationTest, WrongPasswordCaseRoleOrMissingChallengeIsRefused)
{
    EXPECT_EQ(enable(*db, "VELKO_USER", answer(*db, "Senha-de-teste")), refusal) << "passwords tell case apart";
    // The password is right, but only VELKO_USER has a row in ROLE_SENHA.
    EXPECT_EQ(enable(*db, "OUTRA_ROLE", answer(*db, "senha-de-teste")), refusal);
    EXPECT_EQ(db->failureOf(R"(SELECT "ORA_SET_ROLE"('VELKO_USER', NULL))"), refusal);
    EXPECT_EQ(enable(*db, "VELKO_USER", "00"), refusal) << "no challenge was asked for";
    EXPECT_EQ(roleEnabled(*db), "0");
}

// An answer seen once (in a log, say) opens nothing again, on this connection or another.
TEST_F(RoleActivationTest, AnAnswerServesOnlyItsOwnChallengeOnce)
{
    auto other = connect();
    const std::string used = answer(*db, "senha-de-teste");
    ASSERT_EQ(enable(*db, "VELKO_USER", used), "");
    EXPECT_EQ(enable(*db, "VELKO_USER", used), refusal);
    // The second connection asks for a challenge of its own and drops the answer. The refusal
    // below then comes from an answer that does not fit, and not from a missing challenge.
    answer(*other, "senha-de-teste");
    EXPECT_EQ(enable(*other, "VELKO_USER", used), refusal);
    EXPECT_EQ(roleEnabled(*other), "0");
}

TEST_F(PackageFunctions, GravaCopiesPendingInconsistenciesAndZeraEmptiesThem)
{
    auto other = connect();
    db->execute(R"(INSERT INTO "VELKO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE" VALUES
                   (1, '2024-03-05 10:00:00', 10, 'NF', '123', 'Conta sem centro de custo'),
                   (1, '2024-03-05 10:00:00', 11, 'NF', '124', 'Conta inexistente'))");

    // The order matters: GRAVA copies the pending rows and ZERA empties them, so the other way
    // round nothing would be left to copy.
    db->execute(R"(SELECT "VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"())");
    db->execute(R"(SELECT "VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"())");

    EXPECT_EQ(db->scalar(R"(SELECT group_concat(CHAVE || ':' || DESCRICAO_ERRO) FROM
                             (SELECT * FROM "VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO" ORDER BY CHAVE))"),
              "10:Conta sem centro de custo,11:Conta inexistente");
    EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "VELKO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE")"), "0");
    // The copied rows are seen only by the connection that wrote them.
    EXPECT_EQ(other->scalar(R"(SELECT count(*) FROM "VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO")"), "0");
}

// The statement names only the set. Its payment forms carry the set's key, and none with key 1 may
// remain.
TEST_F(PackageFunctions, DeletingASetDeletesItsPaymentForms)
{
    db->execute(R"(DELETE FROM "VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO" WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = 1)");
    EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO" WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = 1)"), "0");
}

} // namespace
