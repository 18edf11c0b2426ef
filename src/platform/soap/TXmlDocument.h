#pragma once

#include <QString>

namespace platform::soap {

// An XML document held by shared reference (the inline schema of a returned dataset).
class TXmlDocument {
public:
  // Throws ESoapError when xml is not one well-formed element.
  explicit TXmlDocument(QString xml);
  const QString& xml() const { return xml_; }

private:
  QString xml_;
};

}  // namespace platform::soap
