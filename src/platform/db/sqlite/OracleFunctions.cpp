/*
 * Gives an SQLite connection functions that behave like Oracle's: text, date and number
 * conversion, exact arithmetic, SUM and sequences. registerOracleFunctions() sets up the
 * connection and binds each SQL name to a callback. The callbacks read their arguments through
 * textArgument(), numberArgument() or dateArgument(), compute on Decimal or DateTime values and
 * hand back an SQLite result. Failures travel inside as FunctionError and are turned into the
 * statement's error before control returns to SQLite. The two sequence functions share one
 * SequenceSession with the caller, while the counters themselves live in the ORA_SEQUENCES table.
 */
#include "OracleFunctions.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "../DatabaseError.h"
#include "../Decimal.h"

namespace platform::db {

namespace {

// ---- text helpers ----

std::string upperAscii(std::string text)
{
    // Changes ASCII letters only and keeps the length, so an index into the result fits the
    // original text too; parseDateFormat() depends on that.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiAlnum(char c) { return isAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::optional<std::string> textArgument(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    // The text must be fetched before its size: fetching may convert the value to UTF-8, and the
    // byte count then belongs to that form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

void resultText(sqlite3_context* context, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once, as the string usually dies when the
    // callback returns.
    sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* context, const std::string& message)
{
    sqlite3_result_error(context, message.c_str(), static_cast<int>(message.size()));
}

// A failure of a function, reported to SQLite as the statement's error.
struct FunctionError {
    std::string message;
};

// ---- numbers: exact decimals, as Oracle's NUMBER ----

const char* const invalidNumber = "ORA-01722: invalid number";

// A number argument, exactly; none for NULL. Text converts as Oracle converts it, or fails.
std::optional<Decimal> numberArgument(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return Decimal(std::int64_t(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: {
        // A stored double holds at most 15 digits of what was stored; more are noise.
        const auto number = Decimal::fromDouble(sqlite3_value_double(value), Decimal::doubleDigits);
        if (!number)
            throw FunctionError{"ORA-01426: numeric overflow"};
        return number;
    }
    default: {
        const std::string text = *textArgument(value);
        // Blanks around the number are dropped: "  12.5 " has first 2 and last 5, so the four
        // characters "12.5" are parsed. Empty or all-blank text has no first character and is an
        // invalid number.
        const std::size_t first = text.find_first_not_of(' ');
        const std::size_t last = text.find_last_not_of(' ');
        const auto number = first == std::string::npos ? std::nullopt
                                                       : Decimal::parse(std::string_view(text).substr(first, last - first + 1));
        if (!number)
            throw FunctionError{invalidNumber};
        return number;
    }
    }
}

// A whole number as an integer, any other as a double, which keeps the 15 digits SQLite keeps.
void resultNumber(sqlite3_context* context, const Decimal& number)
{
    if (!number.fitsNumber())
        throw FunctionError{"ORA-01426: numeric overflow"};
    // 10 / 5 comes back as the integer 2 and 10 / 4 as the double 2.5. A whole number too large
    // for 64 bits also becomes a double.
    if (const auto whole = number.toInt64())
        return sqlite3_result_int64(context, *whole);
    sqlite3_result_double(context, number.toDouble());
}

// Runs a function body, reporting its failure as the statement's error.
template <typename Body> void reporting(sqlite3_context* context, Body body)
{
    // SQLite calls these functions from C code, which a FunctionError must not pass through, so it
    // ends here.
    try {
        body();
    } catch (const FunctionError& error) {
        resultError(context, error.message);
    }
}

// ---- dates: Oracle DATE values are stored as 'YYYY-MM-DD HH:MM:SS' ----

enum class DateField { Year, Month, Day, Hour, Minute, Second, Literal };

// The order of DateField is the order of the parts. Literal comes after the six parts and must
// never be used as an index.
struct DateTime {
    std::array<int, 6> parts{}; ///< indexed by DateField

    int& operator[](DateField field) { return parts[static_cast<std::size_t>(field)]; }
    int operator[](DateField field) const { return parts[static_cast<std::size_t>(field)]; }
};

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Accepts years 1 to 9999 and real calendar days: 29 February passes for 2024, where lastDay is 28
// + 1, but not for 2023.
bool isValid(const DateTime& d)
{
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = d[DateField::Year], month = d[DateField::Month], day = d[DateField::Day];
    // The month has to be checked before it indexes monthDays below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const int lastDay = monthDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    return day <= lastDay && d[DateField::Hour] <= 23 && d[DateField::Minute] <= 59 && d[DateField::Second] <= 59;
}

// Fixed widths with leading zeros make stored dates sort as text in time order, and give
// parseStoredDate() the ten-character date part it insists on.
std::string storedText(const DateTime& d)
{
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d[DateField::Year], d[DateField::Month],
                  d[DateField::Day], d[DateField::Hour], d[DateField::Minute], d[DateField::Second]);
    return buffer;
}

// Reads a stored date: 'YYYY-MM-DD' with an optional ' HH:MM[:SS[.fff]]' or 'T...' time.
std::optional<DateTime> parseStoredDate(const std::string& text)
{
    DateTime d;
    int consumed = 0;
    const int dateFields =
        std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &d[DateField::Year], &d[DateField::Month], &d[DateField::Day], &consumed);
    // Requiring ten consumed characters refuses short forms: "2024-1-5" yields three fields but
    // only eight characters.
    if (dateFields != 3 || consumed != 10)
        return std::nullopt;
    if (text.size() > 10) {
        int timeConsumed = 0;
        // The first %n records the length after the minutes and the second overwrites it after the
        // seconds: 5 for "10:30", 8 for "10:30:15". Without seconds that part keeps its 0.
        const int fields = std::sscanf(text.c_str() + 11, "%2d:%2d%n:%2d%n", &d[DateField::Hour], &d[DateField::Minute],
                                       &timeConsumed, &d[DateField::Second], &timeConsumed);
        if ((text[10] != ' ' && text[10] != 'T') || fields < 2)
            return std::nullopt;
        // Whatever follows the recognized time must begin with '.', and is then ignored:
        // "10:30:15.250" is read as 10:30:15, while "10:30:" is refused.
        const std::string_view rest = std::string_view(text).substr(11 + static_cast<std::size_t>(timeConsumed));
        if (!rest.empty() && rest[0] != '.')
            return std::nullopt;
    }
    return isValid(d) ? std::optional(d) : std::nullopt;
}

struct DateElement {
    DateField field;
    std::string literal; ///< separators and quoted text
};

// Serves both directions: the digits formatDate() pads to and the most digits readDate() takes for
// one element.
int widthOf(DateField field) { return field == DateField::Year ? 4 : 2; }

// A separator character, or "quoted text" without its quotes; advances `i` past it.
DateElement literalAt(std::string_view format, std::size_t& i)
{
    if (format[i] != '"')
        return {DateField::Literal, std::string(1, format[i++])};
    // In DD"th" the quote at index 2 closes at 5, giving the literal "th" and moving `i` to 6.
    // Without a closing quote the literal runs to the end of the format.
    const std::size_t close = std::min(format.find('"', i + 1), format.size());
    DateElement element{DateField::Literal, std::string(format.substr(i + 1, close - i - 1))};
    i = std::min(close + 1, format.size());
    return element;
}

// The element named at `i` of an upper-cased format; advances `i` past it.
std::optional<DateField> fieldAt(std::string_view upperFormat, std::size_t& i)
{
    static constexpr std::pair<std::string_view, DateField> names[] = {
        {"YYYY", DateField::Year}, {"HH24", DateField::Hour}, {"MM", DateField::Month},
        {"DD", DateField::Day},    {"MI", DateField::Minute}, {"SS", DateField::Second},
    };
    for (const auto& [name, field] : names) {
        // No name is the beginning of another, so the order of the table does not matter. The
        // caller guarantees that `i` lies inside the format.
        if (upperFormat.substr(i, name.size()) == name) {
            i += name.size();
            return field;
        }
    }
    return std::nullopt;
}

// The elements of an Oracle date format made of DD, MM, YYYY, HH24, MI, SS and separators.
std::vector<DateElement> parseDateFormat(std::string_view format, const char* function)
{
    std::vector<DateElement> elements;
    const std::string upper = upperAscii(std::string(format));
    std::size_t i = 0;
    while (i < upper.size()) {
        // Elements are recognized in the upper-cased copy, but literals are cut from the original
        // format so that quoted text keeps its letter case. The opening quote is not alphanumeric
        // and so leads to literalAt().
        if (!isAsciiAlnum(upper[i])) {
            elements.push_back(literalAt(format, i));
        } else if (const auto field = fieldAt(upper, i)) {
            elements.push_back({*field, {}});
        } else {
            // Letters outside quotes must form a known element: 'MON' or a plain 'HH' is refused
            // instead of being copied to the output.
            throw FunctionError{std::string(function) + ": unsupported date format element in '" +
                                std::string(format) + "'"};
        }
    }
    return elements;
}

std::string formatDate(const DateTime& d, const std::vector<DateElement>& elements)
{
    std::string text;
    for (const DateElement& element : elements) {
        if (element.field == DateField::Literal) {
            text += element.literal;
            continue;
        }
        char buffer[8];
        // The star takes the width from the argument list, so month 3 prints as "03" and year 987
        // as "0987".
        std::snprintf(buffer, sizeof buffer, "%0*d", widthOf(element.field), d[element.field]);
        text += buffer;
    }
    return text;
}

// Oracle's TO_DATE: any run of non-alphanumeric characters matches a separator, a number may
// be shorter than its element, and the input may end before the time elements, not after the
// format's last one.
std::optional<DateTime> readDate(std::string_view text, const std::vector<DateElement>& elements)
{
    DateTime d;
    bool hasYear = false, hasMonth = false, hasDay = false;
    std::size_t pos = 0;
    auto skipSeparators = [&] {
        while (pos < text.size() && !isAsciiAlnum(text[pos]))
            ++pos;
    };
    for (const DateElement& element : elements) {
        // Runs before each element, so a literal in the format needs no step of its own:
        // '31/01/2024' can be read with 'DD.MM.YYYY'.
        skipSeparators();
        if (element.field == DateField::Literal)
            continue;
        // Relies on the time fields following the date fields in DateField; Literal, which is
        // later still, has been passed over above.
        const bool timeElement = element.field >= DateField::Hour; // Hour, Minute, Second
        // Time elements with no input left keep 0, so a bare date means midnight.
        if (pos >= text.size() && timeElement)
            break;
        int value = 0, digits = 0;
        // Stopping at the element's width splits input without separators: "20240131" with
        // 'YYYYMMDD' gives 2024, 01 and 31.
        while (pos < text.size() && isAsciiDigit(text[pos]) && digits < widthOf(element.field)) {
            value = value * 10 + (text[pos++] - '0');
            ++digits;
        }
        // A missing date element, or a letter where a number is due, makes the whole text invalid;
        // the caller words the error.
        if (digits == 0)
            return std::nullopt;
        d[element.field] = value;
        hasYear = hasYear || element.field == DateField::Year;
        hasMonth = hasMonth || element.field == DateField::Month;
        hasDay = hasDay || element.field == DateField::Day;
    }
    skipSeparators();
    // With 'DD.MM.YYYY' the input '31.01.2024 10' leaves "10" unread and fails here, while
    // trailing separators alone are accepted.
    if (pos != text.size())
        throw FunctionError{"ORA-01830: date format picture ends before converting entire input string"};
    // Day, month and year must all come from the input; none of them is filled in from the current
    // date.
    if (!hasYear || !hasMonth || !hasDay || !isValid(d))
        return std::nullopt;
    return d;
}

// ---- numbers: Oracle number formats made of FM, 9, 0, ',' and '.' ----

struct NumberFormat {
    bool fillMode = false;        ///< FM: no padding blanks, no trailing zeros for 9 after '.'
    std::string integerPart;      ///< 9, 0 and ',' before '.'
    std::string fractionPart;     ///< 9 and 0 after '.'
    bool hasPoint = false;
    int integerDigits() const;
};

int NumberFormat::integerDigits() const
{
    // Commas are group separators and hold no digit: '9,999' has four digit places.
    int count = 0;
    for (char c : integerPart)
        count += c != ',';
    return count;
}

// The number format, or none when `format` is not one (then it is a date format).
std::optional<NumberFormat> parseNumberFormat(std::string_view format)
{
    NumberFormat result;
    std::string_view rest = format;
    if (rest.size() >= 2 && (rest[0] == 'F' || rest[0] == 'f') && (rest[1] == 'M' || rest[1] == 'm')) {
        result.fillMode = true;
        rest.remove_prefix(2);
    }
    // This test decides how toChar() reads a format: after an optional FM, one character other
    // than 9, 0, comma and point makes it a date format.
    if (rest.empty() || rest.find_first_not_of("90,.") != std::string_view::npos)
        return std::nullopt;
    const std::size_t point = rest.find('.');
    result.hasPoint = point != std::string_view::npos;
    result.integerPart = std::string(rest.substr(0, point));
    result.fractionPart = result.hasPoint ? std::string(rest.substr(point + 1)) : std::string();
    const bool misplacedComma = !result.integerPart.empty() && result.integerPart.front() == ',';
    // A second point falls into fractionPart, because the split is at the first one, and is
    // refused here together with a comma after the point.
    if (misplacedComma || result.fractionPart.find_first_of(",.") != std::string::npos)
        throw FunctionError{"ORA_TO_CHAR: invalid number format '" + std::string(format) + "'"};
    return result;
}

// A value as exact decimal digits, so that 2.675 rounds as the Oracle NUMBER 2.675 would.
struct DecimalDigits {
    bool negative = false;
    std::string integer;  ///< no leading zeros; empty for 0
    std::string fraction;
};

// For the text "-0.5" this gives negative, an empty integer part and the fraction "5". The empty
// integer part is what integerField() and the zero test in formatNumber() expect.
DecimalDigits decimalDigits(const Decimal& number)
{
    DecimalDigits d;
    std::string text = number.toString();
    d.negative = number.isNegative();
    text.erase(0, d.negative ? 1 : 0);
    const std::size_t point = text.find('.');
    d.integer = text.substr(0, point);
    d.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // When all digits are zeros, the search finds nothing and the whole part is erased.
    d.integer.erase(0, std::min(d.integer.find_first_not_of('0'), d.integer.size()));
    return d;
}

// Rounds half away from zero to `places` fraction digits, as Oracle does.
void roundTo(DecimalDigits& d, std::size_t places)
{
    // The first dropped digit alone decides, since the digits are exact: 2.675 to two places drops
    // a '5', so "267" becomes "268" and the result is 2.68.
    const bool roundUp = d.fraction.size() > places && d.fraction[places] >= '5';
    d.fraction.resize(places, '0');
    if (roundUp) {
        std::string digits = d.integer + d.fraction;
        int i = static_cast<int>(digits.size()) - 1;
        // Trailing nines turn to zeros and pass the carry on: 9.99 to one place gives "99", then
        // "00", then "100" with the new leading 1, which splits into "10" and "0".
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        // Also reached with no digits at all: 0.5 to zero places starts from an empty string and
        // becomes "1".
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<std::size_t>(i)];
        d.integer = digits.substr(0, digits.size() - places);
        d.fraction = digits.substr(digits.size() - places);
    }
    if (d.integer.find_first_not_of('0') == std::string::npos && d.fraction.find_first_not_of('0') == std::string::npos)
        d.negative = false; // Oracle shows no sign for a value that rounds to zero
}

std::string integerField(const NumberFormat& format, const std::string& integer, bool isZero)
{
    // Counts the places left of the number's first digit. It cannot be negative, as formatNumber()
    // has already turned away numbers with too many digits.
    const int unused = format.integerDigits() - static_cast<int>(integer.size());
    std::string field;
    bool printing = false;
    int position = 0;
    for (char c : format.integerPart) {
        if (c == ',') {
            // A comma shows only once digits have begun: 12 is "   12" in '9,999' but "0,012" in
            // '0,999'.
            field += printing ? ',' : ' ';
            continue;
        }
        const bool significant = position >= unused;
        printing = printing || significant || c == '0'; // a 0 prints zeros from its place on
        field += !printing ? ' ' : significant ? integer[static_cast<std::size_t>(position - unused)] : '0';
        ++position;
    }
    if (!printing && !field.empty() && isZero)
        field.back() = '0'; // "leading zeros are blank, except for a zero value": TO_CHAR(0, '99.9') is '  0.0'
    return field;
}

std::string formatNumber(const NumberFormat& format, DecimalDigits d)
{
    // Rounding comes before the width check because it can add a digit: 99.5 in '99' becomes 100,
    // which no longer fits and prints as "###".
    roundTo(d, format.fractionPart.size());
    if (static_cast<int>(d.integer.size()) > format.integerDigits())
        return std::string(format.integerPart.size() + format.hasPoint + format.fractionPart.size() + 1, '#');
    const bool isZero = d.integer.empty() && d.fraction.find_first_not_of('0') == std::string::npos;
    std::string body = integerField(format, d.integer, isZero);
    if (format.hasPoint) {
        std::size_t keep = format.fractionPart.size();
        // Only zeros standing in a 9 place are dropped: 1.5 in 'FM90.99' prints as "1.5" and in
        // 'FM90.00' as "1.50". The point stays even when no digit follows it, so 1 in 'FM90.99' is
        // "1.".
        while (format.fillMode && keep > 0 && format.fractionPart[keep - 1] == '9' && d.fraction[keep - 1] == '0')
            --keep;
        body += '.' + d.fraction.substr(0, keep);
    }
    // The sign goes directly before the first shown character: -5 in '999' gives "  -5". A blank
    // takes its place for other numbers, so the width is one more than the format's.
    const std::size_t firstShown = std::min(body.find_first_not_of(' '), body.size());
    std::string text = body.substr(0, firstShown) + (d.negative ? '-' : ' ') + body.substr(firstShown);
    if (format.fillMode) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
    }
    return text;
}

