#include "Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace platform::db {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Oracle's NUMBER stops below 1E126 and rounds anything below 1E-130 to zero.
constexpr int largestMagnitude = 126;
constexpr int smallestMagnitude = -129;

/// `digits` followed by `zeros` zeros.
std::string shifted(const std::string& digits, int zeros) { return digits + std::string(std::size_t(zeros), '0'); }

/// Sum of two digit strings of the same length.
std::string addDigits(const std::string& a, const std::string& b)
{
    std::string sum(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int d = (a[i] - '0') + (b[i] - '0') + carry;
        sum[i + 1] = char('0' + d % 10);
        carry = d / 10;
    }
    sum[0] = char('0' + carry);
    return sum;
}

/// a - b for digit strings of the same length with a >= b.
std::string subtractDigits(const std::string& a, const std::string& b)
{
    std::string difference(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int d = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = d < 0;
        difference[i] = char('0' + d + (borrow ? 10 : 0));
    }
    return difference;
}

/// Whether the digit string `a` (no leading zeros) is at least `b` (no leading zeros).
bool atLeast(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() > b.size() : a >= b;
}

/// a - b for digit strings without leading zeros, a >= b; the result has none either.
std::string subtractMagnitude(const std::string& a, const std::string& b)
{
    std::string difference = subtractDigits(a, std::string(a.size() - b.size(), '0') + b);
    difference.erase(0, std::min(difference.find_first_not_of('0'), difference.size()));
    return difference;
}

/// The digits of `value` in scientific notation with `precision` digits after the point,
/// or the shortest text that reads back as `value` when precision is negative.
std::optional<std::string> scientificText(double value, int precision)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    const auto result = precision < 0
                            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                            precision);
    return std::string(buffer, result.ptr);
}

} // namespace

Decimal::Decimal(std::int64_t value)
{
    // Through the unsigned magnitude, so that the smallest value has one too.
    const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    negative_ = value < 0;
    digits_ = std::to_string(magnitude);
    normalize();
}

Decimal::Decimal(bool negative, std::string digits, int exponent)
    : negative_(negative), digits_(std::move(digits)), exponent_(exponent)
{
    normalize();
}

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::string digits;
    int digitCount = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        ++digitCount;
        fractionDigits += point;
        if (!digits.empty() || text[i] != '0') // leading zeros add nothing
            digits += text[i];
    }
    if (digitCount == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const bool minus = i + 1 < text.size() && text[i + 1] == '-';
        const bool sign = minus || (i + 1 < text.size() && text[i + 1] == '+');
        const char* start = text.data() + i + 1 + sign;
        unsigned magnitude = 0;
        const auto [end, error] = std::from_chars(start, text.data() + text.size(), magnitude);
        if (error != std::errc() || start == end || magnitude > 100000)
            return std::nullopt;
        exponent = minus ? -int(magnitude) : int(magnitude);
        i = std::size_t(end - text.data());
    }
    if (i != text.size())
        return std::nullopt;
    Decimal value(negative, std::move(digits), exponent - fractionDigits);
    if (!value.fitsNumber())
        return std::nullopt;
    return value;
}

bool Decimal::fitsNumber() const { return isZero() || magnitude() <= largestMagnitude; }

std::optional<Decimal> Decimal::fromDouble(double value) { return fromDouble(value, -1); }

std::optional<Decimal> Decimal::fromDouble(double value, int significantDigits)
{
    const auto text = scientificText(value, significantDigits < 0 ? -1 : std::max(significantDigits - 1, 0));
    return text ? parse(*text) : std::nullopt;
}

void Decimal::normalize()
{
    const std::size_t first = digits_.find_first_not_of('0');
    digits_.erase(0, std::min(first, digits_.size()));
    const std::size_t last = digits_.find_last_not_of('0');
    if (last != std::string::npos) {
        exponent_ += int(digits_.size() - last - 1);
        digits_.erase(last + 1);
    }
    roundTo(maxDigits);
    if (digits_.empty() || magnitude() < smallestMagnitude) {
        digits_.clear();
        negative_ = false;
        exponent_ = 0;
    }
}

