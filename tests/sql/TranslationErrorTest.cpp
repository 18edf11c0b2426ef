/*
 * Checks that Oracle SQL which cannot be translated faithfully is refused with an exact message
 * instead of being passed on changed. errorOf() turns the outcome of a translation into text,
 * either the message of the exception or a fixed sentence for success, so that refusals and
 * accepted statements can be compared in the same way. A table of bad statements goes through both
 * dialects, and separate tests cover the number limits of SQLite and the place of the exception
 * among the database errors. No database is needed, since the failure comes from translate().
 */
#include <gtest/gtest.h>

#include "DatabaseError.h"
#include "sql/Translator.h"

using platform::db::sql::Dialect;
using platform::db::sql::Translator;

namespace {

// The schemas decide which dotted calls are accepted: X.Y.Z(1) and OUTRO.PKG.P are refused in the
// table because X and OUTRO are not listed here. Adding either name would change what those cases
// test.
const std::set<std::string> schemas = {"VELKO", "VELKO_FIS", "VELKO_FIN", "VELKO_MAT", "VELKO_PEC"};

// Builds a new Translator for each call, so nothing kept from an earlier translation can influence
// the result. Only ESqlTranslationError is caught; another exception leaves the function and fails
// the test instead of passing for a refusal.
std::string errorOf(Dialect dialect, const std::string& oracleSql)
{
    try {
        Translator(dialect, schemas).translate(oracleSql);
    } catch (const platform::db::ESqlTranslationError& error) {
        return error.what();
    }
    // Reached only if nothing was thrown. No expected message in the table has this wording, so a
    // bad statement that is translated by mistake fails the comparison, and the number test below
    // uses the same text to expect success.
    return "translated without error";
}

struct BadCase {
    // Used as the last part of the test name, so it must be unique in the table and hold no blanks
    // or punctuation.
    const char* name;
    // Each statement should contain one reason for refusal, or the message may name another one
    // first. In OuterJoinCycle, for example, B.K = C.K(+) makes C wait for B, while C.J = B.J(+)
    // makes B wait for C, so neither table can be joined first and the message names both.
    const char* oracle;
    // Offsets count characters from 0: in SELECT 'aberto the opening quote is at 7, after six
    // letters and a blank. For input that ends too early the offset is the length of the text, 20
    // for SELECT COUNT(*) FROM. The malformed SET ROLE cases share one message with placeholders
    // in it, which is how the typed words stay out of it.
    const char* message; ///< names the construct; never repeats a password
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }


// clang-format off
const std::vector<BadCase> badCases = {
    {"ConnectBy", "SELECT A FROM T CONNECT BY PRIOR A = B", "Unsupported Oracle construct: CONNECT BY"},
    {"Level", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 3", "Unsupported Oracle construct: CONNECT BY (LEVEL)"},
    {"StartWith", "SELECT A FROM T START WITH A = 1", "Unsupported Oracle construct: START WITH"},
    {"Rownum", "SELECT A FROM T WHERE ROWNUM <= 10", "Unsupported Oracle construct: ROWNUM"},
    {"Rowid", "SELECT ROWID FROM T", "Unsupported Oracle construct: ROWID"},
    {"Minus", "SELECT A FROM T MINUS SELECT A FROM U", "Unsupported Oracle construct: MINUS"},
    {"Merge", "MERGE INTO T USING U ON (T.A = U.A) WHEN MATCHED THEN UPDATE SET B = 1", "Unsupported Oracle construct: MERGE"},
    {"CommonTableExpression", "WITH X AS (SELECT 1 A FROM DUAL) SELECT A FROM X", "Unsupported Oracle construct: WITH (common table expression)"},
    {"ForUpdate", "SELECT A FROM T FOR UPDATE", "Unsupported Oracle construct: FOR UPDATE"},
    {"TruncOfDate", "SELECT TRUNC(SYSDATE) D FROM DUAL", "Unsupported Oracle construct: function TRUNC"},
    {"UnknownFunction", "SELECT foo(1) F FROM DUAL", "Unsupported Oracle construct: function FOO"},
    {"FunctionOfUnknownSchema", "SELECT X.Y.Z(1) F FROM DUAL", "Unsupported Oracle construct: function X.Y.Z"},
    {"DateLiteral", "SELECT A FROM T WHERE B = DATE '2026-01-01'", "Unsupported Oracle construct: DATE literal"},
    {"ComparisonWithAny", "SELECT A FROM T WHERE B = ANY (1, 2)", "Unsupported Oracle construct: comparison with ANY"},
    {"ComparisonWithAll", "SELECT A FROM T WHERE B > ALL (SELECT C FROM U)", "Unsupported Oracle construct: comparison with ALL"},
    {"NaturalJoin", "SELECT A FROM T NATURAL JOIN U", "Unsupported Oracle construct: NATURAL JOIN"},
    {"JoinUsing", "SELECT A FROM T JOIN U USING (A)", "Unsupported Oracle construct: JOIN ... USING"},
    {"SelectInto", "SELECT A INTO :x FROM T", "Unsupported Oracle construct: SELECT ... INTO"},
    {"UpdateOfColumnList", "UPDATE T SET (A, B) = (SELECT 1, 2 FROM DUAL)", "Unsupported Oracle construct: UPDATE ... SET (columns) = (sub-query)"},
    {"DualJoined", "SELECT 1 FROM DUAL, T", "Unsupported Oracle construct: DUAL joined with other tables"},
    {"NvlArity", "SELECT NVL(A, B, C) N FROM T", "Unsupported Oracle construct: NVL with 3 arguments"},
    {"ToNumberWithFormat", "SELECT TO_NUMBER('1,5', '9D9') N FROM DUAL", "Unsupported Oracle construct: TO_NUMBER with a format"},
    {"SubstrArity", "SELECT SUBSTR(A) S FROM T", "Unsupported Oracle construct: SUBSTR with 1 arguments"},
    {"TrimWithCharacter", "SELECT TRIM(A, 'x') S FROM T", "Unsupported Oracle construct: TRIM with 2 arguments"},
    {"DecodeArity", "SELECT DECODE(A, 1) D FROM T", "Unsupported Oracle construct: DECODE with 2 arguments"},
    {"ToCharWithoutFormat", "SELECT TO_CHAR(SYSDATE) D FROM DUAL", "Unsupported Oracle construct: TO_CHAR of a date without a format"},
    {"ToDateWithoutFormat", "SELECT TO_DATE('01/01/2026') D FROM DUAL", "Unsupported Oracle construct: TO_DATE without a format"},
    {"OuterJoinInsideOr", "SELECT A.X FROM A, B WHERE A.ID = B.ID(+) OR A.Y = 1", "Outer join (+) cannot be rewritten: (+) on B.ID inside OR or IN"},
    {"OuterJoinInsideIn", "SELECT A.X FROM A, B WHERE B.ID(+) IN (1, 2)", "Outer join (+) cannot be rewritten: (+) on B.ID inside OR or IN"},
    {"OuterJoinOfTwoTables", "SELECT A.X FROM A, B, C WHERE A.ID = B.ID(+) AND B.Y(+) = C.Y(+)", "Outer join (+) cannot be rewritten: one condition marks (+) on B.Y and C.Y"},
    {"OuterJoinBothSides", "SELECT A.X FROM A, B WHERE A.ID(+) = B.ID(+)", "Outer join (+) cannot be rewritten: one condition marks (+) on A.ID and B.ID"},
    {"OuterJoinCycle", "SELECT A.X FROM A, B, C WHERE A.ID = B.ID AND B.K = C.K(+) AND C.J = B.J(+)", "Outer join (+) cannot be rewritten: the (+) conditions of B, C depend on each other"},
    {"OuterJoinWithAnsiJoin", "SELECT A.X FROM A JOIN C ON A.K = C.K, B WHERE A.ID = B.ID(+)", "Outer join (+) cannot be rewritten: FROM mixes (+) with ANSI JOIN"},
    {"OuterJoinUnqualifiedMark", "SELECT A.X FROM A, B WHERE A.ID = X(+)", "Outer join (+) cannot be rewritten: column X marked (+) has no table qualifier"},
    {"OuterJoinUnqualifiedPartner", "SELECT A.X FROM A, B WHERE ID = B.ID(+)", "Outer join (+) cannot be rewritten: column ID beside (+) on B.ID has no table qualifier"},
    {"OuterJoinUnknownTable", "SELECT A.X FROM A, B WHERE A.ID = Z.ID(+)", "Outer join (+) cannot be rewritten: (+) on Z.ID names no table of FROM"},
    {"OuterJoinWithSubquery", "SELECT A.X FROM A, B WHERE A.ID = B.ID(+) AND B.K(+) = (SELECT MAX(K) FROM C)", "Outer join (+) cannot be rewritten: condition with (+) on B.K holds a sub-query"},
    {"OuterJoinOutsideWhere", "SELECT B.X(+) FROM A, B", "Outer join (+) cannot be rewritten: (+) on B.X outside the WHERE of a comma-separated FROM list"},
    {"NextvalWithOrderBy", "SELECT VELKO_PEC.SQ_X.NEXTVAL N, A FROM T ORDER BY A", "ORA-02287: sequence number not allowed here"},
    {"NextvalWithDistinct", "SELECT DISTINCT VELKO_PEC.SQ_X.NEXTVAL N FROM T", "ORA-02287: sequence number not allowed here"},
    {"NextvalWithGroupBy", "SELECT VELKO_PEC.SQ_X.NEXTVAL N FROM T GROUP BY A", "ORA-02287: sequence number not allowed here"},
    {"NextvalInUnion", "SELECT VELKO_PEC.SQ_X.NEXTVAL N FROM DUAL UNION SELECT 1 FROM DUAL", "ORA-02287: sequence number not allowed here"},
    {"NextvalInSortedSubquery", "SELECT N FROM (SELECT VELKO_PEC.SQ_X.NEXTVAL N, A FROM T) ORDER BY A", "ORA-02287: sequence number not allowed here"},
    {"BlockWithIf", "BEGIN IF 1 = 1 THEN NULL; END IF; END;", "Unsupported Oracle construct: IF in a BEGIN ... END block"},
    {"BlockWithAssignment", "BEGIN x := 1; END;", "Unsupported Oracle construct: PL/SQL assignment :="},
    {"BlockWithSelect", "BEGIN SELECT 1 INTO :x FROM DUAL; END;", "Unsupported Oracle construct: SELECT in a BEGIN ... END block"},
    {"BlockWithUnknownSchema", "BEGIN OUTRO.PKG.P; END;", "Unsupported Oracle construct: procedure call OUTRO.PKG.P (not schema[.package].procedure)"},
    {"EmptyBlock", "BEGIN END;", "Unsupported Oracle construct: empty BEGIN ... END block"},
    {"Declare", "DECLARE X NUMBER; BEGIN NULL; END;", "Unsupported Oracle construct: DECLARE statement"},
    {"Ddl", "CREATE TABLE X (A NUMBER)", "Unsupported Oracle construct: CREATE statement"},
    {"TwoStatements", "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "Cannot translate SQL: expected the end of the statement but found 'SELECT' at offset 20"},
    {"UnterminatedString", "SELECT 'aberto FROM DUAL", "Cannot translate SQL: unterminated string literal at offset 7"},
    {"UnterminatedQuotedName", "SELECT \"aberto FROM DUAL", "Cannot translate SQL: unterminated quoted name at offset 7"},
    {"UnterminatedComment", "SELECT /* aberto FROM DUAL", "Cannot translate SQL: unterminated comment at offset 7"},
    {"DatabaseLink", "SELECT A FROM T@LINK", "Cannot translate SQL: character that is not SQL at offset 15"},
    {"ColonWithoutName", "SELECT A FROM T WHERE B = :", "Cannot translate SQL: ':' without a parameter name at offset 26"},
    {"IncompleteStatement", "SELECT COUNT(*) FROM", "Cannot translate SQL: expected a name but found the end at offset 20"},
    {"RoleWithoutPassword", "SET ROLE VELKO_USER", "Unsupported Oracle construct: SET ROLE other than SET ROLE <role> IDENTIFIED BY <password>"},
    {"RoleWithTrailingWord", "SET ROLE VELKO_USER IDENTIFIED BY S3GR3DO EXTRA", "Unsupported Oracle construct: SET ROLE other than SET ROLE <role> IDENTIFIED BY <password>"},
    {"RoleWithStringPassword", "SET ROLE VELKO_USER IDENTIFIED BY 'S3GR3DO'", "Unsupported Oracle construct: SET ROLE other than SET ROLE <role> IDENTIFIED BY <password>"},
    {"RolePasswordWithForeignCharacter", "SET ROLE VELKO_USER IDENTIFIED BY S3GR@DO", "Unsupported Oracle construct: SET ROLE other than SET ROLE <role> IDENTIFIED BY <password>"},
};
// clang-format on

class TranslationErrorTest : public ::testing::TestWithParam<BadCase> {};

// Compares the complete message, so a change of wording in the translator needs the same change in
// the table. The texts starting with ORA-02287 carry Oracle's own error number, because Oracle
// itself refuses NEXTVAL beside ORDER BY, DISTINCT, GROUP BY or UNION.
TEST_P(TranslationErrorTest, NamesTheConstruct)
{
    const BadCase& c = GetParam();
    EXPECT_EQ(errorOf(Dialect::PostgreSQL, c.oracle), c.message);
    // The same message is expected as for PostgreSQL. A construct that only one dialect refuses
    // therefore does not belong in this table but in a test of its own, like the number test
    // below.
    EXPECT_EQ(errorOf(Dialect::SQLite, c.oracle), c.message);
}

// The lambda replaces GoogleTest's running index by the case name, so a failure reads as
// BadInput/TranslationErrorTest.NamesTheConstruct/Rownum and keeps its name when rows are
// inserted.
INSTANTIATE_TEST_SUITE_P(BadInput, TranslationErrorTest, ::testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite keeps 64-bit integers and doubles: a literal that neither holds exactly is refused,
// not silently changed; PostgreSQL's NUMERIC takes it as Oracle does.
TEST(TranslationError, SqliteRefusesANumberItCannotHoldExactly)
{
    // The first literal has 20 digits and is larger than 9223372036854775807, the greatest 64-bit
    // integer. The second has 16 significant digits, and so has the third: one before the point
    // and fifteen after it, where the exponent does not count. A double keeps 15 decimal digits
    // for certain, so the last digit could be lost.
    for (const char* literal : {"12345678901234567890", "0.1234567890123456", "1.000000000000001E5"}) {
        const std::string statement = std::string("SELECT ") + literal + " N FROM DUAL";
        // The message must repeat the literal as it was written, exponent included, so the user
        // can find it in the statement.
        EXPECT_EQ(errorOf(Dialect::SQLite, statement),
                  std::string("Unsupported Oracle construct: number ") + literal + " on SQLite, which keeps 15 significant digits");
        // Shows that the refusal belongs to SQLite alone and is not made while the common Oracle
        // syntax is read.
        EXPECT_EQ(errorOf(Dialect::PostgreSQL, statement), "translated without error");
    }
    // These lie just inside the limits. The first has 19 digits but is the greatest 64-bit
    // integer, so it is held as an integer. The second has exactly 15 digits. The third has many
    // zeros but one significant digit, and the fourth has two and lies within the range of a
    // double, which ends near 1.8E308.
    for (const char* literal : {"9223372036854775807", "123456789012345", "0.000000000000000000001", "1.5E300"})
        EXPECT_EQ(errorOf(Dialect::SQLite, std::string("SELECT ") + literal + " N FROM DUAL"), "translated without error") << literal;
}

TEST(TranslationError, IsADatabaseError)
{
    // EXPECT_THROW also accepts a derived class. The table shows that ROWNUM raises
    // ESqlTranslationError, so this test holds as long as that type can be caught as
    // EDatabaseError, which lets a caller handle refused SQL and database failures in one place.
    EXPECT_THROW(Translator(Dialect::SQLite, schemas).translate("SELECT ROWNUM FROM DUAL"), platform::db::EDatabaseError);
}

} // namespace
