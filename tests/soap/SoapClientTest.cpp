// Calls over HTTP to an endpoint on the loopback interface: result, fault, timeout, logging, and
// hostile answers: redirects, statuses and content types, sizes, secrets in the endpoint.
#include "CanonicalXml.h"
#include "LoopbackSoapServer.h"
#include "SoapFixture.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"

#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/SoapClient.h"
#include "platform/soap/ESoapFault.h"
#include "platform/soap/ESoapTransportError.h"

#include <QTcpServer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace platform::soap;

namespace {

// The order of the members matters: the client is built from the server's address and the proxy
// from the client. They are destroyed in reverse.
class SoapClientCall : public ::testing::Test {
protected:
  LoopbackSoapServer server;
  TSoapClient client{server.url()};
  WSCargas::ICargas cargas{client};
};

// Both wrapper names are derived from the operation: EncerrarCarga gives EncerrarCargaResponse
// around EncerrarCargaResult. Objeto and Status are both true, so a test can tell the answer was
// read from values that are not the default of a boolean.
QByteArray booleanResult(const QByteArray& operation)
{
  return soapEnvelope("<" + operation + "Response xmlns=\"http://tempuri.org/\"><" + operation
                      + "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
                        "<a:Objeto>true</a:Objeto><a:Status>true</a:Status></"
                      + operation + "Result></" + operation + "Response>");
}

// The error of that type a call raises, if it raises one.
template <class Error, class Call>
std::optional<Error> errorOf(Call&& call)
{
  // Only the requested type is caught. An error of another type passes through and fails the test,
  // rather than being reported as no error.
  try {
    call();
  } catch (const Error& error) {
    // Returned as a copy, because the caught object does not outlive the handler.
    return error;
  }
  return std::nullopt;
}

}  // namespace

TEST_F(SoapClientCall, PostsTheEnvelopeWithItsActionAndReadsTheResult)
{
  server.answer(200, booleanResult("EncerrarCarga"));
  const auto retorno = cargas.EncerrarCarga(10, QStringLiteral("fim"));
  ASSERT_TRUE(retorno);
  EXPECT_TRUE(retorno->Objeto());
  // The double quotes belong to the header value, and the action is made of the namespace, the
  // interface and the operation.
  EXPECT_EQ(server.lastHeader("SOAPAction"), "\"http://tempuri.org/ICargas/EncerrarCarga\"");
  // Only the start is compared, since a charset may follow the media type.
  EXPECT_TRUE(server.lastHeader("Content-Type").startsWith("text/xml"));
  EXPECT_TRUE(canonicalXml(server.lastRequestBody()).contains(QStringLiteral("<{http://tempuri.org/}ObservacaoEncerramento>fim</>")));
}

TEST_F(SoapClientCall, FaultAnswerRaisesTheFault)
{
  // A fault sent with status 500 must surface as ESoapFault with its own text, not as a transport
  // error about the status.
  server.answer(500, EnvelopeWriter::fault(QStringLiteral("s:Server"), QStringLiteral("falhou")));
  try {
    cargas.FecharCarga(1);
    // Reached only when the call returns normally. FAIL() records the failure and leaves the test
    // without throwing, so the handler below does not see it.
    FAIL() << "no fault raised";
  } catch (const ESoapFault& fault) {
    EXPECT_EQ(fault.faultString(), QStringLiteral("falhou"));
  }
}

TEST_F(SoapClientCall, SilentServerIsReportedAsTimeout)
{
  server.stayMute();
  // Short, so the test does not wait long for a server that never answers.
  client.setTimeout(std::chrono::milliseconds(200));
  try {
    cargas.FecharCarga(1);
    FAIL() << "no timeout reported";
  } catch (const ESoapTransportError& error) {
    // Timeouts and HTTP errors share one exception type, and this flag tells them apart. The next
    // test checks the opposite value.
    EXPECT_TRUE(error.timedOut());
  }
}

