/*
 * Keeps a decimal number as canonical text, so that digits are not lost to binary floating point.
 * Both setText overloads trim their input, run it through the one canonical template and store the
 * outcome with assign, which leaves the old value in place when the text is not a decimal. The
 * constructor from text turns that failure into an ESoapError.
 */
#include "TXSDecimal.h"

#include "ESoapError.h"
#include "ScalarText_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::soap {

namespace {

template <class Char>
bool digitsOnly(std::basic_string_view<Char> text)
{
  return std::all_of(text.begin(), text.end(), [](Char c) { return c >= '0' && c <= '9'; });
}

template <class Char>
void appendDigits(QByteArray& out, std::basic_string_view<Char> digits)
{
  // Narrowing to char loses nothing, because canonical has already refused everything but ASCII
  // digits.
  for (Char c : digits)
    out += char(c);
}

// The canonical form of trimmed "[+-]digits[.digits]": no plus sign, no leading integer zeros,
// no trailing fraction zeros, no negative zero; empty when the text is not a decimal. Written
// once for UTF-16 and UTF-8 text: only ASCII characters are accepted.
template <class Char>
QByteArray canonical(std::basic_string_view<Char> text)
{
  using View = std::basic_string_view<Char>;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+'))
    text.remove_prefix(1);
  const std::size_t point = text.find(Char('.'));
  View integer = text.substr(0, point);
  View fraction = point == View::npos ? View() : text.substr(point + 1);
  // ".5" and "5." pass, while a lone sign or point does not. A second point ends up in fraction
  // and fails digitsOnly.
  if ((integer.empty() && fraction.empty()) || !digitsOnly(integer) || !digitsOnly(fraction))
    return {};
  while (!integer.empty() && integer.front() == '0')
    integer.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0')
    fraction.remove_suffix(1);
  // Returns before the sign is written, so "-0.00" becomes "0".
  if (integer.empty() && fraction.empty())
    return "0";
  QByteArray out;
  // text has lost its sign by now; the two extra bytes cover a minus and the zero put before a
  // bare fraction, as when "-.5" becomes "-0.5".
  out.reserve(qsizetype(text.size()) + 2);
  if (negative)
    out += '-';
  if (integer.empty())
    out += '0';
  // With the zeros stripped above, "-007.50" comes out as "-7.5".
  appendDigits(out, integer);
  if (!fraction.empty()) {
    out += '.';
    appendDigits(out, fraction);
  }
  return out;
}

bool assign(QByteArray& text, QByteArray value)
{
  // canonical returns an empty array only for invalid text; zero is "0".
  if (value.isEmpty())
    return false;
  text = std::move(value);
  return true;
}

}  // namespace

TXSDecimal::TXSDecimal() : text_("0") {}

TXSDecimal::TXSDecimal(QStringView text)
{
  if (!setText(text))
    throw ESoapError(QStringLiteral("\"%1\" is not a decimal number").arg(text.left(40)));
}

TXSDecimal::TXSDecimal(double value)
{
  if (!std::isfinite(value))
    throw ESoapError(QStringLiteral("a decimal number must be finite"));
  char buffer[64];
  // The fixed format avoids an exponent, which canonical would refuse: 1e-7 is written as
  // 0.0000001.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  setText(QString::fromLatin1(buffer, result.ptr - buffer));
}

bool TXSDecimal::setText(QStringView text)
{
  text = text.trimmed();
  return assign(text_, canonical(std::u16string_view(text.utf16(), std::size_t(text.size()))));
}

bool TXSDecimal::setText(std::string_view utf8)
{
  return assign(text_, canonical(trimmedSpace(utf8)));
}

double TXSDecimal::toDouble() const
{
  double value = 0;
  // from_chars ignores the locale and reads the point that the canonical text uses. The result is
  // the nearest double, so long decimals lose digits here.
  std::from_chars(text_.constData(), text_.constData() + text_.size(), value);
  return value;
}

}  // namespace platform::soap