// ---- the functions ----

// SQLite's own UPPER and LOWER change only ASCII letters; Oracle's change every letter.
template <bool Upper>
void oraChangeCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    // Qt decodes the UTF-8 text, so letters beyond ASCII change case too; the byte count is read
    // after the text for the reason given in textArgument().
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString text = QString::fromUtf8(bytes, sqlite3_value_bytes(argv[0]));
    resultText(context, (Upper ? text.toUpper() : text.toLower()).toStdString());
}

void oraSysdate(sqlite3_context* context, int, sqlite3_value**)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // The C library counts years from 1900 and months from 0. The time is the local time of the
    // machine running SQLite.
    const DateTime today{{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec}};
    resultText(context, storedText(today));
}

void oraUser(sqlite3_context* context, int, sqlite3_value**)
{
    // The name belongs to the function's registration and lives until SQLite destroys it.
    resultText(context, *static_cast<const std::string*>(sqlite3_user_data(context)));
}

// The format alone decides whether the value is a number or a date. The value must not be NULL,
// since the optional results are dereferenced; oraToChar() sees to that.
std::string toChar(sqlite3_value* value, const std::string& format)
{
    if (const auto numberFormat = parseNumberFormat(format)) {
        // Text that looks like a number counts as one here, so '12' can be printed with a number
        // format.
        const int type = sqlite3_value_numeric_type(value);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
            throw FunctionError{"ORA_TO_CHAR: '" + *textArgument(value) + "' is not a number"};
        return formatNumber(*numberFormat, decimalDigits(*numberArgument(value)));
    }
    const auto elements = parseDateFormat(format, "ORA_TO_CHAR");
    const std::string text = *textArgument(value);
    const auto date = parseStoredDate(text);
    if (!date)
        throw FunctionError{"ORA_TO_CHAR: '" + text + "' is not a date"};
    return formatDate(*date, elements);
}

