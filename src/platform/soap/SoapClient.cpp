#include "SoapClient.h"

#include "EnvelopeMasker.h"
#include "EnvelopeReader.h"
#include "EnvelopeWriter.h"
#include "ESoapTransportError.h"
#include "InvokableRegistry.h"
#include "InvokableRegistry_p.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform::soap {

namespace {

constexpr std::chrono::milliseconds defaultTimeout{30000};

// The endpoint as errors may show it: no user information.
QString safeUrl(const QUrl& url)
{
  return url.toString(QUrl::RemoveUserInfo);
}

QByteArray contentTypeOf(const ResolvedInterface& intf)
{
  const bool latin1 = intf.wsdlEncoding.compare("ISO-8859-1", Qt::CaseInsensitive) == 0;
  return latin1 ? QByteArrayLiteral("text/xml; charset=ISO-8859-1") : QByteArrayLiteral("text/xml; charset=utf-8");
}

bool looksLikeXml(const QByteArray& body)
{
  return body.trimmed().startsWith('<');
}

}  // namespace

struct TSoapClient::Private {
  QUrl endpoint;
  QByteArray authorization;
  std::chrono::milliseconds timeout = defaultTimeout;
  EnvelopeLog log;
  QNetworkAccessManager network;
};

TSoapClient::TSoapClient(const QUrl& endpoint) : d(std::make_unique<Private>())
{
  d->endpoint = endpoint.adjusted(QUrl::RemoveUserInfo);
}

TSoapClient::~TSoapClient() = default;

void TSoapClient::setCredentials(const QString& user, const QString& password)
{
  d->authorization = "Basic " + (user + u':' + password).toUtf8().toBase64();
}

void TSoapClient::setTimeout(std::chrono::milliseconds timeout)
{
  d->timeout = timeout;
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
  const QByteArray action = resolved->operations[std::size_t(operation)].action;
  const QByteArray response = post(action, request, contentTypeOf(*resolved));
  if (d->log)
    d->log(Direction::Response, EnvelopeMasker::mask(response));
  EnvelopeReader::response(intf, operation, response, result, args);
}

QByteArray TSoapClient::post(const QByteArray& action, const QByteArray& envelope, const QByteArray& contentType)
{
  QNetworkRequest request(d->endpoint);
  request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  request.setRawHeader("SOAPAction", '"' + action + '"');
  if (!d->authorization.isEmpty())
    request.setRawHeader("Authorization", d->authorization);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

  std::unique_ptr<QNetworkReply> reply(d->network.post(request, envelope));
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(d->timeout);
  if (!reply->isFinished())
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  timer.stop();

  if (timedOut)
    throw ESoapTransportError(QStringLiteral("no answer from %1 within %2 ms")
                                  .arg(safeUrl(d->endpoint))
                                  .arg(d->timeout.count()),
                              0, true);
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray body = reply->readAll();
  // A fault comes with status 500; any other failure without an envelope is the transport's.
  if ((status == 200 || status == 500) && looksLikeXml(body))
    return body;
  if (status == 200)
    throw ESoapError(QStringLiteral("the answer of %1 is not a SOAP message").arg(safeUrl(d->endpoint)));
  if (reply->error() != QNetworkReply::NoError && status == 0)
    throw ESoapTransportError(QStringLiteral("the request to %1 failed: %2")
                                  .arg(safeUrl(d->endpoint), reply->errorString()),
                              0, false);
  throw ESoapTransportError(QStringLiteral("%1 answered HTTP %2 %3")
                                .arg(safeUrl(d->endpoint))
                                .arg(status)
                                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()),
                            status, false);
}

}  // namespace platform::soap
