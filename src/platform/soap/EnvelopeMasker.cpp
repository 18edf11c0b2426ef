#include "EnvelopeMasker.h"

#include "ESoapError.h"
#include "XmlTokens_p.h"
#include "XmlWriter.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace platform::soap {

namespace {

constexpr QByteArrayView hidden = "***";
// XML carried as text inside XML carried as text, and so on: deeper levels are hidden whole.
constexpr int maxEmbeddingDepth = 3;

QStringList wordsOf(QStringView name)
{
  QStringList words;
  QString word;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    const bool boundary = !word.isEmpty()
        && (c == u'_' || c == u'-' || (c.isUpper() && !word.back().isUpper())
            || (c.isDigit() != word.back().isDigit()));
    if (boundary) {
      words.append(word.toLower());
      word.clear();
    }
    if (c != u'_' && c != u'-')
      word += c;
  }
  if (!word.isEmpty())
    words.append(word.toLower());
  return words;
}

QString fromUtf8(std::string_view text)
{
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The id and href attributes of SOAP encoding are unqualified.
std::optional<QString> plainAttribute(const XmlTokens& tokens, std::size_t start, QStringView local)
{
  const auto& list = tokens.tokens();
  for (std::size_t i = start + 1; i < list.size() && list[i].kind != XmlTokens::Start; ++i) {
    const XmlTokens::Token& token = list[i];
    if (token.kind == XmlTokens::Declaration)
      continue;
    if (token.kind != XmlTokens::Attribute)
      break;
    const XmlTokens::Name& name = tokens.name(token.name);
    if (name.ns.isEmpty() && name.local == local)
      return fromUtf8(tokens.text(token));
  }
  return std::nullopt;
}

// Whether interned names mark secrets, asked once per name of a message.
class SecretNames {
public:
  bool operator()(const XmlTokens& tokens, int name)
  {
    if (std::size_t(name) >= known_.size())
      known_.resize(std::size_t(name) + 1, -1);
    qint8& secret = known_[std::size_t(name)];
    if (secret < 0)
      secret = EnvelopeMasker::isSecretName(tokens.name(name).local) ? 1 : 0;
    return secret == 1;
  }

private:
  std::vector<qint8> known_;
};

// Adds to ids those that the values of ids point at, and so on.
void addPointedAt(QSet<QString>& ids, const QHash<QString, QStringList>& pointedAtFrom)
{
  QStringList pending(ids.begin(), ids.end());
  while (!pending.isEmpty()) {
    for (const QString& next : pointedAtFrom.value(pending.takeLast())) {
      if (!ids.contains(next)) {
        ids.insert(next);
        pending.append(next);
      }
    }
  }
}

// The ids of the multi-reference values that secret-named elements point at, and of those
// that these point at in turn.
QSet<QString> secretTargets(const QByteArray& envelope, const char* encoding)
{
  struct Open {
    QString id;                           // of the element or the nearest enclosing one with an id
    bool secret;
  };
  QSet<QString> secret;
  QHash<QString, QStringList> pointedAtFrom;
  std::vector<Open> open;
  SecretNames isSecret;
  const XmlTokens::Lease tokens = XmlTokens::open(envelope, encoding);
  while (tokens->fill()) {
    const auto& list = tokens->tokens();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].kind == XmlTokens::End) {
        open.pop_back();
        continue;
      }
      if (list[i].kind != XmlTokens::Start)
        continue;
      Open element = open.empty() ? Open{} : open.back();
      element.secret = element.secret || isSecret(*tokens, list[i].name);
      if (auto id = plainAttribute(*tokens, i, u"id"))
        element.id = *id;
      const auto href = plainAttribute(*tokens, i, u"href");
      if (href && href->startsWith(u'#')) {
        if (element.secret)
          secret.insert(href->mid(1));
        else if (!element.id.isEmpty())
          pointedAtFrom[element.id].append(href->mid(1));
      }
      open.push_back(element);
    }
  }
  addPointedAt(secret, pointedAtFrom);
  return secret;
}

// One pass over the tokens of a document, writing the masked copy.
class MaskedCopy {
public:
  MaskedCopy(const QSet<QString>& secretIds, int embeddingDepth, qsizetype sizeHint)
      : secretIds_(secretIds), embeddingDepth_(embeddingDepth), out_(XmlWriter::Charset::Utf8, sizeHint + 64)
  {
  }

