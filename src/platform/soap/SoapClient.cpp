/*
 * Carries out one SOAP call over HTTP and blocks until it ends. invoke resolves the interface,
 * writes the envelope and passes it to post, which repeats exchange for each redirect that
 * redirectTarget allows. The Answer then returns to invoke, which reads the result, raises a fault
 * or refuses it. The settings live in Private and are read during the call, so they must be set
 * before invoke. Failures leave as exceptions, and the URLs named in transport errors pass through
 * safeUrl.
 */
#include "SoapClient.h"

#include "EnvelopeMasker.h"
#include "EnvelopeReader.h"
#include "EnvelopeWriter.h"
#include "ESoapFault.h"
#include "ESoapTransportError.h"
#include "InvokableRegistry.h"
#include "InvokableRegistry_p.h"
#include "SoapLimits.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform::soap {

namespace {

constexpr std::chrono::milliseconds defaultTimeout{30000};
constexpr int maxRedirects = 5;

// What one HTTP exchange brought back.
struct Answer {
  QUrl url;                               // that answered
  int status = 0;
  QString reason;
  QByteArray contentType;
  QUrl location;                          // of a redirect, maybe relative
  QByteArray body;
};

// A URL as errors may show it: user information, query and fragment may carry secrets.
QString safeUrl(const QUrl& url)
{
  return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// Qt's error texts may quote the whole URL.
QString safeText(QString text, const QUrl& url)
{
  // The error text may hold the encoded or the readable spelling, so each one is replaced.
  for (const QString& written : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()})
    text.replace(written, safeUrl(url));
  if (url.hasQuery())
    for (const QString& query : {url.query(QUrl::FullyEncoded), url.query(QUrl::PrettyDecoded), url.query(QUrl::FullyDecoded)})
      text.replace(query, QStringLiteral("***"));
  return text;
}

QString statusText(const Answer& answer)
{
  // The trim drops the space left over when the server sends no reason phrase, giving "HTTP 500".
  return QStringLiteral("HTTP %1 %2").arg(answer.status).arg(answer.reason).trimmed();
}

QByteArray contentTypeOf(const ResolvedInterface& intf)
{
  // The charset follows the WSDL's encoding: ISO-8859-1 in any letter case is announced as such,
  // everything else as utf-8.
  const bool latin1 = intf.wsdlEncoding.compare("ISO-8859-1", Qt::CaseInsensitive) == 0;
  return latin1 ? QByteArrayLiteral("text/xml; charset=ISO-8859-1") : QByteArrayLiteral("text/xml; charset=utf-8");
}

// An answer that names no content type is judged by its body.
bool isXmlContent(const QByteArray& contentType)
{
  // Parameters and letter case do not count: "Text/XML; charset=utf-8" is compared as "text/xml".
  // The suffix test lets in types such as application/soap+xml.
  const QByteArray media = contentType.split(';').constFirst().trimmed().toLower();
  return media.isEmpty() || media == "text/xml" || media == "application/xml" || media.endsWith("+xml");
}

bool isRedirect(int status)
{
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int effectivePort(const QUrl& url)
{
  // A missing port equals the scheme's default, so https with port 443 and https without a port
  // are the same origin.
  return url.port(url.scheme() == u"https" ? 443 : 80);
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
  return a.scheme() == b.scheme() && a.host() == b.host() && effectivePort(a) == effectivePort(b);
}

[[noreturn]] void refuse(const Answer& answer, const QString& why)
{
  throw ESoapTransportError(QStringLiteral("%1 answered %2: %3").arg(safeUrl(answer.url), statusText(answer), why),
                            answer.status, false);
}

// A fault is the answer whatever the status; anything else reports the status.
[[noreturn]] void refuseUnlessFault(const Answer& answer)
{
  // Stands as the reason when raiseFault returns without throwing.
  QString detail = QStringLiteral("the answer holds no SOAP fault");
  try {
    EnvelopeReader::raiseFault(answer.body);
  } catch (const ESoapFault&) {
    throw;
  } catch (const ESoapError& error) {
    // An ESoapFault goes on to the caller unchanged; any other ESoapError only supplies the
    // reason, so that the HTTP status is still reported.
    detail = error.message();
  }
  refuse(answer, detail);
}

}  // namespace

struct TSoapClient::Private {
  QUrl endpoint;
  QByteArray authorization;
  std::chrono::milliseconds timeout = defaultTimeout;
  qint64 maxAnswerBytes = limits::defaultMaxAnswerBytes;
  EnvelopeLog log;
  QNetworkAccessManager network;

