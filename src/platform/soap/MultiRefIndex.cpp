#include "MultiRefIndex_p.h"

#include "ESoapError.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <vector>

namespace platform::soap {

namespace {

QString decodeMessage(const QByteArray& message)
{
  QXmlStreamReader probe(message);
  while (!probe.atEnd() && probe.readNext() != QXmlStreamReader::StartDocument
         && probe.tokenType() != QXmlStreamReader::StartElement) {
  }
  const QString encoding = probe.documentEncoding().toString();
  QStringDecoder decoder(encoding.isEmpty() ? "UTF-8" : encoding.toLatin1().constData());
  if (!decoder.isValid())
    throw ESoapError(QStringLiteral("the message's encoding %1 is not supported").arg(encoding));
  return decoder.decode(message);
}

struct OpenReference {
  int depth;
  QString id;
  qint64 start;
  QString declarations;
};

}  // namespace

QString MultiRefIndex::fragment(QStringView id)
{
  if (!built_)
    build();
  return fragments_.value(id.toString());
}

void MultiRefIndex::build()
{
  built_ = true;
  const QString text = decodeMessage(message_);
  QXmlStreamReader reader(text);
  struct Declaration {
    int depth;
    QString prefix;
    QString attribute;                    // xmlns:p="uri"
  };
  std::vector<Declaration> scope;
  std::vector<OpenReference> open;
  int depth = 0;
  qint64 tokenStart = 0;
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      QString inherited;
      QStringList seen;
      for (auto it = scope.rbegin(); it != scope.rend(); ++it) {
        if (!seen.contains(it->prefix)) {
          seen.append(it->prefix);
          inherited += it->attribute;
        }
      }
      for (const auto& declaration : reader.namespaceDeclarations()) {
        const QString prefix = declaration.prefix().toString();
        const QString name = prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix;
        scope.push_back({depth, prefix,
                         QStringLiteral(" %1=\"%2\"").arg(name, declaration.namespaceUri().toString().toHtmlEscaped())});
      }
      const QStringView id = reader.attributes().value(QString(), QStringLiteral("id"));
      if (!id.isEmpty())
        open.push_back({depth, id.toString(), tokenStart, inherited});
    } else if (token == QXmlStreamReader::EndElement) {
      if (!open.empty() && open.back().depth == depth) {
        const OpenReference done = open.back();
        open.pop_back();
        fragments_.insert(done.id, QStringLiteral("<r%1>%2</r>").arg(done.declarations,
                                                                  text.mid(done.start, reader.characterOffset() - done.start)));
      }
      while (!scope.empty() && scope.back().depth == depth)
        scope.pop_back();
      --depth;
    }
    tokenStart = reader.characterOffset();
  }
}

}  // namespace platform::soap
