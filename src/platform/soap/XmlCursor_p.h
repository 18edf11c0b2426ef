#pragma once

#include "XmlTokens_p.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

namespace platform::soap {

class XmlWriter;

// Walks the elements of a message one level at a time, keeping the namespace prefixes in
// scope (for xsi:type values) and turning every XML error into ESoapError with its position.
// The message is parsed as the cursor walks it; walking allocates nothing per element.
class XmlCursor {
public:
  explicit XmlCursor(const QByteArray& message);

  // Moves to the first element of the document.
  void enterRoot();
  // Moves to the next child element of the element last entered; false when that element ends.
  bool nextChild();

  QStringView name() const { return currentName().local; }
  QStringView namespaceUri() const { return currentName().ns; }
  // The value of an attribute of the current element; null when it has none of that name.
  QString attribute(QStringView namespaceUri, QStringView name) const;
  QString attribute(QStringView name) const { return attribute({}, name); }
  bool isNil() const;
  // The xsi:type of the current element resolved to namespace and local name; false if none.
  bool xsiType(QString& ns, QString& local) const;
  // The URI bound to a prefix in the current scope; null when unbound.
  QString namespaceForPrefix(QStringView prefix) const;

  // The text of the current element, which must hold no elements; ends on its end tag.
  QString readText();
  // The same text as UTF-8, valid until the cursor moves again.
  std::string_view readUtf8();
  // Leaves the current element, standing on its end tag.
  void skip();
  // The current element as XML text in UTF-8, with the namespace declarations in scope on its root.
  QByteArray readElementXml();

  [[noreturn]] void fail(const QString& message) const;

private:
  const XmlTokens::Token& current() const { return tokens_->tokens()[std::size_t(index_)]; }
  const XmlTokens::Name& currentName() const { return tokens_->name(current().name); }
  void advance();
  XmlTokens::Kind next();
  void declare(int declaration);
  void leave();
  bool isInnermost(std::size_t index) const;
  std::string_view qualifiedName() const { return tokens_->qualifiedUtf8(current().name); }
  void writeDeclaration(XmlWriter& xml, int declaration) const;
  void writeTagItems(XmlWriter& xml, bool withDeclarations) const;

  XmlTokens::Lease tokens_;
  int index_ = -1;
  int depth_ = 0;
  struct Declaration {
    int depth;
    int declaration;
    int shadowed;                         // the declaration of the same prefix this one hides, or -1
  };
  std::vector<Declaration> declarations_; // in scope, outermost first
  QHash<QString, int> innermost_;         // prefix to its declaration in scope
  std::string text_;                      // the text last read, gathered from its tokens
};

}  // namespace platform::soap
