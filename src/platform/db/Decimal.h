#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DbExport.h"

namespace platform::db {

/// An exact decimal number as Oracle's NUMBER holds it: up to 38 significant digits, rounded
/// half away from zero beyond them. Its text has no exponent and no trailing zeros ("12.5").
class DB_EXPORT Decimal {
public:
    static constexpr int maxDigits = 38;
    /// Digits that any decimal keeps through a double and back (DBL_DIG).
    static constexpr int doubleDigits = 15;

    Decimal() = default;
    explicit Decimal(std::int64_t value);

    /// "-12.50", "+.5", "1.", "2E-3": the number; nothing for any other text (blanks, nan, inf).
    static std::optional<Decimal> parse(std::string_view text);
    /// The decimal of the shortest text that reads back as `value`; nothing for nan and infinities.
    static std::optional<Decimal> fromDouble(double value);
    /// `value` rounded to `significantDigits` digits; nothing for nan and infinities.
    static std::optional<Decimal> fromDouble(double value, int significantDigits);

    std::string toString() const;
    /// The text Oracle writes when it converts the number to text: like toString, without the
    /// zero before the point (".5", "-.5").
    std::string toOracleText() const;
    double toDouble() const;
    /// The value when it is a whole number within 64 bits.
    std::optional<std::int64_t> toInt64() const;

    bool isZero() const { return digits_.empty(); }
    bool isNegative() const { return negative_; }
    /// Digits from the first to the last non-zero one (0 for zero).
    int significantDigits() const { return int(digits_.size()); }
    /// Whether a NUMBER holds the value: a sum or a product may grow beyond 1E126, which parse refuses.
    bool fitsNumber() const;

    Decimal operator-() const;
    friend DB_EXPORT Decimal operator+(const Decimal& a, const Decimal& b);
    friend DB_EXPORT Decimal operator-(const Decimal& a, const Decimal& b);
    friend DB_EXPORT Decimal operator*(const Decimal& a, const Decimal& b);
    /// The quotient to 38 digits; throws std::domain_error when `b` is zero.
    friend DB_EXPORT Decimal operator/(const Decimal& a, const Decimal& b);
    friend DB_EXPORT std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) = default;

private:
    Decimal(bool negative, std::string digits, int exponent);
    void normalize();
    void roundTo(int digits);
    int magnitude() const { return exponent_ + int(digits_.size()); } ///< digits before the point

    bool negative_ = false;
    std::string digits_; ///< significant digits: no leading or trailing zero; empty for zero
    int exponent_ = 0;   ///< the value is digits_ * 10^exponent_
};

} // namespace platform::db
