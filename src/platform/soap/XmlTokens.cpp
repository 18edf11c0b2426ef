#include "XmlTokens_p.h"

#include "ESoapError.h"

#include <expat.h>
#include <memory>

namespace platform::soap {

namespace {

// Deeper nesting than any contract needs; stops hostile input before the reader's recursion does.
constexpr int maxDepth = 256;

// Expat joins namespace URI, local name and prefix of a name with this character.
constexpr char nameSeparator = '\x01';

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

// The expat callbacks, appending to the tokens of one message.
struct XmlTokens::Parse {
  XmlTokens& tokens;
  XML_Parser parser;
  std::vector<int> open;                  // Start tokens not yet ended
  std::vector<int> pendingDeclarations;   // declared for the next Start
  QString abortMessage;

  qsizetype position() const { return qsizetype(XML_GetCurrentByteIndex(parser)); }

  void abort(const QString& message)
  {
    abortMessage = message;
    XML_StopParser(parser, XML_FALSE);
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
    parse.open.push_back(int(tokens.tokens_.size()));
    parse.push(Start, tokens.internName(name));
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
    XmlTokens& tokens = parse.tokens;
    Token& start = tokens.tokens_[std::size_t(parse.open.back())];
    start.first = int(tokens.tokens_.size());
    parse.open.pop_back();
    parse.push(End, start.name);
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

XmlTokens::XmlTokens(const QByteArray& message) : message_(message)
{
  const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreateNS(nullptr, nameSeparator));
  XML_SetReturnNSTriplet(parser.get(), 1);
  Parse parse{*this, parser.get(), {}, {}, {}};
  XML_SetUserData(parser.get(), &parse);
  XML_SetElementHandler(parser.get(), Parse::startElement, Parse::endElement);
  XML_SetCharacterDataHandler(parser.get(), Parse::characters);
  XML_SetStartNamespaceDeclHandler(parser.get(), Parse::startNamespace);
  XML_SetStartDoctypeDeclHandler(parser.get(), Parse::startDoctype);
  tokens_.reserve(std::size_t(message.size() / 16));
  text_.reserve(std::size_t(message.size() / 2));
  if (XML_Parse(parser.get(), message.constData(), int(message.size()), XML_TRUE) == XML_STATUS_OK)
    return;
  const qsizetype position = parse.position();
  fail(position, parse.abortMessage.isEmpty()
                     ? QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get())))
                     : parse.abortMessage);
}

// Interns "uri\1local\1prefix", "uri\1local" or "local".
int XmlTokens::internName(const char* tripletName)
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
  return nameIndex_.emplace(std::string(triplet), int(names_.size() - 1)).first->second;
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