void oraToChar(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto format = textArgument(argv[1]);
    // A NULL value or a NULL format gives NULL, before any format is parsed.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !format)
        return sqlite3_result_null(context);
    try {
        resultText(context, toChar(argv[0], *format));
    } catch (const FunctionError& error) {
        resultError(context, error.message);
    }
}

// A value as Oracle writes it where it converts it to text: a number in its shortest form.
void oraText(sqlite3_context* context, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: case SQLITE_FLOAT:
        return reporting(context, [&] { resultText(context, numberArgument(argv[0])->toOracleText()); });
    // Text, blobs and NULL pass through unchanged.
    default: sqlite3_result_value(context, argv[0]);
    }
}

void oraToDate(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto text = textArgument(argv[0]);
    const auto format = textArgument(argv[1]);
    if (!text || text->empty() || !format)
        return sqlite3_result_null(context); // Oracle's '' is NULL
    try {
        const auto date = readDate(*text, parseDateFormat(*format, "ORA_TO_DATE"));
        if (!date)
            throw FunctionError{"ORA_TO_DATE: '" + *text + "' is not a valid date for format '" + *format + "'"};
        // The result has the stored form whatever the input format was: '31.1.2024' with
        // 'DD.MM.YYYY' becomes '2024-01-31 00:00:00'.
        resultText(context, storedText(*date));
    } catch (const FunctionError& error) {
        resultError(context, error.message);
    }
}

