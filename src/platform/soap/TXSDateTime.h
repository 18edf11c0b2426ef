#pragma once

#include "TRemotable.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringView>
#include <optional>

namespace platform::soap {

// An xs:dateTime value: calendar date, time to 100 ns, and an optional UTC offset.
class TXSDateTime : public TRemotable {
public:
  // 0001-01-01T00:00:00 without offset, the value a server reads for "no date".
  TXSDateTime() = default;
  explicit TXSDateTime(const QDateTime& value);
  // Throws ESoapError when text is not an xs:dateTime.
  explicit TXSDateTime(QStringView text);

  // Parses xs:dateTime lexical text; false (and nothing changed) when it is not one.
  bool setText(QStringView text);
  QByteArray text() const;

  QDateTime toDateTime() const;
  std::optional<int> utcOffsetMinutes() const { return v_.offset; }

  struct Fields {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int ticks = 0;                        // fraction of the second in 100 ns units
    std::optional<int> offset;
  };

private:
  Fields v_;
};

}  // namespace platform::soap
