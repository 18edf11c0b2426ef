#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

// An HTTP endpoint on the loopback interface that answers every POST with a set response,
// or not at all, and keeps the last request it received.
class LoopbackSoapServer : public QTcpServer {
public:
  LoopbackSoapServer();

  QUrl url() const;
  void answer(int status, const QByteArray& body);
  void stayMute() { mute_ = true; }

  const QByteArray& lastRequestHead() const { return head_; }
  const QByteArray& lastRequestBody() const { return body_; }
  QByteArray lastHeader(const QByteArray& name) const;

private:
  void serve(QTcpSocket* socket);

  int status_ = 200;
  QByteArray response_;
  bool mute_ = false;
  QByteArray head_, body_;
};