// ---- arithmetic: numbers exactly, dates as days ----

constexpr std::int64_t secondsPerDay = 86400;

// In UTC no day is shortened or lengthened by daylight saving, so each has the 86400 seconds that
// addDays() and oraSub() count with.
QDateTime calendarTime(const DateTime& d)
{
    // An Oracle DATE has no time zone: the calendar is counted without one.
    return QDateTime(QDate(d[DateField::Year], d[DateField::Month], d[DateField::Day]),
                     QTime(d[DateField::Hour], d[DateField::Minute], d[DateField::Second]), QTimeZone::utc());
}

// A stored date moved by a number of days, to the nearest second.
std::string addDays(const DateTime& date, const Decimal& days)
{
    constexpr double calendarDays = 3652059; // from 01/01/0001 to 31/12/9999
    // Checked before the multiplication, so that the number of seconds fits the 64-bit integer
    // llround() returns.
    if (std::fabs(days.toDouble()) > calendarDays)
        throw FunctionError{"ORA-01841: (full) year must be between -4713 and +9999, and not be 0"};
    // Fractions of a day become seconds: 0.5 moves the date by 43200. Rounding removes the small
    // error of a value such as 1/24, which should move it by exactly 3600.
    const QDateTime moved = calendarTime(date).addSecs(std::llround(days.toDouble() * secondsPerDay));
    const DateTime result{{moved.date().year(), moved.date().month(), moved.date().day(), moved.time().hour(),
                           moved.time().minute(), moved.time().second()}};
    // A move within the limit can still leave the years 1 to 9999, for example one day after
    // 31/12/9999.
    if (!isValid(result))
        throw FunctionError{"ORA-01841: (full) year must be between -4713 and +9999, and not be 0"};
    return storedText(result);
}

