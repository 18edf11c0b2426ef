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
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  xml.raw(QByteArrayView(buffer, result.ptr - buffer));
}

void writeDouble(XmlWriter& xml, double value)
{
  if (std::isnan(value))
    return xml.raw("NaN");
  if (std::isinf(value))
    return xml.raw(value < 0 ? "-INF" : "INF");
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  xml.raw(QByteArrayView(buffer, result.ptr - buffer));
}

// Integer text as XML Schema writes it: optional sign, decimal digits, within T's range.
template <class T>
bool parseInteger(QStringView text, T& value)
{
  char buffer[32];
  qsizetype length = 0;
  qsizetype start = (!text.isEmpty() && text[0] == u'+') ? 1 : 0;
  if (text.size() - start >= qsizetype(sizeof buffer) || text.size() == start)
    return false;
  for (qsizetype i = start; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c > 0x7f)
      return false;
    buffer[length++] = char(c);
  }
  const auto result = std::from_chars(buffer, buffer + length, value);
  return result.ec == std::errc() && result.ptr == buffer + length;
}

bool parseDouble(QStringView text, double& value)
{
  if (text == u"INF" || text == u"+INF") {
    value = std::numeric_limits<double>::infinity();
    return true;
  }
  if (text == u"-INF") {
    value = -std::numeric_limits<double>::infinity();
    return true;
  }
  if (text == u"NaN") {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  bool ok = false;
  value = QLocale::c().toDouble(text, &ok);
  return ok;
}

bool parseBoolean(QStringView text, bool& value)
{
  if (text == u"true" || text == u"1")
    value = true;
  else if (text == u"false" || text == u"0")
    value = false;
  else
    return false;
  return true;
}

}  // namespace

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

bool parseNumberText(ValueKind kind, QStringView text, void* storage)
{
  text = text.trimmed();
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
