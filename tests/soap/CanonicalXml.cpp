/*
 * Rewrites XML into a comparable text in one pass of a stream reader, and wraps body text in a
 * SOAP envelope for tests. While reading, a stack of namespace declarations follows the element
 * depth, so that prefixes inside xsi:type values can be replaced by the namespace they stand for.
 */
#include "CanonicalXml.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

namespace {

const QString xsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

class Canonicalizer {
public:
  QString run(const QByteArray& xml)
  {
    QXmlStreamReader reader(xml);
    QString out;
    int depth = 0;
    while (!reader.atEnd()) {
      switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        // Declarations are pushed before the attributes are written, because an xsi:type value may
        // use a prefix declared on its own element.
        for (const auto& declaration : reader.namespaceDeclarations())
          scope_.push_back({depth, declaration.prefix().toString(), declaration.namespaceUri().toString()});
        out += QStringLiteral("<{%1}%2%3>").arg(reader.namespaceUri(), reader.name(), attributes(reader));
        break;
      case QXmlStreamReader::EndElement:
        // Drops the declarations made by the element being closed, so its prefixes do not reach
        // its siblings.
        while (!scope_.empty() && scope_.back().depth == depth)
          scope_.pop_back();
        --depth;
        out += QStringLiteral("</>");
        break;
      case QXmlStreamReader::Characters:
        if (!reader.isWhitespace())
          out += reader.text();
        break;
      default:
        break;
      }
    }
    if (reader.hasError())
      return QStringLiteral("malformed: ") + reader.errorString();
    return out;
  }

private:
  // Searches from the innermost declaration outwards, so a redeclared prefix hides the outer one.
  // With xmlns:x="urn:a", "x:T" becomes "{urn:a}T". A name without a colon matches the default
  // namespace, and an undeclared prefix leaves the value unchanged.
  QString resolved(QStringView qname) const
  {
    const qsizetype colon = qname.indexOf(u':');
    const QStringView prefix = colon < 0 ? QStringView() : qname.left(colon);
    for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
      if (it->prefix == prefix)
        return QStringLiteral("{%1}%2").arg(it->uri, qname.mid(colon + 1));
    return qname.toString();
  }

  QString attributes(const QXmlStreamReader& reader) const
  {
    QStringList list;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
      const bool qnameValue = attribute.namespaceUri() == xsiNamespace && attribute.name() == u"type";
      list.append(QStringLiteral(" {%1}%2=\"%3\"")
                      .arg(attribute.namespaceUri(), attribute.name(),
                           qnameValue ? resolved(attribute.value()) : attribute.value().toString()));
    }
    list.sort();
    return list.join(QString());
  }

  struct Declaration {
    int depth;
    QString prefix;
    QString uri;
  };
  std::vector<Declaration> scope_;
};

}  // namespace

QString canonicalXml(const QByteArray& xml)
{
  // A new object for each call starts with an empty declaration stack.
  return Canonicalizer().run(xml);
}

QByteArray soapEnvelope(const QByteArray& body)
{
  return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\""
         " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>"
      + body + "</s:Body></s:Envelope>";
}