TEST_F(SoapClientCall, HttpErrorWithoutEnvelopeIsATransportError)
{
  server.answer(404, "not here");
  try {
    cargas.FecharCarga(1);
    FAIL() << "no error raised";
  } catch (const ESoapTransportError& error) {
    EXPECT_EQ(error.httpStatus(), 404);
    EXPECT_FALSE(error.timedOut());
  }
}

// The credentials go in the HTTP header; the log sees the envelopes with secrets masked.
TEST_F(SoapClientCall, CredentialsSentAndSecretsMaskedInTheLog)
{
  const QByteArray ravex = "http://sivira.ravex.com.br/SiviraFullWebService.asmx";
  server.answer(200, soapEnvelope("<AutenticarResponse xmlns=\"" + ravex + "\"><AutenticarResult>"
                                  "<Id>1</Id><Mensagem>s3nha aceita</Mensagem></AutenticarResult></AutenticarResponse>"));
  // The HTTP password differs from the password passed to Autenticar(), so the checks can tell
  // which of the two appears where.
  client.setCredentials(QStringLiteral("usuario"), QStringLiteral("h77p"));
  QByteArray logged;
  // The direction is ignored, so the request and the answer are collected in the same buffer and
  // searched together.
  client.setEnvelopeLog([&logged](TSoapClient::Direction, const QByteArray& envelope) { logged += envelope; });
  WSIntegracaoRavex::SiviraFullWebServiceSoap sivira(client);
  const auto retorno = sivira.Autenticar(QStringLiteral("joao"), QStringLiteral("s3nha"));
  EXPECT_EQ(retorno->Id(), 1);
  // HTTP Basic joins user and password with a colon and encodes the result in Base64.
  EXPECT_EQ(server.lastHeader("Authorization"), "Basic " + QByteArray("usuario:h77p").toBase64());
  // Masking applies to the log only; the request that reaches the server still holds the real
  // password.
  EXPECT_TRUE(server.lastRequestBody().contains("s3nha"));
  EXPECT_TRUE(logged.contains("joao"));
  EXPECT_TRUE(logged.contains("s3nha aceita")) << "only secret-named elements are masked";
  // Searches for an element whose whole text is the password. A search for the bare word would
  // also hit the answer's message, which contains it and is expected to stay unmasked.
  EXPECT_FALSE(logged.contains(">s3nha<"));
}

TEST_F(SoapClientCall, FixtureRpcCallReturnsItsOutParameter)
{
  SoapFixture::IFixtureRpc rpc(client);
  // This envelope uses other prefixes than the client's own and an empty return element without a
  // type, which must read as an empty array. The typed values after it must still reach the right
  // parameters.
  server.answer(200, "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                     "<SOAP-ENV:Body><n:TrocarResponse xmlns:n=\"urn:Fixture\"><return/>"
                     "<dados xsi:type=\"xsd:string\">novo</dados><total xsi:type=\"xsd:int\">4</total>"
                     "</n:TrocarResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>");
  // Starts as an integer and is replaced by the string in the answer, so both the value and the
  // type are taken from the message.
  QVariant dados = 1;
  qint32 total = 0;
  const auto items = rpc.Trocar(QStringLiteral("nome"), dados, total);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(dados, QVariant(QStringLiteral("novo")));
  EXPECT_EQ(total, 4);
  // This is the header of the request, and it names the character set this interface sends in.
  EXPECT_EQ(server.lastHeader("Content-Type"), "text/xml; charset=ISO-8859-1");
}

