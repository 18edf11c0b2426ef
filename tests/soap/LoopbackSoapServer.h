#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QUrl>
#include <vector>

// An HTTP endpoint on the loopback interface that answers every POST with a set response (per
// path when told), or not at all, and keeps the requests it received.
class LoopbackSoapServer : public QTcpServer {
public:
  struct Answer {
    Answer(int status, QByteArray body = {}, QByteArray contentType = "text/xml; charset=utf-8")
        : status(status), body(std::move(body)), contentType(std::move(contentType))
    {
    }
    Answer& redirectingTo(const QUrl& target)
    {
      location = target.toEncoded();
      return *this;
    }
    // The body ends when the connection closes, without a Content-Length.
    Answer& withoutLength()
    {
      announceLength = false;
      return *this;
    }

    int status;
    QByteArray body;
    QByteArray contentType;
    QByteArray location;                  // sent as the Location header when not empty
    bool announceLength = true;
  };
  struct Request {
    QByteArray method;
    QByteArray target;                    // path and query
    QByteArray head;
    QByteArray body;
  };

  LoopbackSoapServer();

  QUrl url(const QString& pathAndQuery = QStringLiteral("/soap")) const;
  void answer(int status, const QByteArray& body);
  void answer(const Answer& answer);
  // The answer to requests whose path (without query) is path; others get the general one.
  void answerAt(const QByteArray& path, const Answer& answer);
  void stayMute() { mute_ = true; }

  const std::vector<Request>& requests() const { return requests_; }
  const QByteArray& lastRequestHead() const { return requests_.back().head; }
  const QByteArray& lastRequestBody() const { return requests_.back().body; }
  QByteArray lastHeader(const QByteArray& name) const;

private:
  void serve(QTcpSocket* socket);
  const Answer& answerFor(const QByteArray& target) const;

  Answer answer_{200};
  QHash<QByteArray, Answer> answersByPath_;
  bool mute_ = false;
  std::vector<Request> requests_;
};
