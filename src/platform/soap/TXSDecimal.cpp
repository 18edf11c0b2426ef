#include "TXSDecimal.h"

#include "ESoapError.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::soap {

namespace {

bool digitsOnly(QStringView text)
{
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void appendLatin1(QByteArray& out, QStringView digits)
{
  for (QChar c : digits)
    out += char(c.unicode());
}

// The canonical form of "[+-]digits[.digits]": no plus sign, no leading integer zeros, no
// trailing fraction zeros, no negative zero; empty when the text is not a decimal.
QByteArray canonical(QStringView text)
{
  text = text.trimmed();
  const bool negative = text.startsWith(u'-');
  if (negative || text.startsWith(u'+'))
    text = text.mid(1);
  const qsizetype point = text.indexOf(u'.');
  QStringView integer = point < 0 ? text : text.left(point);
  QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
  if ((integer.isEmpty() && fraction.isEmpty()) || !digitsOnly(integer) || !digitsOnly(fraction))
    return {};
  while (!integer.isEmpty() && integer.front() == u'0')
    integer = integer.mid(1);
  while (!fraction.isEmpty() && fraction.back() == u'0')
    fraction.chop(1);
  if (integer.isEmpty() && fraction.isEmpty())
    return "0";
  QByteArray out;
  out.reserve(text.size() + 2);
  if (negative)
    out += '-';
  if (integer.isEmpty())
    out += '0';
  appendLatin1(out, integer);
  if (!fraction.isEmpty()) {
    out += '.';
    appendLatin1(out, fraction);
  }
  return out;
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
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  setText(QString::fromLatin1(buffer, result.ptr - buffer));
}

bool TXSDecimal::setText(QStringView text)
{
  QByteArray value = canonical(text);
  if (value.isEmpty())
    return false;
  text_ = std::move(value);
  return true;
}

double TXSDecimal::toDouble() const
{
  double value = 0;
  std::from_chars(text_.constData(), text_.constData() + text_.size(), value);
  return value;
}

}  // namespace platform::soap
