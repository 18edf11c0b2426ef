/*
 * Plays an HTTP service on a loopback port: it collects requests and writes back prepared
 * responses. Bytes from each connection go to serve(), which waits for a complete request, records
 * it and then picks the answer by path, falling back on the general one. Reading the last request
 * or one of its headers needs at least one recorded request.
 */
#include "LoopbackSoapServer.h"

#include <QTcpSocket>

namespace {

QByteArray headerOf(const QByteArray& head, const QByteArray& name)
{
  for (const QByteArray& line : head.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

QByteArray reasonOf(int status)
{
  switch (status) {
  case 200: return "OK";
  case 301: return "Moved Permanently";
  case 302: return "Found";
  case 303: return "See Other";
  case 307: return "Temporary Redirect";
  case 308: return "Permanent Redirect";
  case 400: return "Bad Request";
  case 404: return "Not Found";
  default: return "Internal Server Error";
  }
}

}  // namespace

LoopbackSoapServer::LoopbackSoapServer()
{
  // Port 0 lets the system pick a free port, which url() reads back from serverPort().
  listen(QHostAddress::LocalHost, 0);
  connect(this, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QUrl LoopbackSoapServer::url(const QString& pathAndQuery) const
{
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(pathAndQuery));
}

void LoopbackSoapServer::answer(int status, const QByteArray& body)
{
  answer(Answer(status, body));
}

void LoopbackSoapServer::answer(const Answer& answer)
{
  answer_ = answer;
  mute_ = false;
}

void LoopbackSoapServer::answerAt(const QByteArray& path, const Answer& answer)
{
  answersByPath_.insert(path, answer);
  mute_ = false;
}

QByteArray LoopbackSoapServer::lastHeader(const QByteArray& name) const
{
  return headerOf(lastRequestHead(), name);
}

const LoopbackSoapServer::Answer& LoopbackSoapServer::answerFor(const QByteArray& target) const
{
  const auto found = answersByPath_.constFind(target.split('?').constFirst());
  return found == answersByPath_.constEnd() ? answer_ : *found;
}

// Answers once the whole request (head and Content-Length body) has arrived.
void LoopbackSoapServer::serve(QTcpSocket* socket)
{
  // A request may arrive in pieces; those received so far are kept on the socket, so connections
  // do not mix.
  const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
  socket->setProperty("received", received);
  const qsizetype headEnd = received.indexOf("\r\n\r\n");
  if (headEnd < 0)
    return;
  const QByteArray head = received.left(headEnd);
  const qsizetype length = headerOf(head, "Content-Length").toLongLong();
  // The 4 counts the \r\n\r\n after the head: a 100-byte head with Content-Length 20 is complete
  // at 124 bytes. Without that header the length is 0 and the head alone completes the request.
  if (received.size() < headEnd + 4 + length)
    return;
  const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
  requests_.push_back({requestLine.value(0), requestLine.value(1), head, received.mid(headEnd + 4, length)});
  // The request is already recorded; the connection stays open without a response.
  if (mute_)
    return;
  const Answer& answer = answerFor(requests_.back().target);
  QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + reasonOf(answer.status)
      + "\r\nConnection: close\r\n";
  if (!answer.contentType.isEmpty())
    response += "Content-Type: " + answer.contentType + "\r\n";
  if (!answer.location.isEmpty())
    response += "Location: " + answer.location + "\r\n";
  if (answer.announceLength)
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
  socket->write(response + "\r\n" + answer.body);
  // Pending bytes are still sent before the close, which also ends a body of unannounced length.
  socket->disconnectFromHost();
}
