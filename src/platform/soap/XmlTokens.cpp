#include "XmlTokens_p.h"

#include "ESoapError.h"

#include <QRandomGenerator>
#include <expat.h>
#include <new>

namespace platform::soap {

namespace {

// Deeper nesting than any contract needs; stops hostile input before the reader's recursion does.
constexpr int maxDepth = 256;

// Joins the parts of the keys of interned names and declarations.
constexpr char keySeparator = '\x01';

constexpr std::string_view xmlUri = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view xmlnsUri = "http://www.w3.org/2000/xmlns/";

// Bytes handed to expat at a time: the window's tokens and text stay in the processor's cache.
constexpr qsizetype pieceSize = 16 * 1024;

// Finished instances kept per thread; a message read inside another (an href) takes a second one.
constexpr std::size_t pooledPerThread = 4;
constexpr std::size_t maxPooledNames = 1024;
constexpr std::size_t maxPooledText = 256 * 1024;
constexpr std::size_t maxPooledTokens = 64 * 1024;

QString fromUtf8(std::string_view text)
{
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::vector<std::unique_ptr<XmlTokens>>& finishedInstances()
{
  thread_local std::vector<std::unique_ptr<XmlTokens>> pool;
  return pool;
}

// Expat salts its hash tables against crafted names; one secret salt per thread spares a
// system call per message.
unsigned long threadHashSalt()
{
  thread_local const unsigned long salt = QRandomGenerator::system()->generate64() | 1u;
  return salt;
}

}  // namespace

// The expat callbacks, appending to the window of one message. Expat reads names as written;
// prefixes are resolved here, where the bindings in scope are at hand.
struct XmlTokens::Parse {
  struct Binding {
    std::string_view prefix;              // into a key of the declaration index, which stays put
    std::string_view uri;
    int depth;
  };

  XmlTokens& tokens;
  std::vector<int> open;                  // names of the elements not yet ended
  std::vector<int> pendingDeclarations;   // declared on the element being started
  std::vector<Binding> bindings;
  QString abortMessage;

  qsizetype position() const { return qsizetype(XML_GetCurrentByteIndex(tokens.parser_)); }

  void abort(const QString& message)
  {
    abortMessage = message;
    XML_StopParser(tokens.parser_, XML_FALSE);
  }

  void push(Kind kind, int name, int first = 0, int length = 0)
  {
    tokens.tokens_.push_back({kind, name, first, length, position()});
  }

  // Binds a prefix for the element at depth; false (parsing stopped) when the binding is not allowed.
  bool declare(std::string_view prefix, std::string_view uri, int depth)
  {
    if (prefix == "xmlns" || uri == xmlnsUri || (prefix == "xml") != (uri == xmlUri)) {
      abort(QStringLiteral("reserved namespace prefix or URI bound in \"%1\"").arg(fromUtf8(prefix)));
      return false;
    }
    if (uri.empty() && !prefix.empty()) {
      abort(QStringLiteral("namespace prefix \"%1\" must not be undeclared").arg(fromUtf8(prefix)));
      return false;
    }
    const int declaration = tokens.internDeclaration(prefix, uri);
    const std::string& key = *tokens.declarationKeys_[std::size_t(declaration)];
    const std::string_view bound(key);
    bindings.push_back({bound.substr(0, prefix.size()), bound.substr(prefix.size() + 1), depth});
    pendingDeclarations.push_back(declaration);
    return true;
  }

  // Interns a name as written with the URI its prefix is bound to; an unprefixed attribute has
  // no namespace, an unprefixed element the default one. -1 (parsing stopped) when unbound.
  int resolve(const char* written, bool isElement)
  {
    const std::string_view qualified(written);
    const auto colon = qualified.find(':');
    std::string_view uri;
    if (colon != std::string_view::npos) {
      const std::string_view prefix = qualified.substr(0, colon);
      if (colon == 0 || colon + 1 == qualified.size() || qualified.find(':', colon + 1) != std::string_view::npos) {
        abort(QStringLiteral("\"%1\" is not a qualified name").arg(QString::fromUtf8(written)));
        return -1;
      }
      if (prefix == "xml") {
        uri = xmlUri;   // bound without a declaration
      } else if (!bound(prefix, uri)) {
        abort(QStringLiteral("unbound namespace prefix \"%1\"").arg(fromUtf8(prefix)));
        return -1;
      }
    } else if (isElement) {
      bound({}, uri);
    }
    std::string& key = tokens.key_;
    key.assign(qualified);
    key += keySeparator;
    key += uri;
    return tokens.internName(key);
  }

