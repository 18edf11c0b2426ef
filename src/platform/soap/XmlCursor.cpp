#include "XmlCursor_p.h"

#include "SoapNamespaces.h"
#include "XmlWriter.h"

namespace platform::soap {

namespace {

QString fromUtf8(std::string_view text)
{
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const QString& xsiNamespace()
{
  static const QString uri = QString::fromLatin1(ns::xsi);
  return uri;
}

}  // namespace

XmlCursor::XmlCursor(const QByteArray& message) : tokens_(XmlTokens::open(message)) {}

// Moves to the next token, parsing more of the message when the window is walked.
void XmlCursor::advance()
{
  if (std::size_t(++index_) < tokens_->tokens().size())
    return;
  index_ = 0;
  if (!tokens_->fill()) {
    index_ = -1;
    tokens_->fail(tokens_->messageSize(), QStringLiteral("the message ends too early"));
  }
}

// Steps over the declarations and attributes of an element, which belong to its Start token.
XmlTokens::Kind XmlCursor::next()
{
  do {
    advance();
  } while (current().kind == XmlTokens::Declaration || current().kind == XmlTokens::Attribute);
  if (current().kind == XmlTokens::Start) {
    ++depth_;
    const auto& tokens = tokens_->tokens();
    for (std::size_t i = std::size_t(index_) + 1; i < tokens.size() && tokens[i].kind == XmlTokens::Declaration; ++i)
      declare(tokens[i].name);
  } else if (current().kind == XmlTokens::End) {
    leave();
  }
  return current().kind;
}

// Ends the scope of the current element; at the end of the root, what follows must be well formed.
void XmlCursor::leave()
{
  while (!declarations_.empty() && declarations_.back().depth == depth_) {
    const Declaration& ended = declarations_.back();
    const QString& prefix = tokens_->declaration(ended.declaration).prefix;
    if (ended.shadowed < 0)
      innermost_.remove(prefix);
    else
      innermost_.insert(prefix, ended.shadowed);
    declarations_.pop_back();
  }
  if (--depth_ == 0)
    tokens_->finish();
}

// A binding that repeats the one in scope (a writer that declares the namespace on every item)
// changes nothing and is not kept. Declarations are interned, so equal ones share an index.
void XmlCursor::declare(int declaration)
{
  const QString& prefix = tokens_->declaration(declaration).prefix;
  const int shadowed = innermost_.value(prefix, -1);
  if (shadowed >= 0 && declarations_[std::size_t(shadowed)].declaration == declaration)
    return;
  innermost_.insert(prefix, int(declarations_.size()));
  declarations_.push_back({depth_, declaration, shadowed});
}

bool XmlCursor::isInnermost(std::size_t index) const
{
  return innermost_.value(tokens_->declaration(declarations_[index].declaration).prefix, -1) == int(index);
}

void XmlCursor::enterRoot()
{
  while (next() != XmlTokens::Start) {
  }
}

bool XmlCursor::nextChild()
{
  for (;;) {
    switch (next()) {
    case XmlTokens::Start: return true;
    case XmlTokens::End: return false;
    default: break;
    }
  }
}

QString XmlCursor::attribute(QStringView namespaceUri, QStringView name) const
{
  const auto& tokens = tokens_->tokens();
  for (std::size_t i = std::size_t(index_) + 1; i < tokens.size(); ++i) {
    const XmlTokens::Token& token = tokens[i];
    if (token.kind == XmlTokens::Declaration)
      continue;
    if (token.kind != XmlTokens::Attribute)
      break;
    const XmlTokens::Name& attributeName = tokens_->name(token.name);
    if (attributeName.local == name && attributeName.ns == namespaceUri)
      return fromUtf8(tokens_->text(token));
  }
  return {};
}

bool XmlCursor::isNil() const
{
  const QString nil = attribute(xsiNamespace(), u"nil");
  return nil == u"true" || nil == u"1";
}

bool XmlCursor::xsiType(QString& ns, QString& local) const
{
  const QString type = attribute(xsiNamespace(), u"type");
  if (type.isEmpty())
    return false;
  const qsizetype colon = type.indexOf(u':');
  const QStringView prefix = colon < 0 ? QStringView() : QStringView(type).left(colon);
  ns = namespaceForPrefix(prefix);
  local = type.mid(colon + 1);
  return true;
}

QString XmlCursor::namespaceForPrefix(QStringView prefix) const
{
  const int index = innermost_.value(prefix.toString(), -1);
  return index < 0 ? QString() : tokens_->declaration(declarations_[std::size_t(index)].declaration).uri;
}

QString XmlCursor::readText()
{
  return fromUtf8(readUtf8());
}

// Copied out of the window, which the next token may replace.
std::string_view XmlCursor::readUtf8()
{
  text_.clear();
  for (;;) {
    switch (next()) {
    case XmlTokens::Text: text_.append(tokens_->text(current())); break;
    case XmlTokens::End: return text_;
    default: fail(QStringLiteral("element %1 holds elements where text was expected").arg(name()));
    }
  }
}

void XmlCursor::skip()
{
  const int level = depth_;
  while (depth_ >= level)
    next();
}

QByteArray XmlCursor::readElementXml()
{
  XmlWriter xml;
  xml.openStart(bytesOf(qualifiedName()));
  for (std::size_t i = 0; i < declarations_.size(); ++i)
    if (isInnermost(i))
      writeDeclaration(xml, declarations_[i].declaration);
  writeTagItems(xml, false);   // the root's own declarations are among those in scope
  const int level = depth_;
  for (;;) {
    switch (next()) {
    case XmlTokens::Start:
      xml.openStart(bytesOf(qualifiedName()));
      writeTagItems(xml, true);
      break;
    case XmlTokens::Text: xml.text(bytesOf(tokens_->text(current()))); break;
    case XmlTokens::End:
      xml.endElement(bytesOf(qualifiedName()));
      if (depth_ < level)
        return xml.take();
      break;
    default: break;
    }
  }
}

void XmlCursor::writeDeclaration(XmlWriter& xml, int declaration) const
{
  xml.namespaceDeclaration(bytesOf(tokens_->prefixUtf8(declaration)), bytesOf(tokens_->uriUtf8(declaration)));
}

// Writes the declarations (when asked) and the attributes that follow the current Start token,
// and ends the start tag.
void XmlCursor::writeTagItems(XmlWriter& xml, bool withDeclarations) const
{
  const auto& tokens = tokens_->tokens();
  for (std::size_t i = std::size_t(index_) + 1; i < tokens.size(); ++i) {
    const XmlTokens::Token& token = tokens[i];
    if (token.kind == XmlTokens::Declaration && withDeclarations)
      writeDeclaration(xml, token.name);
    else if (token.kind == XmlTokens::Attribute)
      xml.attribute(bytesOf(tokens_->qualifiedUtf8(token.name)), bytesOf(tokens_->text(token)));
    else if (token.kind != XmlTokens::Declaration)
      break;
  }
  xml.closeStart();
}

void XmlCursor::fail(const QString& message) const
{
  tokens_->fail(index_ < 0 ? 0 : current().position, message);
}

}  // namespace platform::soap