// The date a value holds: text in the stored form of dates.
std::optional<DateTime> dateArgument(sqlite3_value* value)
{
    // SQLite has no date type, so text in the stored form is taken as a date. A number never is,
    // and text like '12' goes on to be converted as a number.
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    return parseStoredDate(*textArgument(value));
}

// ORA_ADD(a, b): a + b with Oracle's types: number + number, date + days, days + date.
void oraAdd(sqlite3_context* context, int, sqlite3_value** argv)
{
    reporting(context, [&] {
        // NULL is settled first, because the operands are dereferenced without a check further
        // down.
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
            return sqlite3_result_null(context);
        const auto leftDate = dateArgument(argv[0]);
        const auto rightDate = dateArgument(argv[1]);
        if (leftDate && rightDate)
            throw FunctionError{"ORA-00975: date + date not allowed"};
        // Exactly one side is a date here, and the other is read as the number of days, so 1 +
        // date works like date + 1.
        if (leftDate || rightDate)
            return resultText(context, addDays(leftDate ? *leftDate : *rightDate, *numberArgument(argv[leftDate ? 1 : 0])));
        resultNumber(context, *numberArgument(argv[0]) + *numberArgument(argv[1]));
    });
}

// ORA_SUB(a, b): a - b with Oracle's types: number - number, date - days, date - date in days.
void oraSub(sqlite3_context* context, int, sqlite3_value** argv)
{
    reporting(context, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
            return sqlite3_result_null(context);
        const auto leftDate = dateArgument(argv[0]);
        const auto rightDate = dateArgument(argv[1]);
        if (leftDate && rightDate) {
            // Counted from the right date to the left one, so a later left date gives a positive
            // result.
            const std::int64_t seconds = calendarTime(*rightDate).secsTo(calendarTime(*leftDate));
            // Whole days are returned as an integer, the rest as a fraction: noon minus midnight
            // of the same day is 43200 seconds, or 0.5.
            if (seconds % secondsPerDay == 0)
                return sqlite3_result_int64(context, seconds / secondsPerDay);
            return sqlite3_result_double(context, double(seconds) / secondsPerDay);
        }
        // Here only the right side is a date, and a date cannot be taken from a number.
        if (rightDate)
            throw FunctionError{"ORA-00932: inconsistent datatypes: expected NUMBER got DATE"};
        if (leftDate)
            return resultText(context, addDays(*leftDate, -*numberArgument(argv[1])));
        resultNumber(context, *numberArgument(argv[0]) - *numberArgument(argv[1]));
    });
}

