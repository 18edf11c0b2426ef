#include "XmlTokens_p.h"

#include "ESoapError.h"
#include "SoapLimits.h"

#include <QRandomGenerator>
#include <algorithm>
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
// An instance whose parser buffered larger pieces (a long item of markup) is not kept.
constexpr qsizetype maxPooledPiece = 4 * pieceSize;

// Finished instances kept per thread; a message read inside another (an href) takes a second one.
constexpr std::size_t pooledPerThread = 4;
constexpr std::size_t maxPooledNames = 1024;
constexpr std::size_t maxPooledNameBytes = 64 * 1024;
constexpr std::size_t maxPooledText = 256 * 1024;
constexpr std::size_t maxPooledTokens = 64 * 1024;

QString fromUtf8(std::string_view text)
{
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString tooLong()
{
  return QStringLiteral("a name, attribute value, comment or other item of markup is longer than %1 bytes")
      .arg(limits::maxMarkupBytes);
}

bool tooLong(std::string_view text)
{
  return qsizetype(text.size()) > limits::maxMarkupBytes;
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
// prefixes are resolved here, where the bindings in scope are at hand. Every callback counts as
// a report, so that a long stretch without one shows an unfinished item of markup.
struct XmlTokens::Parse {
  struct Binding {
    std::string_view prefix;              // into a key of the declaration index, which stays put
    std::string_view uri;
    int depth;
    int shadowed;                         // the binding of the same prefix this one hides, or -1
  };

  explicit Parse(XmlTokens& owner) : tokens(owner) {}

  XmlTokens& tokens;
  std::vector<int> open;                  // names of the elements not yet ended
  std::vector<int> pendingDeclarations;   // declared on the element being started
  std::vector<Binding> bindings;
  std::unordered_map<std::string_view, int, TextHash, std::equal_to<>> innermost;   // prefix to its binding
  std::vector<std::string_view> expandedNames;            // of one element's namespaced attributes
  QString abortMessage;
  quint64 reports = 0;
  qsizetype namesBefore = 0;              // interned by earlier messages

  void reset()
  {
    namesBefore = qsizetype(tokens.names_.size() + tokens.declarations_.size());
    open.clear();
    pendingDeclarations.clear();
    bindings.clear();
    innermost.clear();
    abortMessage.clear();
  }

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
    if (tooLong(uri)) {
      abort(tooLong());
      return false;
    }
    const int declaration = tokens.internDeclaration(prefix, uri);
    if (tooManyNames())
      return false;
    const std::string_view bound(*tokens.declarationKeys_[std::size_t(declaration)]);
    const std::string_view boundPrefix = bound.substr(0, prefix.size());
    const int index = int(bindings.size());
    const auto [top, added] = innermost.try_emplace(boundPrefix, index);
    bindings.push_back({boundPrefix, bound.substr(prefix.size() + 1), depth, added ? -1 : top->second});
    top->second = index;
    pendingDeclarations.push_back(declaration);
    return true;
  }

  // The bindings of the element at depth go out of scope.
  void unbind(int depth)
  {
    while (!bindings.empty() && bindings.back().depth == depth) {
      const Binding& binding = bindings.back();
      if (binding.shadowed < 0)
        innermost.erase(binding.prefix);
      else
        innermost[binding.prefix] = binding.shadowed;
      bindings.pop_back();
    }
  }

  // Interns a name as written with the URI its prefix is bound to; an unprefixed attribute has
  // no namespace, an unprefixed element the default one. -1 (parsing stopped) when unbound.
  int resolve(const char* written, bool isElement)
  {
    const std::string_view qualified(written);
    if (tooLong(qualified)) {
      abort(tooLong());
      return -1;
    }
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
    const int name = tokens.internName(key);
    return tooManyNames() ? -1 : name;
  }

  // Each name costs far more kept than written: a message of distinct names must not take
  // unbounded memory.
  bool tooManyNames()
  {
    if (qsizetype(tokens.names_.size() + tokens.declarations_.size()) - namesBefore <= limits::maxNamesPerMessage)
      return false;
    abort(QStringLiteral("more than %1 distinct names").arg(limits::maxNamesPerMessage));
    return true;
  }

  bool bound(std::string_view prefix, std::string_view& uri) const
  {
    const auto top = innermost.find(prefix);
    if (top == innermost.end())
      return false;
    uri = bindings[std::size_t(top->second)].uri;
    return true;
  }

  static void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes)
  {
    auto& parse = *static_cast<Parse*>(data);
    ++parse.reports;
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
      if (tooLong(value))
        return abort(tooLong());
      push(Attribute, interned, int(tokens.text_.size()), int(value.size()));
      tokens.text_.append(value);
    }
    refuseDuplicates(first);
  }

  // Expat saw the names as written; two prefixes bound to one URI can still name one attribute.
  // Sorting the expanded names keeps this linear in the number of attributes, give or take a log.
  void refuseDuplicates(std::size_t first)
  {
    expandedNames.clear();
    for (std::size_t i = first; i < tokens.tokens_.size(); ++i) {
      const std::string_view key(*tokens.nameKeys_[std::size_t(tokens.tokens_[i].name)]);
      const auto colon = key.find(':');
      const auto separator = key.find(keySeparator);
      if (colon < separator)
        expandedNames.push_back(key.substr(colon + 1));   // local name and URI
    }
    if (expandedNames.size() < 2)
      return;
    std::sort(expandedNames.begin(), expandedNames.end());
    const auto twice = std::adjacent_find(expandedNames.begin(), expandedNames.end());
    if (twice == expandedNames.end())
      return;
    const auto separator = twice->find(keySeparator);
    abort(QStringLiteral("duplicate attribute {%1}%2").arg(fromUtf8(twice->substr(separator + 1)),
                                                          fromUtf8(twice->substr(0, separator))));
  }

  // An end tag repeats the name of its start tag; the element's bindings go out of scope.
  static void XMLCALL endElement(void* data, const XML_Char*)
  {
    auto& parse = *static_cast<Parse*>(data);
    ++parse.reports;
    parse.unbind(int(parse.open.size()));
    const int name = parse.open.back();
    parse.open.pop_back();
    parse.push(End, name);
  }

  // Expat hands text in pieces (around entity references, at buffer ends): one token holds them all.
  static void XMLCALL characters(void* data, const XML_Char* text, int length)
  {
    auto& parse = *static_cast<Parse*>(data);
    ++parse.reports;
    XmlTokens& tokens = parse.tokens;
    if (tokens.tokens_.empty() || tokens.tokens_.back().kind != Text)
      parse.push(Text, -1, int(tokens.text_.size()), 0);
    tokens.text_.append(text, std::size_t(length));
    tokens.tokens_.back().length += length;
  }

  // Comments and processing instructions are dropped, but only after their length is checked.
  static void XMLCALL comment(void* data, const XML_Char* text)
  {
    static_cast<Parse*>(data)->dropMarkup(text);
  }

  static void XMLCALL processingInstruction(void* data, const XML_Char* target, const XML_Char* text)
  {
    static_cast<Parse*>(data)->dropMarkup(target, text);
  }

  void dropMarkup(const XML_Char* text, const XML_Char* more = "")
  {
    ++reports;
    if (tooLong(text) || tooLong(more))
      abort(tooLong());
  }

  static void XMLCALL startDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
  {
    static_cast<Parse*>(data)->abort(QStringLiteral("a SOAP message may not hold a document type declaration"));
  }
};

