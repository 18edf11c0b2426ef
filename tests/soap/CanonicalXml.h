#pragma once

#include <QByteArray>
#include <QString>

// XML in a form where equal documents compare equal: names as {namespace}local, attributes
// sorted without namespace declarations, QName values of xsi:type resolved, whitespace-only
// text dropped, empty elements written alike. Malformed XML gives "malformed: <reason>".
QString canonicalXml(const QByteArray& xml);

// The SOAP 1.1 envelope of a body given as XML text with its own namespace declarations.
QByteArray soapEnvelope(const QByteArray& body);
