/*
 * Converts numbers and booleans between raw storage and XML Schema text. Both directions switch on
 * ValueKind, cast the untyped storage pointer to the matching C++ type and hand it to a small
 * helper, so the kind must describe what the pointer really addresses. Parsing trims white space
 * first and then needs the whole rest to be valid. A kind without a case writes nothing and fails
 * to parse.
 */
#include "ScalarText_p.h"

#include "XmlWriter.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace platform::soap {

namespace {

template <class T>
void writeInteger(XmlWriter& xml, T value)
{
  // The longest 64-bit value takes 20 characters with its sign, so to_chars has room enough.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  xml.raw(QByteArrayView(buffer, result.ptr - buffer));
}

void writeDouble(XmlWriter& xml, double value)
{
  // to_chars would write nan and inf, which XML Schema does not know; its spellings are NaN, INF
  // and -INF.
  if (std::isnan(value))
    return xml.raw("NaN");
  if (std::isinf(value))
    return xml.raw(value < 0 ? "-INF" : "INF");
  // Without a format, to_chars picks the shortest text that reads back as the same double, at most
  // 24 characters.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  xml.raw(QByteArrayView(buffer, result.ptr - buffer));
}

// Integer text as XML Schema writes it: optional sign, decimal digits, within T's range.
template <class T>
bool parseInteger(std::string_view text, T& value)
{
  // from_chars takes no plus sign, so it is removed here; the second test keeps "+-5" from passing
  // as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-'))
      return false;
  }
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: 300 for a quint8 sets ec, while "12x" stops at the x with value already
  // 12. A false result therefore does not promise untouched storage.
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseDouble(std::string_view text, double& value)
{
  if (text == "INF" || text == "+INF") {
    value = std::numeric_limits<double>::infinity();
    return true;
  }
  if (text == "-INF") {
    value = -std::numeric_limits<double>::infinity();
    return true;
  }
  if (text == "NaN") {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  bool ok = false;
  // The C locale keeps the point as decimal separator whatever the user's settings are.
  value = QLocale::c().toDouble(QString::fromUtf8(text.data(), qsizetype(text.size())), &ok);
  return ok;
}

bool parseBoolean(std::string_view text, bool& value)
{
  if (text == "true" || text == "1")
    value = true;
  else if (text == "false" || text == "0")
    value = false;
  else
    return false;
  return true;
}

}  // namespace

std::string_view trimmedSpace(std::string_view text)
{
  constexpr std::string_view space = " \t\n\r";
  const auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos)
    return {};
  // For " 42\n" first is 1 and the last match is 2, which gives two characters. The view still
  // points into the caller's text.
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

void writeNumberText(XmlWriter& xml, ValueKind kind, const void* storage)
{
  switch (kind) {
  case ValueKind::Int: return writeInteger(xml, *static_cast<const qint32*>(storage));
  case ValueKind::Long: return writeInteger(xml, *static_cast<const qint64*>(storage));
  case ValueKind::Short: return writeInteger(xml, *static_cast<const qint16*>(storage));
  case ValueKind::UnsignedByte: return writeInteger(xml, int(*static_cast<const quint8*>(storage)));
  case ValueKind::Double: return writeDouble(xml, *static_cast<const double*>(storage));
  case ValueKind::Boolean: return xml.raw(*static_cast<const bool*>(storage) ? "true" : "false");
  default: return;
  }
}

bool parseNumberText(ValueKind kind, std::string_view text, void* storage)
{
  text = trimmedSpace(text);
  switch (kind) {
  case ValueKind::Int: return parseInteger(text, *static_cast<qint32*>(storage));
  case ValueKind::Long: return parseInteger(text, *static_cast<qint64*>(storage));
  case ValueKind::Short: return parseInteger(text, *static_cast<qint16*>(storage));
  case ValueKind::UnsignedByte: return parseInteger(text, *static_cast<quint8*>(storage));
  case ValueKind::Double: return parseDouble(text, *static_cast<double*>(storage));
  case ValueKind::Boolean: return parseBoolean(text, *static_cast<bool*>(storage));
  default: return false;
  }
}

}  // namespace platform::soap
