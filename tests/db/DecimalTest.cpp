// The exact decimal that carries NUMBER values: its text, arithmetic and QVariant form.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "DatabaseError.h"
#include "Decimal.h"
#include "DecimalVariant.h"

using platform::db::Decimal;

namespace {

// Checks Decimal, mostly from tables of cases, and then the QVariant that carries it. The tests
// build their operands from text with number(), which throws on text that does not parse, so a
// mistake in a case is reported instead of an empty result being read. Only the parsing test calls
// Decimal::parse directly, since there an empty result can be the right answer. Arithmetic results
// are compared through toString(), whose canonical form the parsing test establishes.
Decimal number(const char* text)
{
    const auto parsed = Decimal::parse(text);
    if (!parsed)
        throw std::invalid_argument(std::string("not a number: ") + text);
    return *parsed;
}

// One text and what parse() followed by toString() must make of it. The two ends of the range
// behave differently: 1E126 is too large and is refused, while 1E-131 is too small and becomes 0.
struct TextCase {
    const char* text;
    const char* canonical; ///< nullptr: not a number
    const char* why;
};

// clang-format off
const TextCase textCases[] = {
    {"12.50", "12.5", "no trailing zeros"},
    {"-0012.500", "-12.5", "nor leading ones"},
    {"+.5", "0.5", "a point without an integer part"},
    {"1.", "1", "a point without a fraction"},
    {"2E-3", "0.002", "an exponent, written out"},
    {"1.5e+3", "1500", "a signed exponent"},
    {"-0.0", "0", "zero has no sign"},
    {"12345678901234567890", "12345678901234567890", "20 digits, beyond a double"},
    {"0.12345678901234567890123456789012345678", "0.12345678901234567890123456789012345678", "38 significant digits"},
    {"1.234567890123456789012345678901234567891", "1.2345678901234567890123456789012345679", "the 39th digit rounds half away from zero"},
    {"-9.99999999999999999999999999999999999999", "-10", "rounding carries into a new digit"},
    {"1E125", "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000", "the largest magnitude Oracle holds"},
    {"1E126", nullptr, "beyond NUMBER's range"},
    {"1E-131", "0", "below NUMBER's smallest magnitude"},
    {"", nullptr, "empty"},
    {" 1", nullptr, "blanks are the caller's to trim"},
    {"1,5", nullptr, "a comma is no decimal point"},
    {"nan", nullptr, "not a number"},
    {"inf", nullptr, "infinity"},
    {"1e", nullptr, "an exponent without digits"},
    {"1e+-5", nullptr, "an exponent with two signs"},
    {".", nullptr, "a point alone"},
    {"--1", nullptr, "two signs"},
};
// clang-format on

TEST(Decimal, ParsesAndPrintsCanonicalText)
{
    for (const TextCase& c : textCases) {
        const auto parsed = Decimal::parse(c.text);
        if (!c.canonical) {
            EXPECT_FALSE(parsed) << c.text << ": " << c.why;
            // A refused text leaves nothing to print, and the lines below read through `parsed`.
            continue;
        }
        // An ASSERT and not an EXPECT, because the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.text << ": " << c.why;
        EXPECT_EQ(parsed->toString(), c.canonical) << c.why;
    }
}

// One operation and its expected value. Results are exact while they fit in 38 digits: 1E30 + 1E-7
// needs 31 digits before the point and 7 after it, just enough. Beyond that the last digit is
// rounded, so 2 / 3 ends in 7 and 1 / 3 in 3.
struct ArithmeticCase {
    const char* a;
    char op;
    const char* b;
    const char* result;
};

// clang-format off
const ArithmeticCase arithmeticCases[] = {
    {"0.01", '+', "65.4", "65.41"},
    {"65.41", '+', "34.59", "100"},
    {"0.1", '+', "0.2", "0.3"},
    {"1", '-', "0.9", "0.1"},
    {"5", '-', "7.25", "-2.25"},
    {"-5", '+', "5", "0"},
    {"1E30", '+', "1E-7", "1000000000000000000000000000000.0000001"},
    {"0.1", '*', "3", "0.3"},
    {"-1.5", '*', "-1.5", "2.25"},
    {"123456789", '*', "0", "0"},
    {"7", '/', "2", "3.5"},
    {"-7", '/', "2", "-3.5"},
    {"0.3", '/', "0.1", "3"},
    {"1", '/', "3", "0.33333333333333333333333333333333333333"},
    {"2", '/', "3", "0.66666666666666666666666666666666666667"},
    {"100", '/', "8", "12.5"},
};
// clang-format on

TEST(Decimal, ComputesExactlyTo38Digits)
{
    for (const ArithmeticCase& c : arithmeticCases) {
        const Decimal a = number(c.a);
        const Decimal b = number(c.b);
        // Division is what remains when no other sign matches, so a new operator in the table
        // needs its own branch here.
        const Decimal result = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(result.toString(), number(c.result).toString()) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

// The pairs are chosen where a shortcut would go wrong. Compared as text, 99.9 would come after
// 100; by size alone, -10 would come after -9.5; and as doubles, 1E20 and the twenty nines are the
// same number.
TEST(Decimal, OrdersByValue)
{
    EXPECT_LT(number("-10"), number("-9.5"));
    EXPECT_LT(number("-0.001"), Decimal());
    EXPECT_LT(Decimal(), number("0.001"));
    EXPECT_LT(number("0.12"), number("0.123"));
    EXPECT_LT(number("99.9"), number("100"));
    EXPECT_EQ(number("1.50"), number("1.5"));
    EXPECT_GT(number("1E20"), number("99999999999999999999"));
}

TEST(Decimal, ComesFromADoubleAsItsShortestText)
{
    EXPECT_EQ(Decimal::fromDouble(33.3)->toString(), "33.3");
    // The sum is not the double nearest to 0.3, and it takes 17 digits to tell them apart. The
    // shortest text that reads back as the same double therefore ends in 4.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2)->toString(), "0.30000000000000004") << "a double is what it is";
    // Given a limit on the digits, the conversion rounds that final 4 away and leaves 0.3.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2, Decimal::doubleDigits)->toString(), "0.3") << "unless told its digits";
    EXPECT_EQ(Decimal::fromDouble(1e21)->toString(), "1000000000000000000000");
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(number("33.3").toDouble(), 33.3);
}

TEST(Decimal, GivesWholeNumbersAsIntegersWithin64Bits)
{
    EXPECT_EQ(number("9223372036854775807").toInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(number("-9223372036854775808").toInt64(), std::numeric_limits<std::int64_t>::min());
    // The smallest value has no positive counterpart in 64 bits, so a conversion that simply
    // negated it would overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).toString(), "-9223372036854775808");
    // One above the largest value, so the result is empty and does not wrap around. A fraction
    // such as 1.5 is likewise not cut down to 1.
    EXPECT_FALSE(number("9223372036854775808").toInt64());
    EXPECT_FALSE(number("1.5").toInt64());
    EXPECT_EQ(number("1E3").toInt64(), 1000);
}

// Callers that want a double, an integer or text from a number field still get one.
TEST(DecimalVariant, ConvertsAsADoubleVariantWould)
{
    const QVariant value = platform::db::variantOf(number("12.5"));
    EXPECT_EQ(value.toDouble(), 12.5);
    EXPECT_EQ(value.toString(), QStringLiteral("12.5"));
    // The expected value is Qt's own conversion of 12.5, not a constant, so the two variants must
    // round the same way.
    EXPECT_EQ(value.toInt(), QVariant(12.5).toInt());
    EXPECT_EQ(value.toLongLong(), QVariant(12.5).toLongLong());
    EXPECT_TRUE(value.toBool());
    // Variants compare by value, so trailing zeros in the source text make no difference.
    EXPECT_EQ(value, platform::db::variantOf(number("12.50")));
}

// storableNumber has three outcomes: a numeric variant gives a Decimal, text gives an empty result
// even if it reads as a number, and a double that is NaN or infinite raises EDatabaseError.
TEST(DecimalVariant, StoresNumbersExactlyAndRefusesWhatIsNoNumber)
{
    EXPECT_EQ(platform::db::storableNumber(QVariant(33.3))->toString(), "33.3");
    // The largest unsigned 64-bit value fits neither a signed integer nor, exactly, a double, so a
    // detour through either would change it.
    EXPECT_EQ(platform::db::storableNumber(QVariant(qulonglong(18446744073709551615ULL)))->toString(), "18446744073709551615");
    EXPECT_FALSE(platform::db::storableNumber(QVariant(QStringLiteral("5"))));
    EXPECT_THROW(platform::db::storableNumber(QVariant(std::numeric_limits<double>::quiet_NaN())),
                 platform::db::EDatabaseError);
    EXPECT_THROW(platform::db::storableNumber(QVariant(-std::numeric_limits<double>::infinity())),
                 platform::db::EDatabaseError);
}

} // namespace
