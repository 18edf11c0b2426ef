#include "XmlTokens_p.h"

#include "ESoapError.h"

#include <QRandomGenerator>
#include <cstring>
#include <expat.h>
#include <new>

namespace platform::soap {

namespace {

// Deeper nesting than any contract needs; stops hostile input before the reader's recursion does.
constexpr int maxDepth = 256;

// Expat joins namespace URI, local name and prefix of a name with this character.
constexpr char nameSeparator = '\x01';

// Bytes handed to expat at a time: the window's tokens and text stay in the processor's cache.
constexpr qsizetype pieceSize = 16 * 1024;

// Finished instances kept per thread; a message read inside another (an href) takes a second one.
constexpr std::size_t pooledPerThread = 4;
constexpr std::size_t maxPooledNames = 1024;
constexpr std::size_t maxPooledText = 256 * 1024;
constexpr std::size_t maxPooledTokens = 64 * 1024;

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

// The expat callbacks, appending to the window of one message.
struct XmlTokens::Parse {
  XmlTokens& tokens;
  std::vector<int> open;                  // names of the elements not yet ended
  std::vector<int> pendingDeclarations;   // declared for the next Start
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

  static void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes)
  {
    auto& parse = *static_cast<Parse*>(data);
    if (int(parse.open.size()) >= maxDepth)
      return parse.abort(QStringLiteral("elements nested deeper than %1 levels").arg(maxDepth));
    XmlTokens& tokens = parse.tokens;
    const int interned = tokens.internName(name);
    parse.open.push_back(interned);
    parse.push(Start, interned);
    for (int declaration : parse.pendingDeclarations)
      parse.push(Declaration, declaration);
    parse.pendingDeclarations.clear();
    for (const XML_Char** attribute = attributes; *attribute; attribute += 2) {
      const std::string_view value(attribute[1]);
      parse.push(Attribute, tokens.internName(attribute[0]), int(tokens.text_.size()), int(value.size()));
      tokens.text_.append(value);
    }
  }

  // An end tag repeats the name of its start tag.
  static void XMLCALL endElement(void* data, const XML_Char*)
  {
    auto& parse = *static_cast<Parse*>(data);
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

  static void XMLCALL startNamespace(void* data, const XML_Char* prefix, const XML_Char* uri)
  {
    auto& parse = *static_cast<Parse*>(data);
    parse.pendingDeclarations.push_back(parse.tokens.internDeclaration(prefix ? prefix : "", uri ? uri : ""));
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

XmlTokens::XmlTokens() : parser_(XML_ParserCreateNS(nullptr, nameSeparator)), parse_(new Parse{*this, {}, {}, {}})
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
  parse_->abortMessage.clear();
  XML_ParserReset(parser_, nullptr);
  XML_SetHashSalt(parser_, threadHashSalt());
  XML_SetReturnNSTriplet(parser_, 1);
  XML_SetUserData(parser_, parse_.get());
  XML_SetElementHandler(parser_, Parse::startElement, Parse::endElement);
  XML_SetCharacterDataHandler(parser_, Parse::characters);
  XML_SetStartNamespaceDeclHandler(parser_, Parse::startNamespace);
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

int XmlTokens::internName(const char* tripletName)
{
  if (lastName_ >= 0) {
    const int guess = nextName_[std::size_t(lastName_)];
    const std::string* key = guess < 0 ? nullptr : nameKeys_[std::size_t(guess)];
    if (key && std::strncmp(tripletName, key->c_str(), key->size() + 1) == 0)
      return lastName_ = guess;
  }
  const int name = lookUpName(tripletName);
  if (lastName_ >= 0)
    nextName_[std::size_t(lastName_)] = name;
  return lastName_ = name;
}

// Interns "uri\1local\1prefix", "uri\1local" or "local".
int XmlTokens::lookUpName(const char* tripletName)
{
  const std::string_view triplet(tripletName);
  if (const auto found = nameIndex_.find(triplet); found != nameIndex_.end())
    return found->second;
  const auto first = triplet.find(nameSeparator);
  const auto second = first == std::string_view::npos ? first : triplet.find(nameSeparator, first + 1);
  Name name;
  if (first == std::string_view::npos) {
    name.local = QString::fromUtf8(triplet.data(), qsizetype(triplet.size()));
  } else {
    name.ns = QString::fromUtf8(triplet.data(), qsizetype(first));
    const std::string_view local = triplet.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    name.local = QString::fromUtf8(local.data(), qsizetype(local.size()));
  }
  name.qualified = second == std::string_view::npos
      ? name.local
      : QString::fromUtf8(triplet.substr(second + 1).data(), qsizetype(triplet.size() - second - 1)) + u':' + name.local;
  names_.push_back(std::move(name));
  const auto added = nameIndex_.emplace(std::string(triplet), int(names_.size() - 1)).first;
  nameKeys_.push_back(&added->first);   // map nodes stay put when the map grows
  nextName_.push_back(-1);
  return added->second;
}

int XmlTokens::internDeclaration(const char* prefix, const char* uri)
{
  const std::string key = std::string(prefix) + nameSeparator + uri;
  if (const auto found = declarationIndex_.find(key); found != declarationIndex_.end())
    return found->second;
  declarations_.push_back({QString::fromUtf8(prefix), QString::fromUtf8(uri)});
  return declarationIndex_.emplace(key, int(declarations_.size() - 1)).first->second;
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