// ORA_MUL(a, b): a * b, exactly.
void oraMul(sqlite3_context* context, int, sqlite3_value** argv)
{
    reporting(context, [&] {
        // Both operands are converted before the NULL test, so text that is no number fails even
        // when the other operand is NULL.
        const auto a = numberArgument(argv[0]);
        const auto b = numberArgument(argv[1]);
        if (!a || !b)
            return sqlite3_result_null(context);
        resultNumber(context, *a * *b);
    });
}

// ORA_DIV(a, b): Oracle's division, to 38 digits and never an integer division; a zero divisor is an error.
void oraDiv(sqlite3_context* context, int, sqlite3_value** argv)
{
    reporting(context, [&] {
        const auto dividend = numberArgument(argv[0]);
        const auto divisor = numberArgument(argv[1]);
        if (!dividend || !divisor)
            return sqlite3_result_null(context);
        // Tested after the NULL check: NULL divided by zero is NULL, not an error.
        if (divisor->isZero())
            throw FunctionError{"ORA-01476: divisor is equal to zero"};
        resultNumber(context, *dividend / *divisor);
    });
}

// ORA_TO_NUMBER(x): Oracle's TO_NUMBER without a format.
void oraToNumber(sqlite3_context* context, int, sqlite3_value** argv)
{
    reporting(context, [&] {
        // Numbers pass through the same conversion as text, so the result follows the rules of
        // resultNumber() in either case.
        const auto number = numberArgument(argv[0]);
        if (!number)
            return sqlite3_result_null(context);
        resultNumber(context, *number);
    });
}

// ---- SUBSTR: Oracle's positions, counted in characters ----

// ORA_SUBSTR(text, position[, length]): position 0 is 1, a negative one counts from the end; a
// length below 1, a position outside the text and an empty result give NULL.
void oraSubstr(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    reporting(context, [&] {
        const auto text = textArgument(argv[0]);
        const auto position = numberArgument(argv[1]);
        // One callback serves both registered forms. A length that was not given means up to the
        // end, while a length given as NULL makes the result NULL.
        const auto length = argc > 2 ? numberArgument(argv[2]) : std::nullopt;
        if (!text || !position || (argc > 2 && !length))
            return sqlite3_result_null(context);
        // UCS-4 gives one element per code point, so a character that needs two UTF-16 units still
        // counts as one.
        const QList<uint> characters = QString::fromUtf8(text->data(), qsizetype(text->size())).toUcs4();
        const auto size = std::int64_t(characters.size());
        // Positions and lengths beyond the text count as its bounds.
        const auto bounded = [&](const Decimal& n) {
            // Fractions are cut off, so 2.7 counts as 2. Clamping before the cast keeps huge
            // values in range, and the extra 1 on each side still marks them as outside the text.
            return std::int64_t(std::clamp(std::trunc(n.toDouble()), -double(size) - 1, double(size) + 1));
        };
        const std::int64_t from = bounded(*position);
        // For 'ABCDE', position -3 gives start 5 - 3 = 2, and with length 2 the result is 'CD'.
        // Position 0 and position 1 both give start 0.
        const std::int64_t start = from < 0 ? size + from : std::max<std::int64_t>(from - 1, 0);
        const std::int64_t count = length ? bounded(*length) : size;
        // Position -6 in a text of five gives start -1 and so NULL. Empty text ends here as well,
        // since start 0 is not below size 0.
        if (start < 0 || start >= size || count < 1)
            return sqlite3_result_null(context);
        // mid() stops at the end of the text when the count reaches beyond it.
        const QList<uint> part = characters.mid(qsizetype(start), qsizetype(count));
        resultText(context, QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size()).toStdString());
    });
}

