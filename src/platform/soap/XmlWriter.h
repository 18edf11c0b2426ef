#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace platform::soap {

// A buffered XML writer: names and namespace URIs go out as given (UTF-8 bytes), text and
// attribute values are escaped and encoded in the chosen charset. Characters that XML 1.0
// cannot carry are refused with ESoapError rather than sent corrupted.
class XmlWriter {
public:
  enum class Charset { Utf8, Latin1 };
  explicit XmlWriter(Charset charset = Charset::Utf8, qsizetype reserve = 4096);

  void declaration();
  void openStart(QByteArrayView qualifiedName);                 // "<name"
  void attribute(QByteArrayView name, QByteArrayView value);    // value is UTF-8
  void attribute(QByteArrayView name, QStringView value);
  void namespaceDeclaration(QByteArrayView prefix, QByteArrayView uri);   // an empty prefix: the default
  void closeStart() { put('>'); }
  void closeEmpty() { put("/>"); }
  void endElement(QByteArrayView qualifiedName);
  void text(QStringView value);
  void text(QByteArrayView utf8);
  void raw(QByteArrayView bytes) { put(bytes); }

  Charset charset() const { return charset_; }
  QByteArray take();

private:
  void put(char c);
  void put(QByteArrayView bytes);
  char* reserveTail(qsizetype extra);
  void escape(QStringView value, bool inAttribute);
  void escapeChunkOf(QStringView value, bool inAttribute);

  QByteArray buffer_;
  Charset charset_;
};

}  // namespace platform::soap
