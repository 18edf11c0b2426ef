#pragma once

#include "TRemotable.h"

#include <QByteArray>
#include <QStringView>
#include <string_view>

namespace platform::soap {

// An xs:decimal value kept exactly as decimal digits (no binary rounding).
class TXSDecimal : public TRemotable {
public:
  TXSDecimal();
  // Throws ESoapError when text is not an xs:decimal.
  explicit TXSDecimal(QStringView text);
  explicit TXSDecimal(double value);

  // Canonical text: optional '-', integer digits, and a fraction without trailing zeros.
  const QByteArray& text() const { return text_; }
  QString toString() const { return QString::fromLatin1(text_); }
  double toDouble() const;

  // Parses xs:decimal lexical text; false (and nothing changed) when it is not one.
  bool setText(QStringView text);
  bool setText(std::string_view utf8);

private:
  QByteArray text_;
};

}  // namespace platform::soap