// ---- SUM: Oracle adds decimals exactly ----

struct SumState {
    Decimal* total; ///< null until the first value; SQLite zeroes the state
};

void sumStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    // SQLite allocates this state on the first call for a group and returns the same memory on
    // later ones.
    auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, sizeof(SumState)));
    if (!state)
        return sqlite3_result_error_nomem(context);
    reporting(context, [&] {
        const auto number = numberArgument(argv[0]);
        if (!number)
            return;
        // The total is created by the first value that is not NULL, which lets sumFinal() tell a
        // sum of 0 from no value at all.
        if (!state->total)
            state->total = new Decimal();
        *state->total = *state->total + *number;
    });
}

void sumFinal(sqlite3_context* context)
{
    // Asking for 0 bytes allocates nothing, so a group without rows yields a null state.
    auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->total)
        return sqlite3_result_null(context); // no value, or only NULLs
    reporting(context, [&] { resultNumber(context, *state->total); });
    // SQLite frees the state but not the Decimal it points to. The deletion follows reporting(),
    // so it also happens when the sum overflowed.
    delete state->total;
}

using SharedSession = std::shared_ptr<SequenceSession>;

// The user data is a heap-allocated shared pointer, hence the double dereference to reach the
// session.
SequenceSession& sessionOf(sqlite3_context* context)
{
    return **static_cast<SharedSession*>(sqlite3_user_data(context));
}

using StatementHandle = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Expects SQL whose parameter ?1 is the sequence name. The returned handle finalizes the statement
// on every way out, exceptions included.
StatementHandle prepare(sqlite3* db, const char* sql, const std::string& name)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw FunctionError{sqlite3_errmsg(db)};
    sqlite3_bind_text(statement, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return StatementHandle(statement, &sqlite3_finalize);
}

bool sequenceExists(sqlite3* db, const std::string& name)
{
    StatementHandle query = prepare(db, "SELECT 1 FROM \"ORA_SEQUENCES\" WHERE NAME = ?1", name);
    return sqlite3_step(query.get()) == SQLITE_ROW;
}

sqlite3_int64 nextValue(sqlite3* db, const std::string& name)
{
    // Raising and reading the counter in one statement leaves no gap between the two. With
    // LAST_VALUE 10 and INCREMENT_BY 5 it stores and returns 15.
    StatementHandle update = prepare(
        db, "UPDATE \"ORA_SEQUENCES\" SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = ?1 RETURNING LAST_VALUE", name);
    const int rc = sqlite3_step(update.get());
    // Finishing without a row means that no sequence has this name.
    if (rc == SQLITE_DONE)
        throw FunctionError{"sequence " + name + " does not exist"};
    if (rc != SQLITE_ROW)
        throw FunctionError{sqlite3_errmsg(db)};
    const sqlite3_int64 value = sqlite3_column_int64(update.get(), 0);
    // The value is read before this step, which ends the row. Stepping on to SQLITE_DONE completes
    // the update before its value is handed out.
    if (sqlite3_step(update.get()) != SQLITE_DONE)
        throw FunctionError{sqlite3_errmsg(db)};
    return value;
}

void oraNextval(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto name = textArgument(argv[0]);
    if (!name)
        return sqlite3_result_null(context);
    try {
        sqlite3* db = sqlite3_context_db_handle(context);
        const sqlite3_int64 value = nextValue(db, *name);
        SequenceSession& session = sessionOf(context);
        // Recorded only after the update succeeded, so a failed call leaves the previous CURRVAL
        // in place.
        session.currentValues[*name] = value;
        // With autocommit off a transaction is open, and the value is then noted in
        // transactionValues as well.
        if (!sqlite3_get_autocommit(db))
            session.transactionValues[*name] = value;
        sqlite3_result_int64(context, value);
    } catch (const FunctionError& error) {
        resultError(context, error.message);
    }
}

