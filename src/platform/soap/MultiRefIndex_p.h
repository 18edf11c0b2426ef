#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform::soap {

// The elements of a SOAP-encoded message that carry an id (multi-reference values), found on
// the first href and handed out as stand-alone documents with the namespaces in scope.
class MultiRefIndex {
public:
  explicit MultiRefIndex(const QByteArray& message) : message_(message) {}

  // A document whose root wraps the element of that id; empty when there is none.
  QString fragment(QStringView id);

private:
  void build();

  const QByteArray& message_;
  bool built_ = false;
  QHash<QString, QString> fragments_;
};

}  // namespace platform::soap
