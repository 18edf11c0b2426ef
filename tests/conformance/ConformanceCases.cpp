/*
 * Builds a table of SQL cases that pin how Oracle treats numbers, dates, empty text, formats,
 * sequences and comparisons, and hands it out as one shared constant list. An entry pairs a query
 * with the answer it must give, with an error, or merely with some value; some entries first
 * insert rows, bind a value, name the field type expected, or carry a reason about SQLite. Small
 * helpers write the recurring SQL, and makeCases() joins them with literal statements.
 * conformanceCases() calls makeCases() on first use and returns the same list afterwards. Many
 * cases lean on data already in the database, so the two have to change together.
 */
#include "ConformanceCases.h"

#include <QDateTime>

#include <limits>

#include "Decimal.h"
#include "DecimalVariant.h"

using platform::db::Decimal;

namespace {

// Scratch rows of the session's own tables, which the case's transaction rolls back.
const QString storeNumber = QStringLiteral("INSERT INTO velko.velko_session (name, n_value) VALUES ('X', :v)");
// The text lands in c_value of the row named 'X', the name that the reading statements look for.
// One use binds an empty QString and then counts the rows WHERE c_value IS NULL, expecting 1. The
// new row has to be the sole one with a NULL there, so the table must hold no such row before the
// case starts. The other use binds a text with a NUL in its middle and so tests the path of a
// bound value; a separate case puts the NUL into the statement itself.
const QString storeText = QStringLiteral("INSERT INTO velko.velko_session (name, c_value) VALUES ('X', :v)");
// Reads back what storeNumber wrote, so the pair tests a round trip: a bound 5.0 must come back as
// 5, -0.0 as 0 and the decimal 12.50 as 12.5. The WHERE keeps to the row named 'X', so storing
// under another name would leave this query without a row. NaN and the two infinities use the same
// pair but expect an error, which would not come if such a value were quietly stored as NULL or as
// some number and then read like the others.
const QString readNumber = QStringLiteral("SELECT n_value FROM velko.velko_session WHERE name = 'X'");
// Serves the case that binds the 5 letters of antes, a NUL and the 6 letters of depois, 12
// characters in all, and expects an error. If the value were cut at the NUL instead, the insert
// would succeed and this query would read back antes, so the pair tells a refused text from a
// shortened one.
const QString readText = QStringLiteral("SELECT c_value FROM velko.velko_session WHERE name = 'X'");
// The time of noon is what makes this row useful. Minus midnight of 14/01/2026 it gives 1.5 days,
// where a date that had lost its time would give 1. Plus one day it gives 16/01/2026 12:00, and
// MAX must show 15/01/2026 12:00:00. Changing the literal means changing those answers too. The
// queries that read it name no key, so they expect this to be the table's one row: a second row
// could change the count, the maximum or the row that comes first.
const QString storeDate = QStringLiteral("INSERT INTO velko_fis.inconsistencia_contabil_pendente (chave, data) "
                                         "VALUES (1, TO_DATE('15/01/2026 12:00', 'DD/MM/YYYY HH24:MI'))");
// Pasted into statements by concatenation, because SQL lets a bind variable stand for a value but
// not for the name of an object. The cases compare two uses of the sequence with each other and
// never expect a certain number: if NEXTVAL gives 8, both uses in the row give 8 and the
// difference is 0. That matters because Oracle does not take a sequence back on rollback, so a
// fixed number would match on one run and fail on the next.
const QString sequence = QStringLiteral("VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO");

// Wraps an expression in a query with one row and one column, so 7/2 becomes SELECT 7/2 X FROM
// DUAL. The text is pasted in as it stands, so it must be SQL with its quotes already in place, as
// in 'abc' + 1. The parameter is a QString because one case puts a NUL inside the text: built with
// QChar(0), it keeps the characters after the NUL, where a plain char pointer would end the
// expression there. Accented literals such as 'ação' convert from UTF-8, so the source file has to
// stay in that encoding.
QString fromDual(const QString& expression) { return "SELECT " + expression + " X FROM DUAL"; }
// Turns the truth of a condition into a number that can be compared. DUAL has one row, so a true
// condition counts 1: '10' > 9 gives 1 and '10' > 19 gives 0. COUNT without GROUP BY returns a row
// even when nothing matches, so a false condition still yields the answer 0 instead of an empty
// result. A condition that is NULL also counts 0, so an expected 0 cannot tell false from unknown.
// A condition that cannot be evaluated, such as 'abc' = 5, is paired with an expected error
// instead.
QString countWhere(const QString& condition) { return "SELECT COUNT(*) N FROM DUAL WHERE " + condition; }
QVariant decimal(const char* text) { return platform::db::variantOf(*Decimal::parse(text)); }

// Marks the cases whose numbers fit neither of SQLite's two forms. 12345678901234567890 is above
// the largest 64-bit integer, 9223372036854775807, and has 20 significant digits, too many for a
// double. The value with 38 digits and the literal 0.1234567890123456789, with 19, carry the mark
// for the same reason. Two near neighbours go without it: 1234567890.12345 has exactly 15 digits,
// and LargestInteger has 19 but is still a 64-bit integer. A new numeric case needs the mark when
// it passes both limits.
const char* const sqliteDigits = "SQLite keeps 64-bit integers and doubles, which hold 15 significant digits";

// clang-format off
std::vector<ConformanceCase> makeCases()
{
    // Entries are filled by position: name, reason, statements run first, query, expected result,
    // bound value, field type name, SQLite reason. To reach a later slot the earlier ones must be
    // written, so LongLiteral passes {} for no bound value and nullptr for no field type. The
    // expected text joins columns with |, as in 100|3, writes NULL as empty text, and covers the
    // first row: NullsSortFirstDescending gets a NULL row and then 1, and expects an empty answer.
    // Backslashes are doubled for C++, so 'a\\%' reaches the database with one.
    return {
        // ---- numbers: what was typed is what is stored, compared and read ----
        {"BoundDoubleIsFoundByItsLiteral", "the shortest text of the double 33.3 is stored, which equals the literal 33.3",
         {storeNumber}, "SELECT COUNT(*) N FROM velko.velko_session WHERE n_value = 33.3", answer("1"), 33.3},
        {"BoundDoubleReadsBackAsTyped", "NUMBER holds the decimal 33.3, not a binary neighbour of it",
         {storeNumber}, readNumber, answer("33.3"), 33.3},
        {"BoundWholeDoubleIsAnInteger", "5.0 is the NUMBER 5", {storeNumber}, readNumber, answer("5"), 5.0},
        {"BoundNegativeZeroIsZero", "NUMBER has no negative zero", {storeNumber}, readNumber, answer("0"), -0.0},
        {"BoundDecimalOfFifteenDigits", "a NUMBER keeps every digit typed", {storeNumber}, readNumber,
         answer("1234567890.12345"), decimal("1234567890.12345")},
        {"BoundDecimalOfTwentyDigits", "NUMBER holds 38 digits: 12345678901234567890 is not rounded to a double",
         {storeNumber}, readNumber, answer("12345678901234567890"), decimal("12345678901234567890"), nullptr, sqliteDigits},
        {"BoundDecimalOfThirtyEightDigits", "NUMBER holds 38 significant digits exactly",
         {storeNumber}, readNumber, answer("1234567890123456789.0123456789012345678"),
         decimal("1234567890123456789.0123456789012345678"), nullptr, sqliteDigits},
        {"LargestInteger", "a 64-bit integer is exact on both", {storeNumber}, readNumber,
         answer("9223372036854775807"), qlonglong(9223372036854775807LL)},
        {"NanIsRefused", "no NUMBER is not a number", {storeNumber}, readNumber, anError,
         std::numeric_limits<double>::quiet_NaN()},
        {"InfinityIsRefused", "NUMBER has no infinity", {storeNumber}, readNumber, anError, std::numeric_limits<double>::infinity()},
        {"NegativeInfinityIsRefused", "NUMBER has no infinity", {storeNumber}, readNumber, anError, -std::numeric_limits<double>::infinity()},
        {"TrailingZerosOfALiteralAreDropped", "12.50 is the NUMBER 12.5", {}, fromDual("12.50"), answer("12.5")},
        {"TrailingZerosOfAStoredValueAreDropped", "the NUMBER 12.50 reads back as 12.5", {storeNumber}, readNumber,
         answer("12.5"), decimal("12.50")},
        {"SmallNumberHasNoExponent", "a field shows 0.000001 in full", {}, fromDual("0.000001"), answer("0.000001")},
        {"ExponentLiteral", "1.5E3 is the NUMBER 1500", {}, fromDual("1.5E3"), answer("1500")},
        {"LongLiteral", "a literal keeps all its digits", {}, fromDual("0.1234567890123456789"),
         answer("0.1234567890123456789"), {}, nullptr, sqliteDigits},
        {"SumOfStoredDecimalsIsExact", "Oracle adds decimals exactly: 0.01 + 65.4 + 34.59 is 100, not more",
         {"INSERT INTO velko.velko_session (name, n_value) VALUES ('A', 0.01)",
          "INSERT INTO velko.velko_session (name, n_value) VALUES ('B', 65.4)",
          "INSERT INTO velko.velko_session (name, n_value) VALUES ('C', 34.59)"},
         "SELECT SUM(n_value) T, COUNT(*) N FROM velko.velko_session HAVING SUM(n_value) = 100", answer("100|3")},
        {"SumOfNothingIsNull", "SUM over no row is NULL", {}, "SELECT SUM(n_value) T FROM velko.velko_session", answer("")},
        {"AdditionIsExact", "0.1 + 0.2 is 0.3 in decimal", {}, countWhere("0.1 + 0.2 = 0.3"), answer("1")},
        {"SubtractionIsExact", "1 - 0.9 is 0.1 in decimal", {}, fromDual("1 - 0.9"), answer("0.1")},
        {"MultiplicationIsExact", "0.1 * 3 is 0.3 in decimal", {}, countWhere("0.1 * 3 = 0.3"), answer("1")},
        {"TextInArithmeticIsConverted", "'5' + 1 converts the text to a number", {}, fromDual("'5' + 1"), answer("6")},
        {"TextThatIsNoNumberInArithmetic", "ORA-01722: invalid number", {}, fromDual("'abc' + 1"), anError},

        // ---- division ----
        {"DivisionOfIntegerLiterals", "7/2 is 3.5: Oracle has no integer division", {}, fromDual("7/2"), answer("3.5")},
        {"DivisionOfANegative", "-7/2 is -3.5", {}, fromDual("-7/2"), answer("-3.5")},
        {"DivisionWithoutRemainder", "6/3 is the NUMBER 2", {}, fromDual("6/3"), answer("2")},
        {"DivisionOfStoredIntegers", "a stored 7 divided by 2 is 3.5", {storeNumber},
         "SELECT n_value / 2 X FROM velko.velko_session", answer("3.5"), 7},
        {"DivisionInACondition", "the quotient compares exactly", {storeNumber},
         "SELECT COUNT(*) N FROM velko.velko_session WHERE n_value / 2 = 3.5", answer("1"), 7},
        {"DivisionOfDecimals", "0.3/0.1 is exactly 3", {}, countWhere("0.3 / 0.1 = 3"), answer("1")},
        {"DivisionOfCount", "COUNT(*)/2 divides exactly too", {}, "SELECT COUNT(*)/2 X FROM velko_fis.empresa", answer("2.5")},
        {"DivisionByZero", "ORA-01476: divisor is equal to zero", {}, fromDual("1/0"), anError},
        {"DivisionOfNull", "NULL divided is NULL", {}, fromDual("NULL/2"), answer("")},

        // ---- dates: + and - count days ----
        {"DateMinusDays", "date - 1 is the day before", {},
         fromDual("TO_CHAR(TO_DATE('15/01/2026', 'DD/MM/YYYY') - 1, 'DD/MM/YYYY')"), answer("14/01/2026")},
        {"DatePlusAFractionOfADay", "date + 0.5 is twelve hours later", {},
         fromDual("TO_CHAR(TO_DATE('15/01/2026', 'DD/MM/YYYY') + 0.5, 'DD/MM/YYYY HH24:MI:SS')"), answer("15/01/2026 12:00:00")},
        {"DatePlusAnHour", "date + 1/24 is one hour later, to the second", {},
         fromDual("TO_CHAR(TO_DATE('15/01/2026', 'DD/MM/YYYY') + 1/24, 'DD/MM/YYYY HH24:MI:SS')"), answer("15/01/2026 01:00:00")},
        {"DaysPlusDate", "days + date is a date too", {},
         fromDual("TO_CHAR(2 + TO_DATE('31/12/2025', 'DD/MM/YYYY'), 'DD/MM/YYYY')"), answer("02/01/2026")},
        {"DateMinusDateIsDays", "the difference of two dates is a number of days", {},
         fromDual("TO_DATE('16/01/2026 12:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('15/01/2026', 'DD/MM/YYYY')"), answer("1.5")},
        {"SysdateMinusOneIsADate", "SYSDATE - 1 is yesterday at this time, a DATE", {}, fromDual("SYSDATE - 1"), anyValue,
         {}, "TDateTimeField"},
        {"SysdateMinusOneIsBeforeSysdate", "and it is earlier than SYSDATE", {}, countWhere("SYSDATE - 1 < SYSDATE"), answer("1")},
        {"StoredDatePlusDays", "a DATE column + 1 is the next day at the same time", {storeDate},
         "SELECT TO_CHAR(data + 1, 'DD/MM/YYYY HH24:MI') X FROM velko_fis.inconsistencia_contabil_pendente", answer("16/01/2026 12:00")},
        {"StoredDateMinusDate", "a DATE column - a date is days", {storeDate},
         "SELECT data - TO_DATE('14/01/2026', 'DD/MM/YYYY') X FROM velko_fis.inconsistencia_contabil_pendente", answer("1.5")},
        {"StoredDatesMinusEachOther", "a DATE column minus a DATE column is days", {storeDate},
         "SELECT data - data X FROM velko_fis.inconsistencia_contabil_pendente", answer("0")},
        {"DateDifferenceInACondition", "days compare with a number", {storeDate},
         "SELECT COUNT(*) N FROM velko_fis.inconsistencia_contabil_pendente WHERE data - TO_DATE('14/01/2026', 'DD/MM/YYYY') > 1",
         answer("1")},
        {"DatePlusDate", "ORA-00975: date + date not allowed", {}, fromDual("SYSDATE + SYSDATE"), anError},
        {"ImpossibleDate", "ORA-01839: 31 February does not exist", {}, fromDual("TO_DATE('31/02/2026', 'DD/MM/YYYY')"), anError},
        {"BoundDateRoundTrip", "a DATE keeps the date and time to the second",
         {"INSERT INTO velko_fis.inconsistencia_contabil_pendente (chave, data) VALUES (1, :v)"},
         "SELECT TO_CHAR(data, 'DD/MM/YYYY HH24:MI:SS') X FROM velko_fis.inconsistencia_contabil_pendente",
         answer("15/01/2026 10:30:45"), QDateTime(QDate(2026, 1, 15), QTime(10, 30, 45))},
        {"ToDateIsADate", "TO_DATE gives a DATE; a field shows midnight as the date alone", {},
         fromDual("TO_DATE('15/01/2026', 'DD/MM/YYYY')"), answer("15/01/2026"), {}, "TDateTimeField"},

        // ---- empty text is NULL ----
        {"EmptyLiteralIsNull", "'' is NULL", {}, countWhere("'' IS NULL"), answer("1")},
        {"BoundEmptyTextIsNull", "an empty text is stored as NULL", {storeText},
         "SELECT COUNT(*) N FROM velko.velko_session WHERE c_value IS NULL", answer("1"), QString()},
        {"TrimOfBlanksIsNull", "TRIM('   ') is '' and so NULL", {}, fromDual("NVL(TRIM('   '), 'nulo')"), answer("nulo")},
        {"TrimKeepsTheMiddle", "TRIM removes blanks at both ends only", {}, fromDual("'[' || TRIM('  a b  ') || ']'"), answer("[a b]")},
        {"ReplaceToEmptyIsNull", "REPLACE that leaves nothing gives NULL", {}, fromDual("NVL(REPLACE('abc', 'abc', ''), 'nulo')"),
         answer("nulo")},
        {"ReplaceWithNullRemoves", "a NULL replacement removes the text searched", {}, fromDual("REPLACE('abcb', 'b', '')"), answer("ac")},
        {"ReplaceWithoutReplacementRemoves", "REPLACE with two arguments removes", {}, fromDual("REPLACE('abcb', 'b')"), answer("ac")},
        {"ReplaceOfNullSearchChangesNothing", "a NULL search text replaces nothing", {}, fromDual("REPLACE('abc', '', 'x')"),
         answer("abc")},
        {"SubstrPastTheEndIsNull", "SUBSTR after the last character is NULL", {}, fromDual("NVL(SUBSTR('abc', 5), 'nulo')"),
         answer("nulo")},
        {"SubstrFromTheEnd", "a negative position counts from the end", {}, fromDual("SUBSTR('abcdef', -2)"), answer("ef")},
        {"SubstrFromZero", "position 0 is position 1", {}, fromDual("SUBSTR('abcdef', 0, 2)"), answer("ab")},
        {"SubstrWithLength", "position and length", {}, fromDual("SUBSTR('abcdef', 2, 3)"), answer("bcd")},
        {"SubstrOfNoCharacters", "a length below 1 gives NULL", {}, fromDual("NVL(SUBSTR('abc', 2, 0), 'nulo')"), answer("nulo")},
        {"SubstrBeforeTheStart", "a negative position before the first character gives NULL", {},
         fromDual("NVL(SUBSTR('abc', -5, 2), 'nulo')"), answer("nulo")},
        {"SubstrCountsCharacters", "positions count characters, not bytes", {}, fromDual("SUBSTR('ação', 2, 2)"), answer("çã")},
        {"ConcatenationOfNullsIsNull", "|| of NULLs only is NULL", {}, fromDual("NVL(NULL || NULL, 'nulo')"), answer("nulo")},
        {"ConcatenationSkipsNull", "|| treats NULL as no text", {}, fromDual("'a' || NULL || 'b'"), answer("ab")},
        {"LengthOfEmptyIsNull", "LENGTH('') is LENGTH(NULL)", {}, fromDual("LENGTH('')"), answer("")},

        // ---- TO_CHAR ----
        {"ToCharTooWideIsHashes", "a number wider than its format is #, format and sign wide", {}, fromDual("TO_CHAR(123, '09')"),
         answer("###")},
        {"ToCharRoundingTooWide", "9.999 rounds to 10.00, which no longer fits", {}, fromDual("TO_CHAR(9.999, '9.99')"),
         answer("#####")},
        {"ToCharLeadingZero", "0 prints the leading zero after the sign position", {}, fromDual("TO_CHAR(5, '09')"), answer(" 05")},
        {"ToCharGroups", "',' groups digits and the fraction is padded", {}, fromDual("TO_CHAR(1234.5, '9,999.99')"),
         answer(" 1,234.50")},
        {"ToCharRoundsHalfAwayFromZero", "Oracle rounds -0.125 to -0.13", {}, fromDual("TO_CHAR(-0.125, '0.99')"), answer("-0.13")},
        {"ToCharFillMode", "FM drops blanks and the trailing zeros on 9", {}, fromDual("TO_CHAR(1.5, 'FM999.99')"), answer("1.5")},
        {"ToCharOfNumericText", "text that holds a number is formatted as the number", {}, fromDual("TO_CHAR('7', '09')"),
         answer(" 07")},
        {"ToCharOfADate", "date elements of a DATE", {},
         fromDual("TO_CHAR(TO_DATE('15/01/2026 08:05:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')"),
         answer("15/01/2026 08:05:09")},

        // ---- sequences ----
        {"TwoNextvalInOneRowAreOne", "a sequence advances once per row, whatever its NEXTVALs", {},
         "SELECT " + sequence + ".NEXTVAL - " + sequence + ".NEXTVAL D FROM DUAL", answer("0")},
        {"CurrvalInTheRowOfNextval", "CURRVAL in the row of a NEXTVAL reads that value", {},
         "SELECT " + sequence + ".CURRVAL - " + sequence + ".NEXTVAL D FROM DUAL", answer("0")},
        {"NextvalInASortedQueryIsRefused", "ORA-02287: Oracle numbers rows as they come, never after sorting them", {},
         "SELECT " + sequence + ".NEXTVAL N, codigo_empresa FROM velko_fis.empresa ORDER BY codigo_empresa", anError},
        {"TwoNextvalInOneInsert", "an INSERT's NEXTVALs give its row one value",
         {"INSERT INTO velko.velko_session (name, n_value, c_value) VALUES ('X', " + sequence + ".NEXTVAL, " + sequence + ".NEXTVAL)"},
         "SELECT COUNT(*) N FROM velko.velko_session WHERE TO_NUMBER(c_value) = n_value", answer("1")},

        // ---- text compared with a number ----
        {"TextGreaterThanNumber", "'10' > 9 compares the numbers 10 and 9", {}, countWhere("'10' > 9"), answer("1")},
        {"TextNotGreaterThanNumber", "'10' > 19 is false as numbers, though true as text", {}, countWhere("'10' > 19"), answer("0")},
        {"NumberEqualsText", "5 = '5'", {}, countWhere("5 = '5'"), answer("1")},
        {"NumberEqualsTextWithBlanks", "TO_NUMBER takes blanks around the digits", {}, countWhere("5 = ' 5 '"), answer("1")},
        {"TextThatIsNoNumberCompared", "ORA-01722: 'abc' is no number", {}, countWhere("'abc' = 5"), anError},
        {"NumberInListOfTexts", "the texts of the list convert", {}, countWhere("5 IN ('5', '6')"), answer("1")},
        {"TextBetweenNumbers", "'7' lies between 5 and 10 as a number", {}, countWhere("'7' BETWEEN 5 AND 10"), answer("1")},
        {"TextFunctionComparedWithNumber", "UPPER('10') is text, converted for the comparison", {}, countWhere("UPPER('10') > 9"),
         answer("1")},
        {"NumberColumnEqualsText", "a NUMBER column compared with text converts the text", {},
         "SELECT COUNT(*) N FROM velko_fis.empresa WHERE codigo_empresa = '5'", answer("1")},
        {"NumberColumnEqualsBoundText", "a key bound as text finds its row, as BuscaValor binds it", {},
         "SELECT razao_social X FROM velko_fis.empresa WHERE codigo_empresa = :v", answer("Carnes Pantanal Comércio e Indústria Ltda"),
         QStringLiteral("5")},
        {"ToNumberOfText", "TO_NUMBER reads the number", {}, fromDual("TO_NUMBER('12.50')"), answer("12.5")},
        {"ToNumberOfNoNumber", "ORA-01722: invalid number", {}, fromDual("TO_NUMBER('x')"), anError},

        // ---- the field type of a computed column ----
        {"ConcatenationIsText", "|| gives a VARCHAR2", {}, fromDual("'a' || 'b'"), answer("ab"), {}, "TStringField"},
        {"UpperIsText", "UPPER of a VARCHAR2 column is a VARCHAR2", {},
         "SELECT UPPER(nome_fantasia) X FROM velko_fis.empresa WHERE codigo_empresa = 1", answer("VELKO MATRIZ"), {}, "TStringField"},
        {"NvlOfTextIsText", "NVL has the type of its first argument", {},
         "SELECT NVL(nome_fantasia, 'x') X FROM velko_fis.empresa WHERE codigo_empresa = 1", answer("Velko Matriz"), {}, "TStringField"},
        {"DecodeToTextIsText", "DECODE has the type of its first result", {},
         "SELECT DECODE(codigo_empresa, 1, 'um', 'outro') X FROM velko_fis.empresa WHERE codigo_empresa = 1", answer("um"), {},
         "TStringField"},
        {"CountIsANumber", "COUNT is a NUMBER", {}, "SELECT COUNT(*) X FROM velko_fis.empresa", answer("5"), {}, "TFloatField"},
        {"ArithmeticIsANumber", "1 + 1 is a NUMBER", {}, fromDual("1 + 1"), answer("2"), {}, "TFloatField"},
        {"SysdateIsADate", "SYSDATE is a DATE", {}, fromDual("SYSDATE"), anyValue, {}, "TDateTimeField"},
        {"MaximumOfDatesIsADate", "MAX of a DATE column is a DATE", {storeDate},
         "SELECT MAX(data) X FROM velko_fis.inconsistencia_contabil_pendente", answer("15/01/2026 12:00:00"), {}, "TDateTimeField"},
        {"ClobColumnIsMemo", "a CLOB column is a memo", {},
         "SELECT termo_de_aceite X FROM velko_pec.parametro_ordem_compra_gado WHERE termo_de_aceite IS NOT NULL", anyValue, {},
         "TMemoField"},

        // ---- NUL and length in characters ----
        {"TextWithNulIsRefused", "the text would be cut at NUL, so it is refused", {storeText}, readText, anError,
         QStringLiteral("antes") + QChar(0) + QStringLiteral("depois")},
        {"StatementWithNulIsRefused", "a literal would be cut at NUL, so it is refused", {},
         fromDual(QStringLiteral("'antes") + QChar(0) + QStringLiteral("depois'")), anError},
        {"LengthCountsCharacters", "VARCHAR2(5) in character semantics takes five accented letters",
         {"INSERT INTO velko_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (99, :v, 'x')"},
         "SELECT codigo_especie X FROM velko_fin.especie_titulo WHERE sequencial_especie_titulo = 99", answer("açãoé"),
         QStringLiteral("açãoé")},
        {"LengthBeyondTheColumn", "ORA-12899: six characters do not fit VARCHAR2(5)",
         {"INSERT INTO velko_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (99, :v, 'x')"},
         "SELECT codigo_especie X FROM velko_fin.especie_titulo WHERE sequencial_especie_titulo = 99", anError,
         QStringLiteral("açãoéi")},

        // ---- literals and LIKE: a backslash is an ordinary character ----
        {"BackslashInALiteral", "a backslash is a character", {}, fromDual("'C:\\dir'"), answer("C:\\dir")},
        {"BackslashInAPattern", "LIKE has no escape character unless one is named", {}, countWhere("'a\\b' LIKE 'a\\b'"), answer("1")},
        {"BackslashBeforeAWildcard", "'a\\%' matches texts that start with a backslash after a", {},
         countWhere("'a\\xyz' LIKE 'a\\%' AND 'a%' NOT LIKE 'a\\%'"), answer("1")},
        {"NamedEscapeCharacter", "ESCAPE names the character that makes % literal", {}, countWhere("'50%' LIKE '50\\%' ESCAPE '\\'"),
         answer("1")},
        {"FilterValueWithQuoteStaysALiteral", "the filter's value \\' OR 1=1 -- is text to search for", {},
         "SELECT COUNT(*) N FROM velko_fis.empresa WHERE razao_social LIKE '%\\'' OR 1=1 --%'", answer("0")},
        {"LikeTellsCaseApart", "Oracle's LIKE is case-sensitive", {}, countWhere("'ABC' LIKE 'abc'"), answer("0")},

        {"ToDateWithTextAfterTheFormat", "ORA-01830: the format ends before the text", {},
         fromDual("TO_DATE('15/01/2026 12', 'DD/MM/YYYY')"), anError},
        {"ToDateWithLettersAfterTheFormat", "ORA-01830: the format ends before the text", {},
         fromDual("TO_DATE('15/01/2026x', 'DD/MM/YYYY')"), anError},
        {"ToDateWithTheTimeLeftOut", "the text may end before the format's time elements", {},
         fromDual("TO_CHAR(TO_DATE('15/01/2026', 'DD/MM/YYYY HH24:MI'), 'DD/MM/YYYY HH24:MI')"), answer("15/01/2026 00:00")},

        // ---- numbers to text: the shortest form, as Oracle writes a NUMBER ----
        {"ConcatenatedStoredNumberDropsTrailingZeros", "the NUMBER stored from 12.50 is 12.5, so || writes 12.5",
         {"INSERT INTO velko.velko_session (name, n_value) VALUES ('X', 12.50)"},
         "SELECT n_value || '' X FROM velko.velko_session", answer("12.5")},
        {"ConcatenatedFractionHasNoLeadingZero", "Oracle writes 0.5 as .5", {}, fromDual("0.5 || ''"), answer(".5")},
        {"ConcatenatedNegativeFraction", "Oracle writes -0.5 as -.5", {}, fromDual("'[' || -0.5 || ']'"), answer("[-.5]")},
        {"ConcatenatedWholeNumber", "a whole number has no point", {}, fromDual("'N' || 10"), answer("N10")},
        {"ConcatenatedBoundFraction", "a bound 0.50 is the NUMBER .5",
         {storeNumber}, "SELECT 'v=' || n_value X FROM velko.velko_session", answer("v=.5"), decimal("0.50")},
        {"ToCharWithoutFormatOfANumber", "TO_CHAR without a format writes the shortest form",
         {"INSERT INTO velko.velko_session (name, n_value) VALUES ('X', 1.50)"},
         "SELECT TO_CHAR(n_value) X FROM velko.velko_session", answer("1.5")},
        {"ToCharWithoutFormatOfAFraction", "TO_CHAR(0.25) is .25", {}, fromDual("TO_CHAR(0.25)"), answer(".25")},
        {"LikeOnANumberColumnSeesTheShortestForm", "12.50 converts to '12.5', which ends in .5",
         {"INSERT INTO velko.velko_session (name, n_value) VALUES ('X', 12.50)"},
         "SELECT COUNT(*) N FROM velko.velko_session WHERE n_value LIKE '%.5'", answer("1")},

        // ---- other functions ----
        {"UpperOfAccentedLetters", "UPPER changes every letter", {}, fromDual("UPPER('ação')"), answer("AÇÃO")},
        {"DecodeMatchesNull", "DECODE's NULL search value matches NULL", {}, fromDual("DECODE(NULL, NULL, 'nulo', 'outro')"),
         answer("nulo")},
        {"RoundHalfAwayFromZero", "ROUND of the NUMBER 2.675 is 2.68", {}, fromDual("ROUND(2.675, 2)"), answer("2.68")},
        {"NullsSortLast", "ascending order puts NULL last",
         {"INSERT INTO velko.velko_session (name, n_value) VALUES ('A', NULL)",
          "INSERT INTO velko.velko_session (name, n_value) VALUES ('B', 1)"},
         "SELECT n_value FROM velko.velko_session ORDER BY n_value", answer("1")},
        {"NullsSortFirstDescending", "descending order puts NULL first",
         {"INSERT INTO velko.velko_session (name, n_value) VALUES ('A', NULL)",
          "INSERT INTO velko.velko_session (name, n_value) VALUES ('B', 1)"},
         "SELECT n_value FROM velko.velko_session ORDER BY n_value DESC", answer("")},
        {"UserIsTheSessionsUser", "USER is the user name in upper case", {}, fromDual("USER"), answer("DEMO")},
    };
}
// clang-format on

} // namespace

