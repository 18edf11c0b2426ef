#include "EnvelopeMasker.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::soap {

namespace {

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
  QXmlStreamReader reader(envelope);
  QByteArray masked;
  QXmlStreamWriter writer(&masked);
  int secretDepth = 0;   // > 0 inside an element whose text is hidden
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.hasError())
      return QByteArrayLiteral("<!-- the message is not well-formed XML and is not logged -->");
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement:
      if (secretDepth > 0 || isSecretName(reader.name()))
        ++secretDepth;
      writer.writeCurrentToken(reader);
      if (secretDepth == 1)
        writer.writeCharacters(QStringLiteral("***"));
      break;
    case QXmlStreamReader::EndElement:
      if (secretDepth > 0)
        --secretDepth;
      writer.writeCurrentToken(reader);
      break;
    case QXmlStreamReader::Characters:
      if (secretDepth == 0)
        writer.writeCurrentToken(reader);
      break;
    default:
      writer.writeCurrentToken(reader);
    }
  }
  return masked;
}

}  // namespace platform::soap
