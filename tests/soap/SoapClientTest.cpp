// Calls over HTTP to an endpoint on the loopback interface: result, fault, timeout, logging.
#include "CanonicalXml.h"
#include "LoopbackSoapServer.h"
#include "SoapFixture.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"

#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/SoapClient.h"
#include "platform/soap/ESoapFault.h"
#include "platform/soap/ESoapTransportError.h"

#include <gtest/gtest.h>

using namespace platform::soap;

namespace {

class SoapClientCall : public ::testing::Test {
protected:
  LoopbackSoapServer server;
  TSoapClient client{server.url()};
  WSCargas::ICargas cargas{client};
};

QByteArray booleanResult(const QByteArray& operation)
{
  return soapEnvelope("<" + operation + "Response xmlns=\"http://tempuri.org/\"><" + operation
                      + "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
                        "<a:Objeto>true</a:Objeto><a:Status>true</a:Status></"
                      + operation + "Result></" + operation + "Response>");
}

}  // namespace

TEST_F(SoapClientCall, PostsTheEnvelopeWithItsActionAndReadsTheResult)
{
  server.answer(200, booleanResult("EncerrarCarga"));
  const auto retorno = cargas.EncerrarCarga(10, QStringLiteral("fim"));
  ASSERT_TRUE(retorno);
  EXPECT_TRUE(retorno->Objeto());
  EXPECT_EQ(server.lastHeader("SOAPAction"), "\"http://tempuri.org/ICargas/EncerrarCarga\"");
  EXPECT_TRUE(server.lastHeader("Content-Type").startsWith("text/xml"));
  EXPECT_TRUE(canonicalXml(server.lastRequestBody()).contains(QStringLiteral("<{http://tempuri.org/}ObservacaoEncerramento>fim</>")));
}

TEST_F(SoapClientCall, FaultAnswerRaisesTheFault)
{
  server.answer(500, EnvelopeWriter::fault(QStringLiteral("s:Server"), QStringLiteral("falhou")));
  try {
    cargas.FecharCarga(1);
    FAIL() << "no fault raised";
  } catch (const ESoapFault& fault) {
    EXPECT_EQ(fault.faultString(), QStringLiteral("falhou"));
  }
}

TEST_F(SoapClientCall, SilentServerIsReportedAsTimeout)
{
  server.stayMute();
  client.setTimeout(std::chrono::milliseconds(200));
  try {
    cargas.FecharCarga(1);
    FAIL() << "no timeout reported";
  } catch (const ESoapTransportError& error) {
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
  client.setCredentials(QStringLiteral("usuario"), QStringLiteral("h77p"));
  QByteArray logged;
  client.setEnvelopeLog([&logged](TSoapClient::Direction, const QByteArray& envelope) { logged += envelope; });
  WSIntegracaoRavex::SiviraFullWebServiceSoap sivira(client);
  const auto retorno = sivira.Autenticar(QStringLiteral("joao"), QStringLiteral("s3nha"));
  EXPECT_EQ(retorno->Id(), 1);
  EXPECT_EQ(server.lastHeader("Authorization"), "Basic " + QByteArray("usuario:h77p").toBase64());
  EXPECT_TRUE(server.lastRequestBody().contains("s3nha"));
  EXPECT_TRUE(logged.contains("joao"));
  EXPECT_TRUE(logged.contains("s3nha aceita")) << "only secret-named elements are masked";
  EXPECT_FALSE(logged.contains(">s3nha<"));
}

TEST_F(SoapClientCall, FixtureRpcCallReturnsItsOutParameter)
{
  SoapFixture::IFixtureRpc rpc(client);
  server.answer(200, "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                     "<SOAP-ENV:Body><n:TrocarResponse xmlns:n=\"urn:Fixture\"><return/>"
                     "<dados xsi:type=\"xsd:string\">novo</dados><total xsi:type=\"xsd:int\">4</total>"
                     "</n:TrocarResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>");
  QVariant dados = 1;
  qint32 total = 0;
  const auto items = rpc.Trocar(QStringLiteral("nome"), dados, total);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(dados, QVariant(QStringLiteral("novo")));
  EXPECT_EQ(total, 4);
  EXPECT_EQ(server.lastHeader("Content-Type"), "text/xml; charset=ISO-8859-1");
}