// Beyond their own inserts, the cases expect certain data. The empresa table must have five rows,
// since COUNT(*) must be 5 and COUNT(*)/2 must be 2.5, and its rows with codes 1 and 5 are
// compared by name, letter for letter. At least one termo_de_aceite must not be NULL, and the
// session's user must show as DEMO. The session table must start empty, because one case inserts
// three rows and expects 100|3 as sum and count over the whole table. Rows left behind by one case
// would upset others, so its inserts must be undone before the next begins.
const std::vector<ConformanceCase>& conformanceCases()
{
    // The list is built on the first call and kept; if several threads make that call at once, the
    // language lets one build it while the others wait. makeCases() reads the strings defined at
    // the top of the namespace, which may be set up only during static initialization. The first
    // call therefore belongs after that phase, for example in a running test. A static object of
    // another source file that called this from its constructor could find those strings not yet
    // built, since the order between source files is not fixed.
    static const std::vector<ConformanceCase> cases = makeCases();
    // Callers get a reference to the static list, not a copy. It lasts until static objects are
    // destroyed at exit, so references to its elements can be kept for a whole run, and const bars
    // adding or reordering cases meanwhile. No entry reads what an earlier entry stored: those
    // that need rows list their own inserts. Given the clean start described above, one case can
    // run alone or in another order with the same answer.
    return cases;
}