void oraCurrval(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto name = textArgument(argv[0]);
    if (!name)
        return sqlite3_result_null(context);
    // The current value comes from the session alone, never from the table, which may have been
    // advanced by another connection.
    const auto& values = sessionOf(context).currentValues;
    if (const auto found = values.find(*name); found != values.end())
        return sqlite3_result_int64(context, found->second);
    try {
        // The table is consulted only to choose between the two error messages.
        const bool exists = sequenceExists(sqlite3_context_db_handle(context), *name);
        resultError(context, exists ? "sequence " + *name + ".CURRVAL is not yet defined in this session"
                                    : "sequence " + *name + " does not exist");
    } catch (const FunctionError& error) {
        resultError(context, error.message);
    }
}

// ---- registration ----

template <class State>
void destroyState(void* state)
{
    // Must be given the same type that was allocated, as the void pointer no longer carries it.
    delete static_cast<State*>(state);
}

void check(sqlite3* db, int rc)
{
    // The message describes the connection's latest failure, so check() has to wrap the failing
    // call directly.
    if (rc != SQLITE_OK)
        throw EDatabaseError(sqlite3_errmsg(db));
}

// SQLite takes over `state` and frees it with `destroy`, so callers must not delete it themselves.
void createFunction(sqlite3* db, const char* name, int argc, int flags, void (*function)(sqlite3_context*, int, sqlite3_value**),
                    void* state = nullptr, void (*destroy)(void*) = nullptr)
{
    check(db, sqlite3_create_function_v2(db, name, argc, SQLITE_UTF8 | flags, state, function, nullptr, nullptr, destroy));
}

} // namespace

std::shared_ptr<SequenceSession> registerOracleFunctions(sqlite3* db, const std::string& userName)
{
    check(db, sqlite3_exec(db,
                           "PRAGMA case_sensitive_like = ON;" // Oracle's LIKE tells case apart
                           "PRAGMA foreign_keys = ON;"
                           "CREATE TABLE IF NOT EXISTS \"ORA_SEQUENCES\"(NAME TEXT PRIMARY KEY, "
                           "LAST_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1);",
                           nullptr, nullptr, nullptr));
    // Not marked deterministic, since the time changes between calls. SQLITE_DIRECTONLY keeps the
    // function out of views, triggers and other schema expressions.
    createFunction(db, "ORA_SYSDATE", 0, SQLITE_DIRECTONLY, oraSysdate);
    createFunction(db, "ORA_USER", 0, SQLITE_DETERMINISTIC, oraUser, new std::string(upperAscii(userName)),
                   destroyState<std::string>);
    // The same name and argument count as SQLite's own function replaces it on this connection, so
    // plain UPPER in a statement reaches this version.
    createFunction(db, "UPPER", 1, SQLITE_DETERMINISTIC, oraChangeCase<true>);
    createFunction(db, "LOWER", 1, SQLITE_DETERMINISTIC, oraChangeCase<false>);
    createFunction(db, "ORA_TO_CHAR", 2, SQLITE_DETERMINISTIC, oraToChar);
    createFunction(db, "ORA_TO_DATE", 2, SQLITE_DETERMINISTIC, oraToDate);
    createFunction(db, "ORA_TEXT", 1, SQLITE_DETERMINISTIC, oraText);
    createFunction(db, "ORA_TO_NUMBER", 1, SQLITE_DETERMINISTIC, oraToNumber);
    createFunction(db, "ORA_ADD", 2, SQLITE_DETERMINISTIC, oraAdd);
    createFunction(db, "ORA_SUB", 2, SQLITE_DETERMINISTIC, oraSub);
    createFunction(db, "ORA_MUL", 2, SQLITE_DETERMINISTIC, oraMul);
    createFunction(db, "ORA_DIV", 2, SQLITE_DETERMINISTIC, oraDiv);
    createFunction(db, "ORA_SUBSTR", 2, SQLITE_DETERMINISTIC, oraSubstr);
    createFunction(db, "ORA_SUBSTR", 3, SQLITE_DETERMINISTIC, oraSubstr);
    // Registered directly because an aggregate needs step and final callbacks, which
    // createFunction() does not take. Without the window callbacks this SUM cannot be used with
    // OVER.
    check(db, sqlite3_create_function_v2(db, "SUM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, sumStep,
                                         sumFinal, nullptr));
    // SQLite destroys a function's state with the function (also when registering fails).
    const auto session = std::make_shared<SequenceSession>();
    // Each registration owns its own shared pointer, so the session lasts as long as either
    // function or the caller still holds it.
    createFunction(db, "ORA_NEXTVAL", 1, SQLITE_DIRECTONLY, oraNextval, new SharedSession(session), destroyState<SharedSession>);
    createFunction(db, "ORA_CURRVAL", 1, SQLITE_DIRECTONLY, oraCurrval, new SharedSession(session), destroyState<SharedSession>);
    return session;
}

} // namespace platform::db