XmlTokens::Lease XmlTokens::open(const QByteArray& message, const char* encoding)
{
  auto& pool = finishedInstances();
  Lease tokens(pool.empty() ? new XmlTokens : pool.back().release());
  if (!pool.empty())
    pool.pop_back();
  tokens->start(message, encoding);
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

XmlTokens::XmlTokens() : parser_(XML_ParserCreate(nullptr)), parse_(std::make_unique<Parse>(*this))
{
  if (!parser_)
    throw std::bad_alloc();
}

XmlTokens::~XmlTokens()
{
  XML_ParserFree(parser_);
}

// A reset parser forgets its handlers and settings; the names interned stay.
void XmlTokens::start(const QByteArray& message, const char* encoding)
{
  message_ = message;
  parsed_ = 0;
  pieceSize_ = pieceSize;
  largestPiece_ = 0;
  quietBytes_ = 0;
  scannedBytes_ = 0;
  tokens_.clear();
  text_.clear();
  parse_->reset();
  XML_ParserReset(parser_, encoding);
  XML_SetHashSalt(parser_, threadHashSalt());
  XML_SetUserData(parser_, parse_.get());
  XML_SetElementHandler(parser_, Parse::startElement, Parse::endElement);
  XML_SetCharacterDataHandler(parser_, Parse::characters);
  XML_SetCommentHandler(parser_, Parse::comment);
  XML_SetProcessingInstructionHandler(parser_, Parse::processingInstruction);
  XML_SetStartDoctypeDeclHandler(parser_, Parse::startDoctype);
}

// An instance grown by an unusual message is not kept.
bool XmlTokens::reusable() const
{
  return names_.size() <= maxPooledNames && declarations_.size() <= maxPooledNames
      && internedBytes_ <= maxPooledNameBytes && text_.capacity() <= maxPooledText
      && tokens_.capacity() <= maxPooledTokens && largestPiece_ <= maxPooledPiece;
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

// Hands expat the next piece of the message, the last one as final. Expat scans an unfinished
// item of markup again with every piece: while one is open the pieces double, so that it is
// scanned a few times in all rather than once per piece, and it is refused once it is too long
// to be anything but hostile.
void XmlTokens::parseNext()
{
  const qsizetype length = qMin(pieceSize_, message_.size() - parsed_);
  const bool last = parsed_ + length == message_.size();
  const quint64 reportsBefore = parse_->reports;
  const XML_Status status = XML_Parse(parser_, message_.constData() + parsed_, int(length), last);
  parsed_ += length;
  scannedBytes_ += quietBytes_ + length;
  largestPiece_ = qMax(largestPiece_, length);
  if (status != XML_STATUS_OK)
    fail(parse_->position(), parse_->abortMessage.isEmpty()
                                 ? QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser_)))
                                 : parse_->abortMessage);
  if (parse_->reports != reportsBefore) {
    quietBytes_ = 0;
    pieceSize_ = pieceSize;
    return;
  }
  quietBytes_ += length;
  if (quietBytes_ > limits::maxMarkupBytes)
    fail(parse_->position(), tooLong());
  pieceSize_ *= 2;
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
  internedBytes_ += key.size();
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
  internedBytes_ += key_.size();
  const auto added = declarationIndex_.emplace(key_, int(declarations_.size() - 1)).first;
  declarationKeys_.push_back(&added->first);
  return added->second;
}

std::string_view XmlTokens::qualifiedUtf8(int name) const
{
  const std::string& key = *nameKeys_[std::size_t(name)];
  return std::string_view(key).substr(0, key.find(keySeparator));
}

std::string_view XmlTokens::prefixUtf8(int declaration) const
{
  const std::string& key = *declarationKeys_[std::size_t(declaration)];
  return std::string_view(key).substr(0, key.find(keySeparator));
}

std::string_view XmlTokens::uriUtf8(int declaration) const
{
  const std::string& key = *declarationKeys_[std::size_t(declaration)];
  return std::string_view(key).substr(key.find(keySeparator) + 1);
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
