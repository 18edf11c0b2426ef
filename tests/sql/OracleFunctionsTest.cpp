/*
 * Checks that SQLite, through the ORA_ functions and the connection's own SUM, UPPER, LOWER and
 * settings, answers as Oracle would. Tests send native SQL through SqliteDatabase and compare the
 * text from scalar(), which gives NULL as "<null>"; failures arrive as exceptions, and errorOf
 * turns their message into comparable text. The larger groups are tables whose rows are spliced
 * into a SELECT. The sequence tests depend on call order: NEXTVAL advances a row of ORA_SEQUENCES,
 * and CURRVAL needs an earlier NEXTVAL on the same connection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

#include "SqliteDatabase.h"
#include "sqlite/OracleFunctions.h"

namespace {

// Runs a statement that is expected to fail and returns the error message. If it succeeds, the
// result is "no error", so the caller's comparison fails with a readable text. Only
// std::runtime_error is caught; another exception type reaches the test itself.
std::string errorOf(SqliteDatabase& db, const std::string& nativeSql)
{
    try {
        db.scalar(nativeSql);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

// ---- ORA_TO_CHAR ----

struct ToCharCase {
    // Becomes part of the GoogleTest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* why;
    // Spliced in unquoted, so a text or date value brings its own quotes: 5 is a number, '7' a
    // text.
    const char* value; ///< SQL literal
    const char* format;
    // Blanks count. The width is the format plus one sign position: 5 in "9,999" gives five blanks
    // and the digit, and 9.999 in "9.99" rounds to 10.00 and fills 4 + 1 places with #.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a parameter would be printed as raw bytes.
void PrintTo(const ToCharCase& c, std::ostream* out) { *out << c.name; }


// clang-format off
const std::vector<ToCharCase> toCharCases = {
    {"ZeroFormatOfFive", "a sign position, then two digits: 0 prints the leading zero", "5", "09", " 05"},
    {"ZeroFormatOfMinusFive", "the sign takes the leading position", "-5", "09", "-05"},
    {"TooManyDigits", "digits that do not fit fill the width (format + sign) with #", "123", "09", "###"},
    {"ZeroWithNines", "a zero integer part still shows one 0 when there is no point", "0", "999", "   0"},
    {"ZeroWithNinesAndFraction", "a zero value shows 0 as its integer part even on 9", "0", "999.99", "   0.00"},
    {"FractionWithNines", "a non-zero value below 1 shows no integer zero on 9", "0.5", "999.99", "    .50"},
    {"NegativeFractionWithNines", "the minus stands right before the point when no digit precedes it", "-0.1", "99.99", "  -.10"},
    {"ZeroBeforePoint", "0 before the point prints it", "0.5", "990.99", "   0.50"},
    {"GroupSeparator", "',' groups digits and the fraction is padded", "1234.5", "9,999.99", " 1,234.50"},
    {"GroupSeparatorBeforeFirstDigit", "',' left of the first digit is a blank", "5", "9,999", "     5"},
    {"RoundsDecimalHalfUp", "2.675 is a NUMBER in Oracle and rounds up, not by its binary value", "2.675", "9.99", " 2.68"},
    {"RoundsNegativeHalfAwayFromZero", "half rounds away from zero", "-0.125", "0.99", "-0.13"},
    {"RoundingOverflows", "9.999 rounds to 10.00, which no longer fits", "9.999", "9.99", "#####"},
    {"NegativeZeroHasNoSign", "a value that rounds to zero shows no minus", "-0.001", "0.99", " 0.00"},
    {"FillModeTrimsBlanks", "FM drops the padding blanks", "5", "FM999", "5"},
    {"FillModeDropsTrailingZerosOfNines", "FM drops trailing zeros that stand on 9", "1.5", "FM999.99", "1.5"},
    {"FillModeKeepsThePoint", "Oracle leaves the point of a whole number in FM", "1", "FM999.99", "1."},
    {"FillModeKeepsZerosOfZeros", "trailing zeros standing on 0 stay", "1.5", "FM990.00", "1.50"},
    {"NumericText", "a text holding a number is formatted as the number", "'7'", "09", " 07"},
    {"LargeInteger", "integers keep every digit", "1234567", "9,999,999", " 1,234,567"},
    {"DateAndTime", "date elements of a stored date", "'2026-01-15 08:05:09'", "DD/MM/YYYY HH24:MI:SS", "15/01/2026 08:05:09"},
    {"DateWithoutTime", "a stored date without time reads as midnight", "'2026-01-15'", "YYYY-MM-DD HH24:MI", "2026-01-15 00:00"},
    {"DateWithQuotedText", "quoted format text is copied", "'2026-01-15'", "DD \"de\" MM", "15 de 01"},
};
// clang-format on

class ToCharTest : public ::testing::TestWithParam<ToCharCase> {};

TEST_P(ToCharTest, FormatsAsOracle)
{
    const ToCharCase& c = GetParam();
    SqliteDatabase db;
    // The format is put between single quotes here, so one containing a single quote would have to
    // double it.
    EXPECT_EQ(db.scalar(std::string("SELECT ORA_TO_CHAR(") + c.value + ", '" + c.format + "')"), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Formats, ToCharTest, ::testing::ValuesIn(toCharCases),
                         [](const auto& info) { return std::string(info.param.name); });

// NULL in either argument is enough to make the result NULL; neither case is an error.
TEST(ToChar, NullGivesNull)
{
    SqliteDatabase db;
    EXPECT_EQ(db.scalar("SELECT ORA_TO_CHAR(NULL, '09')"), "<null>");
    EXPECT_EQ(db.scalar("SELECT ORA_TO_CHAR(5, NULL)"), "<null>");
}

// The format decides how the value is read: 'abc' fails under a number format, and the number 5
// fails under a date format.
TEST(ToChar, RefusesWhatItCannotFormat)
{
    SqliteDatabase db;
    EXPECT_EQ(errorOf(db, "SELECT ORA_TO_CHAR('abc', '09')"), "ORA_TO_CHAR: 'abc' is not a number");
    EXPECT_EQ(errorOf(db, "SELECT ORA_TO_CHAR(5, 'DD/MM/YYYY')"), "ORA_TO_CHAR: '5' is not a date");
    EXPECT_EQ(errorOf(db, "SELECT ORA_TO_CHAR(5, '9.9.9')"), "ORA_TO_CHAR: invalid number format '9.9.9'");
    // SQLite reads the literal 1e999 as infinity, because it is beyond the range of a double.
    EXPECT_EQ(errorOf(db, "SELECT ORA_TO_CHAR(1e999, '9')"), "ORA-01426: numeric overflow");
    EXPECT_EQ(errorOf(db, "SELECT ORA_TO_CHAR('2026-01-15', 'DD/MON/YYYY')"),
              "ORA_TO_CHAR: unsupported date format element in 'DD/MON/YYYY'");
}

// ---- ORA_TO_DATE ----

struct ToDateCase {
    const char* name;
    const char* why;
    const char* text;
    const char* format;
    // A text starting with "ORA" makes the test expect an error; a stored date starts with a
    // digit, so the two cannot be confused.
    const char* expected; ///< stored form, or the error message
};

// Shows the row's name in place of the raw bytes of its pointers.
void PrintTo(const ToDateCase& c, std::ostream* out) { *out << c.name; }


// clang-format off
const std::vector<ToDateCase> toDateCases = {
    {"AnySeparatorMatches", "Oracle accepts '/' where the format has '-'", "15/01/2026", "DD-MM-YYYY", "2026-01-15 00:00:00"},
    {"ShortNumbers", "a day or month may have one digit", "1/2/2026", "DD/MM/YYYY", "2026-02-01 00:00:00"},
    {"WithTime", "HH24, MI and SS", "15-01-2026 13:45:10", "DD-MM-YYYY HH24:MI:SS", "2026-01-15 13:45:10"},
    {"TextEndsBeforeTime", "missing time elements are midnight", "15/01/2026", "DD/MM/YYYY HH24:MI:SS", "2026-01-15 00:00:00"},
    {"LeapDay", "29 February of a leap year exists", "29/02/2024", "DD/MM/YYYY", "2024-02-29 00:00:00"},
    {"BlanksAround", "blanks around the text are separators", " 15/01/2026 ", "DD/MM/YYYY", "2026-01-15 00:00:00"},
    {"DayOutOfMonth", "February has no 31st", "31/02/2026", "DD-MM-YYYY", "ORA_TO_DATE: '31/02/2026' is not a valid date for format 'DD-MM-YYYY'"},
    {"NoLeapDay", "2025 is not a leap year", "29/02/2025", "DD/MM/YYYY", "ORA_TO_DATE: '29/02/2025' is not a valid date for format 'DD/MM/YYYY'"},
    {"MonthThirteen", "months run to 12", "15/13/2026", "DD/MM/YYYY", "ORA_TO_DATE: '15/13/2026' is not a valid date for format 'DD/MM/YYYY'"},
    {"HourTwentyFour", "hours run to 23", "15/01/2026 24:00:00", "DD/MM/YYYY HH24:MI:SS", "ORA_TO_DATE: '15/01/2026 24:00:00' is not a valid date for format 'DD/MM/YYYY HH24:MI:SS'"},
    {"TrailingText", "text after the date is an error, not ignored", "15/01/2026x", "DD/MM/YYYY", "ORA-01830: date format picture ends before converting entire input string"},
    {"NotADate", "letters are no date", "abc", "DD/MM/YYYY", "ORA_TO_DATE: 'abc' is not a valid date for format 'DD/MM/YYYY'"},
    {"UnsupportedElement", "only DD MM YYYY HH24 MI SS are known", "15/JAN/2026", "DD/MON/YYYY", "ORA_TO_DATE: unsupported date format element in 'DD/MON/YYYY'"},
};
// clang-format on

class ToDateTest : public ::testing::TestWithParam<ToDateCase> {};

TEST_P(ToDateTest, ReadsAsOracle)
{
    const ToDateCase& c = GetParam();
    SqliteDatabase db;
    const std::string sql = std::string("SELECT ORA_TO_DATE('") + c.text + "', '" + c.format + "')";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    const bool fails = std::string(c.expected).rfind("ORA", 0) == 0; // ORA_TO_DATE's own or Oracle's error
    EXPECT_EQ(fails ? errorOf(db, sql) : db.scalar(sql), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Texts, ToDateTest, ::testing::ValuesIn(toDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Oracle treats an empty string as NULL, so '' must give NULL rather than the error for text that
// is no date.
TEST(ToDate, EmptyTextIsNull)
{
    SqliteDatabase db;
    EXPECT_EQ(db.scalar("SELECT ORA_TO_DATE('', 'DD/MM/YYYY')"), "<null>");
    EXPECT_EQ(db.scalar("SELECT ORA_TO_DATE(NULL, 'DD/MM/YYYY')"), "<null>");
}

// ---- arithmetic, SUBSTR, TO_NUMBER and SUM: the functions Oracle's semantics need on SQLite ----

struct FunctionCase {
    // Follows "SELECT " directly, so a row may add a comparison or a FROM clause. ORA_ADD(0.1,
    // 0.2) = 0.3 yields 1 only if the sum is exact in decimal; plain doubles give
    // 0.30000000000000004 and the comparison yields 0.
    const char* call;     ///< native SQLite
    // Only a text starting with "ORA-" counts as an error. As a worked value, noon on the 16th
    // minus midnight on the 15th is 36 hours, hence 1.5 days.
    const char* expected; ///< the value, "<null>", or the error message
    const char* why;
};

// clang-format off
const FunctionCase functionCases[] = {
    {"ORA_ADD(0.1, 0.2) = 0.3", "1", "decimals add exactly"},
    {"ORA_ADD(9223372036854775807, 1)", "9.22337203685478e+18", "a sum beyond 64 bits becomes a double, not a wrapped integer"},
    {"ORA_ADD('5', 1)", "6", "text that holds a number converts"},
    {"ORA_ADD('abc', 1)", "ORA-01722: invalid number", "other text does not"},
    {"ORA_ADD(NULL, 1)", "<null>", "NULL gives NULL"},
    {"ORA_ADD('2026-02-28 12:00:00', 1)", "2026-03-01 12:00:00", "a stored date + days"},
    {"ORA_ADD(0.5, '2026-02-28 12:00:00')", "2026-03-01 00:00:00", "days + a date"},
    {"ORA_ADD('2026-01-15 00:00:00', '2026-01-15 00:00:00')", "ORA-00975: date + date not allowed", "dates do not add"},
    {"ORA_ADD('2026-01-15 00:00:00', 1e30)", "ORA-01841: (full) year must be between -4713 and +9999, and not be 0", "beyond the calendar"},
    {"ORA_SUB('2026-01-15 00:00:00', 0.25)", "2026-01-14 18:00:00", "a date - days"},
    {"ORA_SUB('2026-01-16 12:00:00', '2026-01-15 00:00:00')", "1.5", "a date - a date is days"},
    {"ORA_SUB(1, '2026-01-15 00:00:00')", "ORA-00932: inconsistent datatypes: expected NUMBER got DATE", "a number - a date"},
    {"ORA_MUL(0.1, 3) = 0.3", "1", "decimals multiply exactly"},
    {"ORA_MUL(1e100, 1e100)", "ORA-01426: numeric overflow", "a product beyond NUMBER's 1E126"},
    {"ORA_DIV(7, 2)", "3.5", "no integer division"},
    {"ORA_DIV(-9223372036854775808, -1)", "9.22337203685478e+18", "the quotient that overflows 64 bits"},
    {"ORA_DIV(1, 0)", "ORA-01476: divisor is equal to zero", "a zero divisor"},
    {"ORA_TO_NUMBER(' 12.50 ')", "12.5", "blanks around the number"},
    {"ORA_TO_NUMBER('1,5')", "ORA-01722: invalid number", "a comma is no decimal point"},
    {"ORA_SUBSTR('abcdef', 1e30)", "<null>", "a position far beyond the end"},
    {"ORA_SUBSTR('abcdef', -1e30, 2)", "<null>", "a position far before the start"},
    {"ORA_SUBSTR('abcdef', 2, 1e30)", "bcdef", "a length far beyond the end"},
    {"ORA_SUBSTR('abcdef', 2.9, 2.9)", "bc", "fractions are cut off"},
    {"ORA_SUBSTR('abcdef', 2, -1)", "<null>", "a negative length"},
    {"ORA_SUBSTR('ação', -3, 2)", "çã", "positions count characters"},
    {"SUM(x) FROM (SELECT 0.01 x UNION ALL SELECT 65.4 UNION ALL SELECT 34.59)", "100", "SUM adds exactly"},
    {"SUM(x) FROM (SELECT NULL x UNION ALL SELECT '2')", "2", "SUM skips NULL and converts text"},
    {"SUM(x) FROM (SELECT 'abc' x)", "ORA-01722: invalid number", "SUM of text that is no number"},
    {"SUM(x) FROM (SELECT NULL x)", "<null>", "SUM of only NULLs"},
};
// clang-format on

TEST(OracleArithmetic, ComputesAsOracle)
{
    // The rows share one connection, so a row that fails must leave it usable for those that
    // follow.
    SqliteDatabase db;
    for (const FunctionCase& c : functionCases) {
        const std::string sql = std::string("SELECT ") + c.call;
        const bool fails = std::string(c.expected).rfind("ORA-", 0) == 0;
        // The call is added to the message because the rows have no names of their own.
        EXPECT_EQ(fails ? errorOf(db, sql) : db.scalar(sql), c.expected) << c.call << ": " << c.why;
    }
}

// ---- sequences ----

class SequenceTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the counters start again at 999 and 0
    // whatever another test drew. The insert relies on ORA_SEQUENCES being there as soon as the
    // database is open.
    void SetUp() override
    {
        db.script("INSERT INTO ORA_SEQUENCES (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('VELKO_PEC.SQ_X', 999, 1), ('SQ_Y', 0, 10)");
    }
    SqliteDatabase db;
};

// The stored value is the last one handed out, not the next one: 999 + 1 gives 1000, and 0 + 10
// gives 10. The two sequences advance independently.
TEST_F(SequenceTest, NextvalAddsTheIncrementToTheLastValue)
{
    EXPECT_EQ(db.scalar("SELECT ORA_NEXTVAL('VELKO_PEC.SQ_X')"), "1000");
    EXPECT_EQ(db.scalar("SELECT ORA_NEXTVAL('VELKO_PEC.SQ_X')"), "1001");
    EXPECT_EQ(db.scalar("SELECT ORA_NEXTVAL('SQ_Y')"), "10");
    EXPECT_EQ(db.scalar("SELECT ORA_NEXTVAL('SQ_Y')"), "20");
    // The advance is written back to the table, not just held in memory.
    EXPECT_EQ(db.scalar("SELECT LAST_VALUE FROM ORA_SEQUENCES WHERE NAME = 'VELKO_PEC.SQ_X'"), "1001");
}

TEST_F(SequenceTest, CurrvalIsTheLastNextvalOfTheSession)
{
    // Needed for its effect only: it gives the session a current value, 999 + 1 = 1000.
    db.scalar("SELECT ORA_NEXTVAL('VELKO_PEC.SQ_X')");
    EXPECT_EQ(db.scalar("SELECT ORA_CURRVAL('VELKO_PEC.SQ_X')"), "1000");
}

// The row already holds 999, yet CURRVAL must not fall back on it; the value has to come from a
// NEXTVAL in this session.
TEST_F(SequenceTest, CurrvalBeforeNextvalFails)
{
    EXPECT_EQ(errorOf(db, "SELECT ORA_CURRVAL('VELKO_PEC.SQ_X')"),
              "sequence VELKO_PEC.SQ_X.CURRVAL is not yet defined in this session");
}

TEST_F(SequenceTest, UnknownSequenceFails)
{
    EXPECT_EQ(errorOf(db, "SELECT ORA_NEXTVAL('VELKO_PEC.NAO_EXISTE')"), "sequence VELKO_PEC.NAO_EXISTE does not exist");
    // For an unknown name CURRVAL reports the missing sequence, not the "not yet defined" error of
    // a sequence that exists.
    EXPECT_EQ(errorOf(db, "SELECT ORA_CURRVAL('VELKO_PEC.NAO_EXISTE')"), "sequence VELKO_PEC.NAO_EXISTE does not exist");
}

TEST_F(SequenceTest, RegisteringAgainKeepsTheFunctionsWorking)
{
    // Draws 10 before the functions are registered anew, so the 20 below shows that counting goes
    // on from the stored value.
    db.scalar("SELECT ORA_NEXTVAL('SQ_Y')");
    // Replaces the functions on an open connection, under another user name, while the sequence
    // table stays as it is.
    platform::db::registerOracleFunctions(db.handle(), "outro");
    EXPECT_EQ(db.scalar("SELECT ORA_NEXTVAL('SQ_Y')"), "20");
    EXPECT_EQ(db.scalar("SELECT ORA_CURRVAL('SQ_Y')"), "20");
}

// Oracle's CURRVAL belongs to the session: another connection's NEXTVAL does not change it.
TEST(Sequence, CurrvalIsPerConnection)
{
    // Two connections need a file to share one sequence table. The random part of the name keeps
    // parallel runs off each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("sql_tests_sequence_" + std::to_string(std::random_device{}()) + ".db");
    std::filesystem::remove(path);
    {
        // The inner block destroys both connections before the file is removed; Windows does not
        // delete a file that is still open.
        SqliteDatabase first(path.string());
        SqliteDatabase second(path.string());
        // INCREMENT_BY is left out, and the values 1 and 2 below show that it then counts by one.
        first.script("INSERT INTO ORA_SEQUENCES (NAME, LAST_VALUE) VALUES ('SQ_Z', 0)");
        EXPECT_EQ(first.scalar("SELECT ORA_NEXTVAL('SQ_Z')"), "1");
        // Continues from the 1 drawn on the first connection, because the last value is shared
        // through the file.
        EXPECT_EQ(second.scalar("SELECT ORA_NEXTVAL('SQ_Z')"), "2");
        EXPECT_EQ(first.scalar("SELECT ORA_CURRVAL('SQ_Z')"), "1");
    }
    std::filesystem::remove(path);
}

// ---- session functions and settings ----

TEST(SessionFunctions, UserIsTheGivenNameInUpperCase)
{
    // The second argument is the user name that ORA_USER reports, given in mixed case to show the
    // conversion.
    SqliteDatabase db(":memory:", "demo.User");
    EXPECT_EQ(db.scalar("SELECT ORA_USER()"), "DEMO.USER");
}

TEST(SessionFunctions, SysdateIsTheLocalTimeInWholeSeconds)
{
    SqliteDatabase db;
    const std::string text = db.scalar("SELECT ORA_SYSDATE()");
    std::tm parsed{};
    // Six converted fields are required before the parts are used. sscanf ignores anything after
    // the seconds, which is why the length is checked as well.
    ASSERT_EQ(std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &parsed.tm_year, &parsed.tm_mon, &parsed.tm_mday,
                          &parsed.tm_hour, &parsed.tm_min, &parsed.tm_sec), 6) << text;
    // "YYYY-MM-DD HH:MM:SS" has 19 characters, so a fraction of a second or a zone suffix would
    // fail here.
    EXPECT_EQ(text.size(), 19u);
    // std::tm counts years from 1900 and months from 0: January 2026 is stored as 126 and 0.
    parsed.tm_year -= 1900;
    parsed.tm_mon -= 1;
    // A negative value lets mktime work out whether daylight saving applies; the 0 from
    // initialization would shift summer times by an hour.
    parsed.tm_isdst = -1;
    // The clock moves on between the query and this line, so a difference below a minute is
    // accepted. A UTC time would fail wherever local time differs from it.
    EXPECT_LT(std::abs(std::difftime(std::mktime(&parsed), std::time(nullptr))), 60.0) << text;
}

// SQLite's built-in UPPER and LOWER change only ASCII letters and would leave the accented ones as
// they are. The doubled quote in the literal stands for a single apostrophe.
TEST(SessionFunctions, UpperAndLowerChangeEveryLetterAsOracleDoes)
{
    SqliteDatabase db;
    EXPECT_EQ(db.scalar("SELECT UPPER('Conceição d''Ávila 1a')"), "CONCEIÇÃO D'ÁVILA 1A");
    EXPECT_EQ(db.scalar("SELECT LOWER('SÃO JOÃO')"), "são joão");
    EXPECT_EQ(db.scalar("SELECT UPPER(12.5)"), "12.5");
    EXPECT_EQ(db.scalar("SELECT UPPER(NULL) IS NULL"), "1");
}

// By default SQLite's LIKE ignores the case of ASCII letters, so the first query would give 1
// without the connection's setting.
TEST(SessionSettings, LikeTellsCaseApart)
{
    SqliteDatabase db;
    EXPECT_EQ(db.scalar("SELECT 'abc' LIKE 'A%'"), "0");
    EXPECT_EQ(db.scalar("SELECT 'abc' LIKE 'a%'"), "1");
}

// SQLite normally leaves foreign keys unenforced until a connection turns them on, so this has to
// hold right after opening.
TEST(SessionSettings, ForeignKeysAreEnforced)
{
    SqliteDatabase db;
    EXPECT_EQ(db.scalar("PRAGMA foreign_keys"), "1");
}

} // namespace
