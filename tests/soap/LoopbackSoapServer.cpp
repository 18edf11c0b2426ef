#include "LoopbackSoapServer.h"

#include <QTcpSocket>

LoopbackSoapServer::LoopbackSoapServer()
{
  listen(QHostAddress::LocalHost, 0);
  connect(this, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QUrl LoopbackSoapServer::url() const
{
  return QUrl(QStringLiteral("http://127.0.0.1:%1/soap").arg(serverPort()));
}

void LoopbackSoapServer::answer(int status, const QByteArray& body)
{
  status_ = status;
  response_ = body;
  mute_ = false;
}

QByteArray LoopbackSoapServer::lastHeader(const QByteArray& name) const
{
  for (const QByteArray& line : head_.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

// Answers once the whole request (head and Content-Length body) has arrived.
void LoopbackSoapServer::serve(QTcpSocket* socket)
{
  const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
  socket->setProperty("received", received);
  const qsizetype headEnd = received.indexOf("\r\n\r\n");
  if (headEnd < 0)
    return;
  head_ = received.left(headEnd);
  const qsizetype length = lastHeader("Content-Length").toLongLong();
  if (received.size() < headEnd + 4 + length)
    return;
  body_ = received.mid(headEnd + 4, length);
  if (mute_)
    return;
  const QByteArray reason = status_ == 200 ? "OK" : "Internal Server Error";
  socket->write("HTTP/1.1 " + QByteArray::number(status_) + " " + reason
                + "\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                + QByteArray::number(response_.size()) + "\r\n\r\n" + response_);
  socket->disconnectFromHost();
}