// A SOAP POST never becomes a GET and never goes to another origin: only a 307 or 308 within
// the origin is followed, with the same envelope and credentials.
TEST(SoapClientRedirects, FollowedOnlyWithinTheOriginAndWithTheSameRequest)
{
  // Listens on a port of its own, which is enough to make it another origin although the host is
  // the same. It is created once for all rows, so the check after the loop covers each of them.
  LoopbackSoapServer elsewhere;
  elsewhere.answer(200, booleanResult("FecharCarga"));
  enum Target { SamePlace, OtherPath, OtherOrigin };
  struct Row {
    const char* name;
    int status;
    Target target;
    const char* said;                     // in the error's text; null: followed
  } rows[] = {
      {"307 within the origin", 307, OtherPath, nullptr},
      {"308 within the origin", 308, OtherPath, nullptr},
      {"301 would become a GET", 301, OtherPath, "/soap2"},
      {"302 would become a GET", 302, OtherPath, "/soap2"},
      {"303 would become a GET", 303, OtherPath, "/soap2"},
      {"307 to another origin", 307, OtherOrigin, "another origin"},
      {"307 back to the endpoint", 307, SamePlace, "loop"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new server for each row, so the request counts below start from zero.
    LoopbackSoapServer server;
    // The two targets with a query carry a token, so that the error text can be searched for it
    // afterwards.
    const QUrl location = row.target == OtherOrigin ? elsewhere.url(QStringLiteral("/soap?token=s3cr3t"))
        : row.target == OtherPath                   ? server.url(QStringLiteral("/soap2?token=s3cr3t"))
                                                    : server.url();
    server.answerAt("/soap", LoopbackSoapServer::Answer(row.status).redirectingTo(location));
    // Gives a good answer even in the rows where the redirect must not be followed. If the client
    // followed one by mistake, the call would succeed and the missing error would fail the test.
    server.answerAt("/soap2", {200, booleanResult("FecharCarga")});
    TSoapClient client{server.url()};
    client.setCredentials(QStringLiteral("usuario"), QStringLiteral("h77p"));
    WSCargas::ICargas cargas{client};
    const auto error = errorOf<ESoapTransportError>([&] { EXPECT_TRUE(cargas.FecharCarga(1)->Status()); });
    if (!row.said) {
      ASSERT_FALSE(error) << error->what();
      // The first request went to the endpoint and the second to the redirect's target. Comparing
      // the two bodies shows that the envelope was sent again unchanged.
      ASSERT_EQ(server.requests().size(), 2u);
      EXPECT_EQ(server.requests()[1].method, "POST");
      EXPECT_EQ(server.requests()[1].body, server.requests()[0].body);
      EXPECT_EQ(server.lastHeader("Authorization"), "Basic " + QByteArray("usuario:h77p").toBase64());
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->httpStatus(), row.status);
    EXPECT_TRUE(error->message().contains(QString::fromLatin1(row.said))) << error->what();
    EXPECT_FALSE(error->message().contains(QStringLiteral("s3cr3t"))) << error->what();
    // A refused redirect stops after the first request. This holds for the loop too: the endpoint
    // is not asked a second time.
    EXPECT_EQ(server.requests().size(), 1u);
  }
  EXPECT_TRUE(elsewhere.requests().empty()) << "another origin saw the request";
}

// The status is reported when a non-2xx answer is no fault; a fault is the answer whatever the
// status; content that is not XML is no SOAP answer.
TEST_F(SoapClientCall, AnswersAreJudgedByStatusContentTypeAndFault)
{
  const QByteArray fault = EnvelopeWriter::fault(QStringLiteral("s:Client"), QStringLiteral("carga inexistente"));
  enum Outcome { Fault, TransportError };
  struct Row {
    const char* name;
    // Holds the status, the body and, where the row gives one, the content type. Rows with two
    // values use the type that Answer has by default.
    LoopbackSoapServer::Answer answer;
    Outcome outcome;
    const char* said;                     // in the error's text
  } rows[] = {
      {"500 with an HTML page", {500, "<html>erro</html>", "text/html"}, TransportError, "HTTP 500"},
      {"200 with an HTML page", {200, "<html>erro</html>", "text/html"}, TransportError, "HTTP 200"},
      {"200 with an envelope as JSON", {200, booleanResult("FecharCarga"), "application/json"}, TransportError,
       "application/json"},
      {"500 with an envelope that holds no fault", {500, booleanResult("FecharCarga")}, TransportError, "no SOAP fault"},
      {"500 with broken XML", {500, "<s:Envelope"}, TransportError, "malformed"},
      {"404 with text", {404, "not here", "text/plain"}, TransportError, "HTTP 404"},
      {"400 with a fault", {400, fault}, Fault, "carga inexistente"},
      {"200 with a fault", {200, fault}, Fault, "carga inexistente"},
      {"500 with a fault as SOAP 1.2 content", {500, fault, "application/soap+xml"}, Fault, "carga inexistente"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.answer(row.answer);
    try {
      cargas.FecharCarga(1);
      // Unlike FAIL(), this does not leave the test, so the remaining rows still run.
      ADD_FAILURE() << "no error raised";
    } catch (const ESoapFault& error) {
      // Each handler compares the row's outcome with the kind of error it caught, so an error of
      // the wrong kind is reported rather than passing because its text happens to match.
      EXPECT_EQ(row.outcome, Fault) << error.what();
      EXPECT_TRUE(error.message().contains(QString::fromLatin1(row.said))) << error.what();
    } catch (const ESoapTransportError& error) {
      EXPECT_EQ(row.outcome, TransportError) << error.what();
      EXPECT_EQ(error.httpStatus(), row.answer.status);
      EXPECT_TRUE(error.message().contains(QString::fromLatin1(row.said))) << error.what();
    }
  }
}

// The limit holds whether or not the server announces the length, and an answer at the limit passes.
TEST_F(SoapClientCall, AnswerLargerThanTheMaximumIsRefusedWhileItArrives)
{
  const QByteArray answer = booleanResult("FecharCarga");
  for (const bool announced : {true, false}) {
    SCOPED_TRACE(announced ? "with Content-Length" : "without Content-Length");
    // Spaces after the closing tag are allowed in XML, so the padded answer is still readable. An
    // envelope of 400 bytes would become an answer of 100400.
    LoopbackSoapServer::Answer large(200, answer + QByteArray(100000, ' '));
    // Without the header the size is not known in advance, and the client can only count the bytes
    // as they come in.
    server.answer(announced ? large : large.withoutLength());
    // One byte less than the whole answer, so this is the largest limit that must still refuse it.
    // For 100400 bytes it is 100399.
    client.setMaximumAnswerSize(answer.size() + 99999);
    const auto error = errorOf<ESoapTransportError>([&] { cargas.FecharCarga(1); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message().contains(QStringLiteral("larger than the maximum"))) << error->what();
    // Exactly the size of the answer, which must be accepted. The same client and server are used
    // again, so the refusal before must not have spoiled later calls.
    client.setMaximumAnswerSize(answer.size() + 100000);
    EXPECT_TRUE(cargas.FecharCarga(1)->Status());
  }
}

// A token or key in the endpoint's query is a secret like the password.
TEST(SoapClientErrors, QueryStringOfTheEndpointIsNotShown)
{
  LoopbackSoapServer server;
  QTcpServer closed;
  // Port 0 asks the system for any free port. Listening on it and closing it again yields a port
  // on which a connection is refused.
  closed.listen(QHostAddress::LocalHost, 0);
  // Built before close(), because the port number can only be asked for while the server is
  // listening.
  const QUrl closedUrl(QStringLiteral("http://127.0.0.1:%1/soap?token=s3cr3t").arg(closed.serverPort()));
  closed.close();
  struct Row {
    const char* name;
    QUrl endpoint;
    // Run just before the row's call. The first two rows share one server, so setting it up for
    // both in advance would leave only the last setting in force.
    std::function<void()> prepare;
  } rows[] = {
      {"HTTP error", server.url(QStringLiteral("/soap?token=s3cr3t")), [&] { server.answer(404, "not here"); }},
      {"timeout", server.url(QStringLiteral("/soap?token=s3cr3t&x=1")), [&] { server.stayMute(); }},
      {"connection refused", closedUrl, [] {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.prepare();
    TSoapClient client{row.endpoint};
    client.setTimeout(std::chrono::milliseconds(300));
    WSCargas::ICargas cargas{client};
    const auto error = errorOf<ESoapTransportError>([&] { cargas.FecharCarga(1); });
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->message().contains(QStringLiteral("s3cr3t"))) << error->what();
    // The host must still be named, so removing the query does not leave the reader without a hint
    // of which endpoint failed.
    EXPECT_TRUE(error->message().contains(QStringLiteral("127.0.0.1"))) << error->what();
  }
}