  bool bound(std::string_view prefix, std::string_view& uri) const
  {
    for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
      if (it->prefix == prefix) {
        uri = it->uri;
        return true;
      }
    }
    return false;
  }

  static void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes)
  {
    auto& parse = *static_cast<Parse*>(data);
    if (int(parse.open.size()) >= maxDepth)
      return parse.abort(QStringLiteral("elements nested deeper than %1 levels").arg(maxDepth));
    // The element's own declarations apply to its name and attributes.
    const int depth = int(parse.open.size()) + 1;
    parse.pendingDeclarations.clear();
    bool hasAttributes = false;
    for (const XML_Char** attribute = attributes; *attribute; attribute += 2) {
      const std::string_view attributeName(attribute[0]);
      if (attributeName == "xmlns") {
        if (!parse.declare({}, attribute[1], depth))
          return;
      } else if (attributeName.starts_with("xmlns:")) {
        if (!parse.declare(attributeName.substr(6), attribute[1], depth))
          return;
      } else {
        hasAttributes = true;
      }
    }
    const int interned = parse.resolve(name, true);
    if (interned < 0)
      return;
    parse.open.push_back(interned);
    parse.push(Start, interned);
    for (int declaration : parse.pendingDeclarations)
      parse.push(Declaration, declaration);
    if (hasAttributes)
      parse.pushAttributes(attributes);
  }

  void pushAttributes(const XML_Char** attributes)
  {
    const std::size_t first = tokens.tokens_.size();
    for (const XML_Char** attribute = attributes; *attribute; attribute += 2) {
      const std::string_view attributeName(attribute[0]);
      if (attributeName == "xmlns" || attributeName.starts_with("xmlns:"))
        continue;
      const int interned = resolve(attribute[0], false);
      if (interned < 0)
        return;
      const std::string_view value(attribute[1]);
      push(Attribute, interned, int(tokens.text_.size()), int(value.size()));
      tokens.text_.append(value);
    }
    // Expat saw the names as written; two prefixes bound to one URI can still name one attribute.
    for (std::size_t i = first; i < tokens.tokens_.size(); ++i) {
      const Name& one = tokens.name(tokens.tokens_[i].name);
      for (std::size_t j = first; j < i; ++j) {
        const Name& other = tokens.name(tokens.tokens_[j].name);
        if (!one.ns.isEmpty() && one.local == other.local && one.ns == other.ns)
          return abort(QStringLiteral("duplicate attribute %1").arg(one.qualified));
      }
    }
  }

  // An end tag repeats the name of its start tag; the element's bindings go out of scope.
  static void XMLCALL endElement(void* data, const XML_Char*)
  {
    auto& parse = *static_cast<Parse*>(data);
    const int depth = int(parse.open.size());
    while (!parse.bindings.empty() && parse.bindings.back().depth == depth)
      parse.bindings.pop_back();
    const int name = parse.open.back();
    parse.open.pop_back();
    parse.push(End, name);
  }

  // Expat hands text in pieces (around entity references, at buffer ends): one token holds them all.
  static void XMLCALL characters(void* data, const XML_Char* text, int length)
  {
    auto& parse = *static_cast<Parse*>(data);
    XmlTokens& tokens = parse.tokens;
    if (tokens.tokens_.empty() || tokens.tokens_.back().kind != Text)
      parse.push(Text, -1, int(tokens.text_.size()), 0);
    tokens.text_.append(text, std::size_t(length));
    tokens.tokens_.back().length += length;
  }

  static void XMLCALL startDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
  {
    static_cast<Parse*>(data)->abort(QStringLiteral("a SOAP message may not hold a document type declaration"));
  }
};

XmlTokens::Lease XmlTokens::open(const QByteArray& message)
{
  auto& pool = finishedInstances();
  Lease tokens(pool.empty() ? new XmlTokens : pool.back().release());
  if (!pool.empty())
    pool.pop_back();
  tokens->start(message);
  return tokens;
}

void XmlTokens::Release::operator()(XmlTokens* tokens) const
{
  auto& pool = finishedInstances();
  tokens->message_ = QByteArray();   // a kept instance must not keep the caller's message alive
  if (tokens->reusable() && pool.size() < pooledPerThread)
    pool.emplace_back(tokens);
  else
    delete tokens;
}

XmlTokens::XmlTokens() : parser_(XML_ParserCreate(nullptr)), parse_(new Parse{*this, {}, {}, {}, {}})
{
  if (!parser_)
    throw std::bad_alloc();
}

