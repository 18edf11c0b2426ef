#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::soap {

// A whole message parsed by expat into a flat list of tokens, so that a cursor can walk it
// without allocating per element: names are interned once, text stays UTF-8 until asked for.
// Parsing checks the whole message first; a message that is not well formed, holds a document
// type declaration or nests too deep throws ESoapError with its position.
class XmlTokens {
public:
  enum Kind : quint8 {
    Start,        // name; end: index of the matching End token
    Declaration,  // follows its Start; name: the declaration (prefix and URI)
    Attribute,    // follows its Start (after declarations); name; value: text range
    Text,         // text range
    End,          // name
  };
  struct Token {
    Kind kind;
    int name;                             // Start, End, Attribute: name; Declaration: declaration
    int first;                            // Attribute, Text: offset in the text; Start: matching End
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

  explicit XmlTokens(const QByteArray& message);

  const std::vector<Token>& tokens() const { return tokens_; }
  const Name& name(int index) const { return names_[std::size_t(index)]; }
  const NamespaceDeclaration& declaration(int index) const { return declarations_[std::size_t(index)]; }
  std::string_view text(const Token& token) const { return {text_.data() + token.first, std::size_t(token.length)}; }
  // Throws ESoapError naming the line and column of a byte offset of the message.
  [[noreturn]] void fail(qsizetype position, const QString& message) const;

private:
  struct Parse;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Index = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

  int internName(const char* tripletName);
  int internDeclaration(const char* prefix, const char* uri);

  const QByteArray message_;              // shared with the caller, not copied
  std::vector<Token> tokens_;
  std::vector<Name> names_;
  std::vector<NamespaceDeclaration> declarations_;
  Index nameIndex_;
  Index declarationIndex_;
  std::string text_;
};

}  // namespace platform::soap