void Decimal::roundTo(int digits)
{
    if (int(digits_.size()) <= digits)
        return;
    const bool up = digits_[std::size_t(digits)] >= '5';
    exponent_ += int(digits_.size()) - digits;
    digits_.resize(std::size_t(digits));
    if (up)
        digits_ = addDigits(digits_, shifted(std::string(), digits - 1) + '1');
    normalize(); // drops the carry's leading zero or the zeros that rounding left
}

std::string Decimal::toString() const
{
    if (isZero())
        return "0";
    std::string text = negative_ ? "-" : "";
    const int before = magnitude();
    if (exponent_ >= 0)
        text += shifted(digits_, exponent_);
    else if (before > 0)
        text += digits_.substr(0, std::size_t(before)) + '.' + digits_.substr(std::size_t(before));
    else
        text += "0." + std::string(std::size_t(-before), '0') + digits_;
    return text;
}

std::string Decimal::toOracleText() const
{
    std::string text = toString();
    const std::size_t zero = negative_ ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0)
        text.erase(zero, 1);
    return text;
}

double Decimal::toDouble() const
{
    // from_chars reads the C locale's notation whatever the process locale is.
    const std::string text = toString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<std::int64_t> Decimal::toInt64() const
{
    if (exponent_ < 0 || magnitude() > std::numeric_limits<std::int64_t>::digits10 + 1)
        return std::nullopt;
    const std::string text = shifted(digits_, exponent_);
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (negative_ ? 1 : 0);
    if (error != std::errc() || magnitude > limit)
        return std::nullopt;
    return negative_ ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
}

Decimal Decimal::operator-() const
{
    Decimal negated = *this;
    negated.negative_ = !isZero() && !negative_;
    return negated;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;
    // Both as digit strings of one length, at the smaller exponent.
    const int exponent = std::min(a.exponent_, b.exponent_);
    std::string x = shifted(a.digits_, a.exponent_ - exponent);
    std::string y = shifted(b.digits_, b.exponent_ - exponent);
    const std::size_t width = std::max(x.size(), y.size());
    x.insert(0, width - x.size(), '0');
    y.insert(0, width - y.size(), '0');
    if (a.negative_ == b.negative_)
        return Decimal(a.negative_, addDigits(x, y), exponent);
    if (x < y)
        return Decimal(b.negative_, subtractDigits(y, x), exponent);
    return Decimal(a.negative_, subtractDigits(x, y), exponent);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }

Decimal operator*(const Decimal& a, const Decimal& b)
{
    std::vector<int> product(a.digits_.size() + b.digits_.size(), 0);
    for (std::size_t i = a.digits_.size(); i-- > 0;) {
        for (std::size_t j = b.digits_.size(); j-- > 0;)
            product[i + j + 1] += (a.digits_[i] - '0') * (b.digits_[j] - '0');
    }
    for (std::size_t k = product.size(); k-- > 1;) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    std::string digits;
    for (int d : product)
        digits += char('0' + d);
    return Decimal(a.negative_ != b.negative_, digits, a.exponent_ + b.exponent_);
}

Decimal operator/(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        throw std::domain_error("division by zero");
    if (a.isZero())
        return a;
    // Long division of a's digits, extended with zeros, until the quotient has two digits more
    // than a NUMBER keeps; the first of them rounds the result.
    const int extension = Decimal::maxDigits + 2 + int(b.digits_.size()) - int(a.digits_.size());
    const std::string dividend = shifted(a.digits_, std::max(extension, 0));
    std::string quotient;
    std::string remainder;
    for (char digit : dividend) {
        remainder += digit;
        remainder.erase(0, std::min(remainder.find_first_not_of('0'), remainder.size()));
        char count = '0';
        for (; atLeast(remainder, b.digits_); ++count)
            remainder = subtractMagnitude(remainder, b.digits_);
        quotient += count;
    }
    return Decimal(a.negative_ != b.negative_, quotient, a.exponent_ - b.exponent_ - std::max(extension, 0));
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    if (a.negative_ != b.negative_)
        return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    if (a.isZero() || b.isZero()) // zero has no sign, so the other one is positive
        return b.isZero() <=> a.isZero();
    // Same sign, both non-zero: the larger magnitude, then the larger digits, is further from zero.
    std::strong_ordering absolute = a.magnitude() <=> b.magnitude();
    if (absolute == 0)
        absolute = a.digits_ <=> b.digits_;
    return a.negative_ ? 0 <=> absolute : absolute;
}

} // namespace platform::db
