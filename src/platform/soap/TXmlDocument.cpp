/*
 * Keeps the XML text unchanged after one full parse, and throws when the parser reports an error
 * or has met no element.
 */
#include "TXmlDocument.h"

#include "ESoapError.h"

#include <QXmlStreamReader>

namespace platform::soap {

TXmlDocument::TXmlDocument(QString xml) : xml_(std::move(xml))
{
  QXmlStreamReader reader(xml_);
  int elements = 0;
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement)
      ++elements;
  }
  if (reader.hasError() || elements == 0)
    throw ESoapError(QStringLiteral("the XML document is not well formed: %1").arg(reader.errorString()));
}

}  // namespace platform::soap
