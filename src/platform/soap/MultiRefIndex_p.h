#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform::soap {

class XmlCursor;

// The elements of a SOAP-encoded message that carry an id (multi-reference values), found on
// the first href and handed out as stand-alone documents with the namespaces in scope. An id
// inside an element that has one is not looked for: its value is read through the outer one.
class MultiRefIndex {
public:
  explicit MultiRefIndex(const QByteArray& message) : message_(message) {}

  // A document (UTF-8) whose root is the element of that id; empty when there is none. Throws
  // ESoapError once the values handed out add up to several times the message.
  QByteArray fragment(QStringView id);

private:
  void build();
  void collect(XmlCursor& cursor);

  const QByteArray& message_;
  bool built_ = false;
  qsizetype handedOut_ = 0;
  QHash<QString, QByteArray> fragments_;
};

}  // namespace platform::soap
