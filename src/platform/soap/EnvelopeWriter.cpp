/*
 * Builds SOAP 1.1 messages as text: requests, responses and faults. request and response look up
 * the registered interface and operation, open the envelope and the wrapper element, let one
 * ValueWriter write the values in registered order, and then close both in reverse. The
 * interface's style decides the form throughout: document style puts its namespace on the wrapper
 * as the default, RPC style uses a prefix and SOAP encoding.
 */
#include "EnvelopeWriter.h"

#include "ESoapError.h"
#include "InvokableRegistry.h"
#include "InvokableRegistry_p.h"
#include "SoapNamespaces.h"
#include "ValueWriter_p.h"
#include "XmlWriter.h"

namespace platform::soap {

namespace {

const ResolvedInterface& registered(const InterfaceInfo& intf)
{
  if (const ResolvedInterface* resolved = InvokableRegistry::instance().resolve(intf))
    return *resolved;
  throw ESoapError(QStringLiteral("interface %1 is not registered").arg(intf.name));
}

// Rejects an index outside the table, including the -1 that operationIndex returns for an unknown
// name.
const ResolvedOperation& operationOf(const ResolvedInterface& intf, int operation)
{
  if (operation < 0 || operation >= int(intf.operations.size()))
    throw ESoapError(QStringLiteral("interface %1 has no operation %2").arg(intf.info->name).arg(operation));
  return intf.operations[std::size_t(operation)];
}

// The comparison ignores case; any other encoding, an empty one included, gives UTF-8.
XmlWriter::Charset charsetOf(const ResolvedInterface& intf)
{
  return intf.wsdlEncoding.compare("ISO-8859-1", Qt::CaseInsensitive) == 0 ? XmlWriter::Charset::Latin1
                                                                           : XmlWriter::Charset::Utf8;
}

// The start tag is assembled from raw pieces, each closing the quote that the piece before it left
// open. The prefix soap is fixed here, and closeEnvelope, openWrapper and fault rely on it.
void openEnvelope(XmlWriter& xml, bool encoded)
{
  xml.declaration();
  xml.raw("<soap:Envelope xmlns:soap=\"");
  xml.raw(ns::envelope);
  xml.raw("\" xmlns:xsi=\"");
  xml.raw(ns::xsi);
  xml.raw("\" xmlns:xsd=\"");
  xml.raw(ns::xsd);
  if (encoded) {
    xml.raw("\" xmlns:SOAP-ENC=\"");
    xml.raw(ns::encoding);
  }
  xml.raw("\"><soap:Body>");
}

void closeEnvelope(XmlWriter& xml)
{
  xml.raw("</soap:Body></soap:Envelope>");
}

// The operation's wrapper element: default namespace in document style, prefix ns1 in RPC.
QByteArray openWrapper(XmlWriter& xml, const ResolvedInterface& intf, const QByteArray& name)
{
  if (intf.document) {
    xml.openStart(name);
    xml.attribute("xmlns", QByteArrayView(*intf.ns));
    xml.closeStart();
    // The caller needs the name as written, with or without prefix, to close the element.
    return name;
  }
  const QByteArray qualified = "ns1:" + name;
  xml.openStart(qualified);
  xml.attribute("xmlns:ns1", QByteArrayView(*intf.ns));
  // Written raw up to and including the closing bracket, which is why closeStart is not called in
  // this branch.
  xml.raw(" soap:encodingStyle=\"");
  xml.raw(ns::encoding);
  xml.raw("\">");
  return qualified;
}

// Gathers how one value is to be written: its element name and namespace and, for an array, those
// of its items. itemName is the caller's variable, so the text still exists when the value is
// written.
ValueTarget targetOf(const ResolvedInterface& intf, const ResolvedParam& param, const TypeRef& type,
                     bool isParameter, QByteArray& itemName)
{
  NamespaceRef itemNs = param.itemNs;
  // Name and namespace of the items fall back separately: a registered item name can go with the
  // namespace from the type's rule, and the other way round.
  if (type.kind == ValueKind::Array) {
    QByteArray ruleName;
    NamespaceRef ruleNs = nullptr;
    ValueWriter::ruleItemIdentity(type, ruleName, ruleNs);
    itemName = param.itemName.isEmpty() ? ruleName : param.itemName;
    if (!itemNs)
      itemNs = ruleNs;
  }
  // The interned empty namespace says the element has none; a null reference, as tested above,
  // means that nothing was registered.
  const NamespaceRef elementNs = (param.flags & pfUnqualified) ? internNamespace({}) : intf.ns;
  return {param.name, elementNs, (param.flags & pfNillable) != 0, isParameter, itemName, itemNs, false};
}

}  // namespace

QByteArray EnvelopeWriter::request(const InterfaceInfo& intf, int operation, const void* const* args)
{
  const ResolvedInterface& resolved = registered(intf);
  const ResolvedOperation& op = operationOf(resolved, operation);
  XmlWriter xml(charsetOf(resolved));
  openEnvelope(xml, !resolved.document);
  const QByteArray wrapper = openWrapper(xml, resolved, QByteArray(op.info->name));
  // The namespace passed is the default one in force inside the wrapper: the interface's in
  // document style, none in RPC style, where only the prefix ns1 is declared.
  ValueWriter values(xml, !resolved.document, resolved.document ? resolved.ns : internNamespace({}));
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    const ParamInfo& param = *op.params[i].info;
    // Out parameters are not sent but still take up an index: for In, Out, In the values come from
    // args[0] and args[2].
    if (param.direction == ParamDirection::Out)
      continue;
    QByteArray itemName;
    values.write(targetOf(resolved, op.params[i], param.type, true, itemName), param.type, args[i]);
  }
  xml.endElement(wrapper);
  closeEnvelope(xml);
  return xml.take();
}