  QByteArray write(const QByteArray& document, const char* encoding)
  {
    const XmlTokens::Lease tokens = XmlTokens::open(document, encoding);
    if (embeddingDepth_ == 0)
      out_.declaration();
    while (tokens->fill()) {
      const auto& list = tokens->tokens();
      for (std::size_t i = 0; i < list.size(); ++i) {
        switch (list[i].kind) {
        case XmlTokens::Start: start(*tokens, i); break;
        case XmlTokens::Text: text(tokens->text(list[i])); break;
        case XmlTokens::End: end(*tokens, list[i].name); break;
        default: break;   // declarations and attributes, written with their start tag
        }
      }
    }
    return out_.take();
  }

private:
  void start(const XmlTokens& tokens, std::size_t index)
  {
    flushText();
    const auto& list = tokens.tokens();
    const int name = list[index].name;
    out_.openStart(bytesOf(tokens.qualifiedUtf8(name)));
    for (std::size_t i = index + 1; i < list.size() && list[i].kind != XmlTokens::Start; ++i) {
      const XmlTokens::Token& token = list[i];
      if (token.kind == XmlTokens::Declaration) {
        out_.namespaceDeclaration(bytesOf(tokens.prefixUtf8(token.name)), bytesOf(tokens.uriUtf8(token.name)));
      } else if (token.kind == XmlTokens::Attribute) {
        out_.attribute(bytesOf(tokens.qualifiedUtf8(token.name)),
                       isSecret_(tokens, token.name) ? hidden : bytesOf(tokens.text(token)));
      } else {
        break;
      }
    }
    out_.closeStart();
    if (secretDepth_ > 0) {
      ++secretDepth_;
    } else if (isSecret_(tokens, name) || isSecretTarget(tokens, index)) {
      secretDepth_ = 1;
      out_.raw(hidden);
    }
  }

  bool isSecretTarget(const XmlTokens& tokens, std::size_t index) const
  {
    if (secretIds_.isEmpty())
      return false;
    const auto id = plainAttribute(tokens, index, u"id");
    return id && secretIds_.contains(*id);
  }

  // Text is written as it comes, unless it starts like an XML document, which is masked whole.
  void text(std::string_view utf8)
  {
    if (secretDepth_ > 0)
      return;
    if (textKind_ == TextKind::Plain)
      return out_.text(bytesOf(utf8));
    pendingText_.append(bytesOf(utf8));
    const QByteArrayView added = bytesOf(utf8).trimmed();
    if (textKind_ == TextKind::Document || added.isEmpty())
      return;
    textKind_ = added.startsWith('<') ? TextKind::Document : TextKind::Plain;
    if (textKind_ == TextKind::Plain) {
      out_.text(pendingText_);
      pendingText_.clear();
    }
  }

  void end(const XmlTokens& tokens, int name)
  {
    flushText();
    if (secretDepth_ > 0)
      --secretDepth_;
    out_.endElement(bytesOf(tokens.qualifiedUtf8(name)));
  }

  void flushText()
  {
    const TextKind kind = std::exchange(textKind_, TextKind::Undecided);
    if (pendingText_.isEmpty())
      return;
    out_.text(kind == TextKind::Document ? maskedDocument(pendingText_) : pendingText_);
    pendingText_.clear();
  }

  // The text is already decoded, whatever encoding its declaration names.
  QByteArray maskedDocument(const QByteArray& document) const
  {
    if (embeddingDepth_ + 1 >= maxEmbeddingDepth)
      return hidden.toByteArray();
    try {
      const QSet<QString> secretIds = secretTargets(document, "UTF-8");
      return MaskedCopy(secretIds, embeddingDepth_ + 1, document.size()).write(document, "UTF-8");
    } catch (const ESoapError&) {
      return hidden.toByteArray();
    }
  }

  const QSet<QString>& secretIds_;
  int embeddingDepth_;
  XmlWriter out_;
  SecretNames isSecret_;
  int secretDepth_ = 0;                   // > 0 inside an element whose text is hidden
  enum class TextKind { Undecided, Plain, Document };
  TextKind textKind_ = TextKind::Undecided;   // of the current run of text
  QByteArray pendingText_;                // of a run that is not plain
};

}  // namespace

bool EnvelopeMasker::isSecretName(QStringView name)
{
  static const QStringList secretWords{QStringLiteral("senha"), QStringLiteral("password"),
                                       QStringLiteral("passwd"), QStringLiteral("pwd"),
                                       QStringLiteral("secret"), QStringLiteral("hash"),
                                       QStringLiteral("token"), QStringLiteral("aut"),
                                       QStringLiteral("auth")};
  if (name.contains(u"senha", Qt::CaseInsensitive) || name.contains(u"password", Qt::CaseInsensitive))
    return true;
  for (const QString& word : wordsOf(name))
    if (secretWords.contains(word))
      return true;
  return false;
}

QByteArray EnvelopeMasker::mask(const QByteArray& envelope)
{
  try {
    // Only SOAP encoding points at values; other messages are read once.
    const QSet<QString> secretIds =
        envelope.contains("href") ? secretTargets(envelope, nullptr) : QSet<QString>();
    return MaskedCopy(secretIds, 0, envelope.size()).write(envelope, nullptr);
  } catch (const ESoapError&) {
    return QByteArrayLiteral("<!-- the message is not well-formed XML and is not logged -->");
  }
}

}  // namespace platform::soap