  Answer post(const QByteArray& action, const QByteArray& envelope, const QByteArray& contentType);
  Answer exchange(const QUrl& url, const QNetworkRequest& prototype, const QByteArray& envelope,
                  QDeadlineTimer deadline);
  QUrl redirectTarget(const Answer& answer, const QList<QUrl>& asked) const;
};

TSoapClient::TSoapClient(const QUrl& endpoint) : d(std::make_unique<Private>())
{
  // User information in the URL is dropped; the Authorization header is filled from setCredentials
  // alone.
  d->endpoint = endpoint.adjusted(QUrl::RemoveUserInfo);
}

TSoapClient::~TSoapClient() = default;

void TSoapClient::setCredentials(const QString& user, const QString& password)
{
  // HTTP basic is Base64 over "user:password". The first colon ends the user name, so a user name
  // must not contain one.
  d->authorization = "Basic " + (user + u':' + password).toUtf8().toBase64();
}

void TSoapClient::setTimeout(std::chrono::milliseconds timeout)
{
  d->timeout = timeout;
}

void TSoapClient::setMaximumAnswerSize(qint64 bytes)
{
  d->maxAnswerBytes = bytes;
}

void TSoapClient::setEnvelopeLog(EnvelopeLog log)
{
  d->log = std::move(log);
}

void TSoapClient::invoke(const InterfaceInfo& intf, int operation, void* const* args, void* result)
{
  const ResolvedInterface* resolved = InvokableRegistry::instance().resolve(intf);
  if (!resolved)
    throw ESoapError(QStringLiteral("interface %1 is not registered").arg(intf.name));
  const QByteArray request = EnvelopeWriter::request(intf, operation, args);
  if (d->log)
    d->log(Direction::Request, EnvelopeMasker::mask(request));
  // operation is a zero-based index and must lie within the interface's operations.
  const QByteArray action = resolved->operations[std::size_t(operation)].action;
  const Answer answer = d->post(action, request, contentTypeOf(*resolved));
  // Logged before the answer is judged, so a fault or an answer refused below reaches the log too.
  if (d->log)
    d->log(Direction::Response, EnvelopeMasker::mask(answer.body));
  // Tested before the status, so an HTML page sent with status 502 is refused for its type instead
  // of being searched for a fault.
  if (!isXmlContent(answer.contentType))
    refuse(answer, QStringLiteral("content of type \"%1\" is not a SOAP message").arg(QString::fromLatin1(answer.contentType)));
  if (answer.status / 100 == 2)
    return EnvelopeReader::response(intf, operation, answer.body, result, args);
  refuseUnlessFault(answer);
}

// Posts to the endpoint, following the redirects a SOAP request may follow.
Answer TSoapClient::Private::post(const QByteArray& action, const QByteArray& envelope, const QByteArray& contentType)
{
  QNetworkRequest request;
  request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  // SOAP 1.1 wants the action in double quotes.
  request.setRawHeader("SOAPAction", '"' + action + '"');
  if (!authorization.isEmpty())
    request.setRawHeader("Authorization", authorization);
  // Qt must not follow redirects by itself, or the rules of redirectTarget would be bypassed.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // Made once, outside the loop, so that all hops share it: with a timeout of 30 s and a first hop
  // of 12 s, the next has 18 s left.
  const QDeadlineTimer deadline(timeout);
  QList<QUrl> asked{endpoint};
  for (;;) {
    Answer answer = exchange(asked.constLast(), request, envelope, deadline);
    if (!isRedirect(answer.status))
      return answer;
    asked.append(redirectTarget(answer, asked));
  }
}

// A POST turned into a GET would lose the envelope, and another origin must not see the
// request or its credentials: only 307 and 308 within the origin are followed.
QUrl TSoapClient::Private::redirectTarget(const Answer& answer, const QList<QUrl>& asked) const
{
  if (answer.location.isEmpty())
    refuse(answer, QStringLiteral("a redirect without a location"));
  // A relative location is resolved against the URL that answered, which after a redirect is no
  // longer the endpoint.
  const QUrl target = answer.url.resolved(answer.location);
  if (answer.status != 307 && answer.status != 308)
    refuse(answer, QStringLiteral("a redirect to %1, which would turn the SOAP request into a GET; it is not followed")
                       .arg(safeUrl(target)));
  if (!sameOrigin(target, endpoint))
    refuse(answer, QStringLiteral("a redirect to %1, another origin; the request is not sent there").arg(safeUrl(target)));
  if (asked.contains(target))
    refuse(answer, QStringLiteral("a redirect loop back to %1").arg(safeUrl(target)));
  // asked also holds the endpoint, so its size is one more than the redirects followed so far: the
  // fifth redirect is checked at size 5 and passes, the sixth at size 6 and is refused.
  if (asked.size() > maxRedirects)
    refuse(answer, QStringLiteral("more than %1 redirects").arg(maxRedirects));
  return target;
}

// One POST and its answer, read as it arrives so that an answer too large is stopped early.
Answer TSoapClient::Private::exchange(const QUrl& url, const QNetworkRequest& prototype, const QByteArray& envelope,
                                      QDeadlineTimer deadline)
{
  QNetworkRequest request(prototype);
  request.setUrl(url);
  const std::unique_ptr<QNetworkReply> reply(network.post(request, envelope));
  Answer answer;
  answer.url = url;
  bool timedOut = false;
  bool tooLarge = false;
  QEventLoop loop;
  const auto refuseBeyond = [&](qint64 size) {
    // abort makes the reply emit finished, which ends the loop. The flag is set first, so signals
    // raised by the abort do not abort again and the cause is known afterwards.
    if (size > maxAnswerBytes && !tooLarge) {
      tooLarge = true;
      reply->abort();
    }
  };
  // The handlers capture locals by reference. With loop as their context the connections end when
  // loop is destroyed, which happens before answer and reply are.
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
      return;
    // A declared length above the maximum stops the exchange before the body is collected. Without
    // the header, the check in readyRead does the work.
    refuseBeyond(length.toLongLong());
    if (!tooLarge)
      answer.body.reserve(length.toLongLong());
  });
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
    answer.body += reply->readAll();
    refuseBeyond(answer.body.size());
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  // An expired deadline has 0 ms remaining, so the timer then fires as soon as the loop runs.
  if (!deadline.isForever())
    timer.start(std::chrono::milliseconds(deadline.remainingTime()));
  // quit does nothing to a loop that is not running yet, so entering it for a finished reply would
  // wait for a signal already gone. User input is held back while the call blocks.
  if (!reply->isFinished())
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  timer.stop();

  // Tested before the reply's error, because abort sets one too and the timeout would be reported
  // as an ordinary failure. The message names the whole timeout, not what was left for this hop.
  if (timedOut)
    throw ESoapTransportError(QStringLiteral("no answer from %1 within %2 ms").arg(safeUrl(url)).arg(timeout.count()), 0,
                              true);
  answer.body += reply->readAll();
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (tooLarge || answer.body.size() > maxAnswerBytes)
    throw ESoapTransportError(QStringLiteral("the answer of %1 is larger than the maximum of %2 bytes")
                                  .arg(safeUrl(url))
                                  .arg(maxAnswerBytes),
                              answer.status, false);
  // Qt also reports statuses such as 500 as errors. Those carry a status and are returned as an
  // Answer, since the body may hold a fault; only a failure without any HTTP status is thrown
  // here.
  if (reply->error() != QNetworkReply::NoError && answer.status == 0)
    throw ESoapTransportError(QStringLiteral("the request to %1 failed: %2")
                                  .arg(safeUrl(url), safeText(reply->errorString(), url)),
                              0, false);
  answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  answer.contentType = reply->rawHeader("Content-Type");
  answer.location = QUrl::fromEncoded(reply->rawHeader("Location"));
  return answer;
}

}  // namespace platform::soap
