#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct XML_ParserStruct;

namespace platform::soap {

// UTF-8 text of the tokens as the writer takes it.
inline QByteArrayView bytesOf(std::string_view text)
{
  return QByteArrayView(text.data(), qsizetype(text.size()));
}

// A message parsed by expat a piece at a time into a small window of flat tokens, so that a
// cursor can walk it without allocating per element and without holding the whole message as
// tokens: names are interned once, text stays UTF-8 until asked for. A message that is not well
// formed, holds a document type declaration, nests too deep, holds an item of markup longer
// than limits::maxMarkupBytes or more distinct names than limits::maxNamesPerMessage throws
// ESoapError with its position when the window reaches the fault. Time and memory stay linear in the message, however its names, values and attributes
// are shaped. Each thread keeps a few finished instances, with their parser and names, for its
// next messages.
class XmlTokens {
public:
  enum Kind : quint8 {
    Start,        // name
    Declaration,  // follows its Start; name: the declaration (prefix and URI)
    Attribute,    // follows its Start (after declarations); name; value: text range
    Text,         // text range; long text may come as several tokens in a row
    End,          // name
  };
  struct Token {
    Kind kind;
    int name;                             // Start, End, Attribute: name; Declaration: declaration
    int first;                            // Attribute, Text: offset in the window's text
    int length;                           // Attribute, Text: length in bytes
    qsizetype position;                   // byte offset of the token in the message
  };
  struct Name {
    QString local;
    QString ns;
    QString qualified;                    // prefix:local as written
  };
  struct NamespaceDeclaration {
    QString prefix;                       // empty: the default namespace
    QString uri;
  };

  struct Release {
    void operator()(XmlTokens* tokens) const;
  };
  using Lease = std::unique_ptr<XmlTokens, Release>;

  // Tokens of a message, from this thread's finished instances when it has one. encoding, when
  // given, overrides the one the message declares (for text already decoded).
  static Lease open(const QByteArray& message, const char* encoding = nullptr);
  ~XmlTokens();
  XmlTokens(const XmlTokens&) = delete;
  XmlTokens& operator=(const XmlTokens&) = delete;

  // The tokens of the current window. An element's Start, declarations and attributes always
  // share a window.
  const std::vector<Token>& tokens() const { return tokens_; }
  // Replaces the window with the next tokens of the message; false when the message is over.
  bool fill();
  // Parses the rest of the message, which may hold no more elements, to check it is well formed.
  void finish();

  qsizetype messageSize() const { return message_.size(); }
  // The work of parsing so far: bytes expat scanned, counting again, with each piece handed
  // over, the unfinished item it scans anew (what came since it last reported anything).
  qsizetype scannedBytes() const { return scannedBytes_; }
  const Name& name(int index) const { return names_[std::size_t(index)]; }
  const NamespaceDeclaration& declaration(int index) const { return declarations_[std::size_t(index)]; }
  // The same names and declarations as UTF-8, as written.
  std::string_view qualifiedUtf8(int name) const;
  std::string_view prefixUtf8(int declaration) const;
  std::string_view uriUtf8(int declaration) const;
  std::string_view text(const Token& token) const { return {text_.data() + token.first, std::size_t(token.length)}; }
  // Throws ESoapError naming the line and column of a byte offset of the message.
  [[noreturn]] void fail(qsizetype position, const QString& message) const;

private:
  struct Parse;
  // Seeded per process, so that crafted names cannot all fall into one bucket.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const
    {
      return qHash(QByteArrayView(text.data(), qsizetype(text.size())), QHashSeed::globalSeed());
    }
  };
  using Index = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

  XmlTokens();
  void start(const QByteArray& message, const char* encoding);
  bool reusable() const;
  void parseNext();
  int internName(std::string_view key);
  int lookUpName(std::string_view key);
  int internDeclaration(std::string_view prefix, std::string_view uri);

  QByteArray message_;                    // shared with the caller, not copied
  XML_ParserStruct* parser_;
  std::unique_ptr<Parse> parse_;
  qsizetype parsed_ = 0;                  // bytes of the message handed to expat
  qsizetype pieceSize_ = 0;               // bytes to hand over next
  qsizetype largestPiece_ = 0;
  qsizetype quietBytes_ = 0;              // handed over since expat last reported anything
  qsizetype scannedBytes_ = 0;
  std::vector<Token> tokens_;
  std::vector<Name> names_;
  std::vector<NamespaceDeclaration> declarations_;
  std::size_t internedBytes_ = 0;         // of the keys of names and declarations
  Index nameIndex_;
  // Messages repeat their sequences of names: per name, the one looked up after it last time,
  // tried before hashing.
  std::vector<const std::string*> nameKeys_;
  std::vector<int> nextName_;
  int lastName_ = -1;
  Index declarationIndex_;
  std::vector<const std::string*> declarationKeys_;   // "prefix\1uri", kept by the index
  std::string key_;                       // built per name, kept to spare allocations
  std::string text_;
};

}  // namespace platform::soap
