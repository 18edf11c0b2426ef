/*
 * Converts date-times between xs:dateTime text, QDateTime and separate fields. setText walks the
 * text once from left to right, with digits and expect moving a shared position, and checks the
 * ranges only at the end. It fills a local Fields and copies it to v_ on success, so a failed
 * parse keeps the old value. text and toDateTime build their results from v_ alone.
 */
#include "TXSDateTime.h"

#include "ESoapError.h"

#include <QDate>

namespace platform::soap {

namespace {

// Reads exactly count digits at pos; -1 when one is missing.
int digits(QStringView text, qsizetype& pos, int count)
{
  int value = 0;
  for (int i = 0; i < count; ++i, ++pos) {
    // isDigit also accepts digits of other scripts, hence the ASCII test. On failure pos stays at
    // the offending character, so the caller's next expect may still succeed: "2024-1-05" gives
    // month -1 and goes on until the range check in setText refuses it.
    if (pos >= text.size() || !text[pos].isDigit() || text[pos].unicode() > 0x7f)
      return -1;
    value = value * 10 + (text[pos].unicode() - u'0');
  }
  return value;
}

bool expect(QStringView text, qsizetype& pos, char16_t c)
{
  if (pos >= text.size() || text[pos] != c)
    return false;
  ++pos;
  return true;
}

}  // namespace

TXSDateTime::TXSDateTime(const QDateTime& value)
{
  const QDate date = value.date();
  const QTime time = value.time();
  v_.year = date.year();
  v_.month = date.month();
  v_.day = date.day();
  v_.hour = time.hour();
  v_.minute = time.minute();
  v_.second = time.second();
  // One millisecond is 10000 ticks of 100 ns: 250 ms become 2500000, written as ".25".
  v_.ticks = time.msec() * 10000;
  // A local time keeps no offset, so its text carries no zone.
  if (value.timeSpec() != Qt::LocalTime)
    v_.offset = value.offsetFromUtc() / 60;
}

TXSDateTime::TXSDateTime(QStringView text)
{
  if (!setText(text))
    throw ESoapError(QStringLiteral("\"%1\" is not a date-time").arg(text.left(40)));
}

bool TXSDateTime::setText(QStringView text)
{
  text = text.trimmed();
  qsizetype pos = 0;
  Fields parsed;
  parsed.year = digits(text, pos, 4);
  if (!expect(text, pos, u'-'))
    return false;
  parsed.month = digits(text, pos, 2);
  if (!expect(text, pos, u'-'))
    return false;
  parsed.day = digits(text, pos, 2);
  if (!expect(text, pos, u'T'))
    return false;
  parsed.hour = digits(text, pos, 2);
  if (!expect(text, pos, u':'))
    return false;
  parsed.minute = digits(text, pos, 2);
  if (!expect(text, pos, u':'))
    return false;
  parsed.second = digits(text, pos, 2);
  if (expect(text, pos, u'.')) {
    // The first digit counts 1000000 ticks and each further one a tenth of that: ".25" gives
    // 2000000 + 500000. From the eighth digit on scale is 0, so those digits are read but add
    // nothing.
    int scale = 1000000;
    qsizetype start = pos;
    while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() <= 0x7f) {
      parsed.ticks += (text[pos].unicode() - u'0') * scale;
      scale /= 10;
      ++pos;
    }
    // A point must be followed by at least one digit.
    if (pos == start)
      return false;
  }
  if (expect(text, pos, u'Z')) {
    parsed.offset = 0;
  } else if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    const int sign = text[pos++] == u'-' ? -1 : 1;
    const int hours = digits(text, pos, 2);
    if (!expect(text, pos, u':'))
      return false;
    const int minutes = digits(text, pos, 2);
    if (hours < 0 || minutes < 0 || hours > 14 || minutes > 59)
      return false;
    // "-05:30" becomes -(5 * 60 + 30) = -330 minutes. Text without a zone leaves the offset unset,
    // which differs from 0.
    parsed.offset = sign * (hours * 60 + minutes);
  }
  // Nothing may follow the zone, and a -1 from digits is caught here. Hour 24 is valid only as
  // 24:00:00, the end of the day.
  const bool valid = pos == text.size() && parsed.year >= 1 && parsed.month >= 1 && parsed.day >= 1
      && parsed.hour >= 0 && parsed.minute >= 0 && parsed.second >= 0
      && QDate::isValid(parsed.year, parsed.month, parsed.day)
      && (parsed.hour < 24 || (parsed.hour == 24 && parsed.minute == 0 && parsed.second == 0 && parsed.ticks == 0))
      && parsed.minute < 60 && parsed.second < 60;
  if (!valid)
    return false;
  v_ = parsed;
  return true;
}

QByteArray TXSDateTime::text() const
{
  QByteArray out = QByteArray::number(v_.year).rightJustified(4, '0');
  auto two = [&out](char separator, int value) {
    out += separator;
    out += char('0' + value / 10);
    out += char('0' + value % 10);
  };
  two('-', v_.month);
  two('-', v_.day);
  two('T', v_.hour);
  two(':', v_.minute);
  two(':', v_.second);
  if (v_.ticks > 0) {
    // Padding to seven digits keeps the leading zeros: 50 ticks become "0000050" and, once
    // trimmed, ".000005".
    QByteArray fraction = QByteArray::number(v_.ticks).rightJustified(7, '0');
    while (fraction.endsWith('0'))
      fraction.chop(1);
    out += '.' + fraction;
  }
  if (v_.offset) {
    // A zero offset is written as Z, even if it was read as "+00:00".
    if (*v_.offset == 0) {
      out += 'Z';
    } else {
      // The sign is written separately, so the division works on the magnitude: -330 gives 5 and
      // 30, hence "-05:30".
      const int magnitude = qAbs(*v_.offset);
      out += *v_.offset < 0 ? '-' : '+';
      out += QByteArray::number(magnitude / 60).rightJustified(2, '0');
      out += ':';
      out += QByteArray::number(magnitude % 60).rightJustified(2, '0');
    }
  }
  return out;
}

QDateTime TXSDateTime::toDateTime() const
{
  const QDate date(v_.year, v_.month, v_.day);
  // QTime has no hour 24, so that value becomes midnight of the next day. Ticks below a
  // millisecond are cut off.
  const QTime time = v_.hour == 24 ? QTime(0, 0) : QTime(v_.hour, v_.minute, v_.second, v_.ticks / 10000);
  const QDate day = v_.hour == 24 ? date.addDays(1) : date;
  // Without an offset the value is taken as local time.
  if (!v_.offset)
    return QDateTime(day, time);
  return QDateTime(day, time, Qt::OffsetFromUTC, *v_.offset * 60);
}

}  // namespace platform::soap