QByteArray EnvelopeWriter::response(const InterfaceInfo& intf, int operation, const void* result,
                                    const void* const* args)
{
  const ResolvedInterface& resolved = registered(intf);
  const ResolvedOperation& op = operationOf(resolved, operation);
  XmlWriter xml(charsetOf(resolved));
  openEnvelope(xml, !resolved.document);
  // The same name that the reading side demands: operation "get" is answered by "getResponse".
  const QByteArray wrapper = openWrapper(xml, resolved, QByteArray(op.info->name) + "Response");
  ValueWriter values(xml, !resolved.document, resolved.document ? resolved.ns : internNamespace({}));
  QByteArray itemName;
  // The result goes before the output parameters; a null result, or an operation that has none,
  // writes no element.
  if (result && op.info->result.kind != ValueKind::None)
    values.write(targetOf(resolved, op.result, op.info->result, false, itemName), op.info->result, result);
  for (std::size_t i = 0; args && i < op.params.size(); ++i) {
    const ParamInfo& param = *op.params[i].info;
    if (param.direction != ParamDirection::In)
      values.write(targetOf(resolved, op.params[i], param.type, false, itemName), param.type, args[i]);
  }
  xml.endElement(wrapper);
  closeEnvelope(xml);
  return xml.take();
}

QByteArray EnvelopeWriter::fault(const QString& faultCode, const QString& faultString)
{
  XmlWriter xml;
  // A fault carries no encoded values, so the encoding prefix is not declared.
  openEnvelope(xml, false);
  xml.raw("<soap:Fault><faultcode>");
  // Code and string can hold any characters, so they go through text and not through raw like the
  // fixed markup.
  xml.text(faultCode);
  xml.raw("</faultcode><faultstring>");
  xml.text(faultString);
  xml.raw("</faultstring></soap:Fault>");
  closeEnvelope(xml);
  return xml.take();
}

// Searches the interface's own table, so the interface need not be registered; the match is exact,
// case included.
int EnvelopeWriter::operationIndex(const InterfaceInfo& intf, QStringView name)
{
  for (int i = 0; i < intf.operationCount; ++i)
    if (name == QString::fromUtf8(intf.operations[i].name))
      return i;
  return -1;
}

}  // namespace platform::soap