XmlTokens::~XmlTokens()
{
  XML_ParserFree(parser_);
}

// A reset parser forgets its handlers and settings; the names interned stay.
void XmlTokens::start(const QByteArray& message)
{
  message_ = message;
  parsed_ = 0;
  tokens_.clear();
  text_.clear();
  parse_->open.clear();
  parse_->pendingDeclarations.clear();
  parse_->bindings.clear();
  parse_->abortMessage.clear();
  XML_ParserReset(parser_, nullptr);
  XML_SetHashSalt(parser_, threadHashSalt());
  XML_SetUserData(parser_, parse_.get());
  XML_SetElementHandler(parser_, Parse::startElement, Parse::endElement);
  XML_SetCharacterDataHandler(parser_, Parse::characters);
  XML_SetStartDoctypeDeclHandler(parser_, Parse::startDoctype);
}

// An instance grown by an unusual message is not kept.
bool XmlTokens::reusable() const
{
  return names_.size() <= maxPooledNames && declarations_.size() <= maxPooledNames
      && text_.capacity() <= maxPooledText && tokens_.capacity() <= maxPooledTokens;
}

bool XmlTokens::fill()
{
  tokens_.clear();
  text_.clear();
  while (tokens_.empty() && parsed_ < message_.size())
    parseNext();
  if (tokens_.empty() && parsed_ == 0)
    parseNext();   // an empty message: expat names the fault
  return !tokens_.empty();
}

// After the root no tokens come, so the window stays as the cursor left it.
void XmlTokens::finish()
{
  while (parsed_ < message_.size())
    parseNext();
}

// Hands expat the next piece of the message, the last one as final.
void XmlTokens::parseNext()
{
  const qsizetype length = qMin(pieceSize, message_.size() - parsed_);
  const bool last = parsed_ + length == message_.size();
  const XML_Status status = XML_Parse(parser_, message_.constData() + parsed_, int(length), last);
  parsed_ += length;
  if (status == XML_STATUS_OK)
    return;
  fail(parse_->position(), parse_->abortMessage.isEmpty()
                               ? QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser_)))
                               : parse_->abortMessage);
}

int XmlTokens::internName(std::string_view key)
{
  if (lastName_ >= 0) {
    const int guess = nextName_[std::size_t(lastName_)];
    if (guess >= 0 && *nameKeys_[std::size_t(guess)] == key)
      return lastName_ = guess;
  }
  const int name = lookUpName(key);
  if (lastName_ >= 0)
    nextName_[std::size_t(lastName_)] = name;
  return lastName_ = name;
}

// Interns "prefix:local\1uri" or "local\1uri", the URI empty for no namespace.
int XmlTokens::lookUpName(std::string_view key)
{
  if (const auto found = nameIndex_.find(key); found != nameIndex_.end())
    return found->second;
  const auto separator = key.find(keySeparator);
  const std::string_view qualified = key.substr(0, separator);
  const auto colon = qualified.find(':');
  const std::string_view local = colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
  const std::string_view uri = key.substr(separator + 1);
  Name name;
  name.local = fromUtf8(local);
  if (!uri.empty())
    name.ns = fromUtf8(uri);
  name.qualified = fromUtf8(qualified);
  names_.push_back(std::move(name));
  const auto added = nameIndex_.emplace(std::string(key), int(names_.size() - 1)).first;
  nameKeys_.push_back(&added->first);   // map nodes stay put when the map grows
  nextName_.push_back(-1);
  return added->second;
}

int XmlTokens::internDeclaration(std::string_view prefix, std::string_view uri)
{
  key_.assign(prefix);
  key_ += keySeparator;
  key_ += uri;
  if (const auto found = declarationIndex_.find(key_); found != declarationIndex_.end())
    return found->second;
  declarations_.push_back({fromUtf8(prefix), fromUtf8(uri)});
  const auto added = declarationIndex_.emplace(key_, int(declarations_.size() - 1)).first;
  declarationKeys_.push_back(&added->first);
  return added->second;
}

void XmlTokens::fail(qsizetype position, const QString& message) const
{
  const QByteArrayView before(message_.constData(), qBound(qsizetype(0), position, message_.size()));
  const qsizetype lineStart = before.lastIndexOf('\n') + 1;
  throw ESoapError(QStringLiteral("malformed SOAP message at line %1, column %2: %3")
                       .arg(before.count('\n') + 1)
                       .arg(before.size() - lineStart + 1)
                       .arg(message));
}

}  // namespace platform::soap
