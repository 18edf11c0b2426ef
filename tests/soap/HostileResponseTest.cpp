// Answers shaped to cost more than linear time or unbounded memory, and answers whose result is
// not where the operation puts it. Work is counted, or time compared between two sizes.
#include "CanonicalXml.h"
#include "WSCargas.h"
#include "WS_CEP.h"

#include "platform/soap/EnvelopeReader.h"
#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/ESoapFault.h"
#include "platform/soap/SoapLimits.h"
#include "platform/soap/XmlTokens_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

using namespace platform::soap;

namespace {

const InterfaceInfo& cargas = WSCargas::ICargas::soapInterfaceInfo;

int indexOf(const InterfaceInfo& intf, const char* operation)
{
  return EnvelopeWriter::operationIndex(intf, QString::fromUtf8(operation));
}

// The answer of FecharCarga with more inside its result, before the members it reads.
QByteArray fecharCargaAnswer(const QByteArray& inside, const QByteArray& wrapperAttributes = {})
{
  return soapEnvelope("<FecharCargaResponse xmlns=\"http://tempuri.org/\"" + wrapperAttributes
                      + "><FecharCargaResult xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
                      + inside + "<a:Status>true</a:Status></FecharCargaResult></FecharCargaResponse>");
}

std::unique_ptr<WSCargas::RetornoOfboolean2> read(const char* operation, const QByteArray& message)
{
  TRemotable* result = nullptr;
  EnvelopeReader::response(cargas, indexOf(cargas, operation), message, &result, nullptr);
  return std::unique_ptr<WSCargas::RetornoOfboolean2>(dynamic_cast<WSCargas::RetornoOfboolean2*>(result));
}

QString refusalOf(const QByteArray& message)
{
  try {
    read("FecharCarga", message);
  } catch (const ESoapError& error) {
    return error.message();
  }
  return {};
}

// CPU time of the quickest of three runs, so that other work on the machine counts little.
double cpuSeconds(const std::function<void()>& work)
{
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    const std::clock_t start = std::clock();
    work();
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    best = run == 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

// Markup of one kind holding `size` bytes in one name, value or comment.
struct LongMarkup {
  const char* name;
  QByteArray (*build)(qsizetype size);
};

const LongMarkup elementName{"element name", [](qsizetype size) { return "<a:" + QByteArray(size, 'n') + "/>"; }};
const LongMarkup attributeValue{"attribute value",
                                [](qsizetype size) { return "<a:x v=\"" + QByteArray(size, 'v') + "\"/>"; }};
const LongMarkup comment{"comment", [](qsizetype size) { return "<!--" + QByteArray(size, 'c') + "-->"; }};
const LongMarkup attributeName{"attribute name",
                               [](qsizetype size) { return "<a:x " + QByteArray(size, 'n') + "=\"1\"/>"; }};
const LongMarkup namespaceUri{"namespace URI",
                              [](qsizetype size) { return "<a:x xmlns:u=\"urn:" + QByteArray(size, 'u') + "\"/>"; }};
const LongMarkup instruction{"processing instruction",
                             [](qsizetype size) { return "<?pi " + QByteArray(size, 'p') + "?>"; }};

}  // namespace

// Expat scans an unfinished item again with every piece it is handed; that work must stay a
// small multiple of the message, or it grows with the square of the item.
TEST(HostileResponse, LongMarkupBelowTheLimitIsScannedInLinearTime)
{
  for (const LongMarkup& markup : {elementName, attributeValue, comment}) {
    for (const qsizetype size : {qsizetype(128 * 1024), limits::maxMarkupBytes - 1024}) {
      SCOPED_TRACE(std::string(markup.name) + ", " + std::to_string(size) + " bytes");
      const QByteArray message = fecharCargaAnswer(markup.build(size));
      ASSERT_TRUE(read("FecharCarga", message)->Status());
      const XmlTokens::Lease tokens = XmlTokens::open(message);
      while (tokens->fill()) {
      }
      EXPECT_LT(tokens->scannedBytes(), 3 * message.size());
    }
  }
}

// One byte beyond the limit is refused, whichever kind of markup holds it.
TEST(HostileResponse, LongMarkupBeyondTheLimitIsRefused)
{
  for (const LongMarkup& markup : {elementName, attributeValue, comment, attributeName, namespaceUri, instruction}) {
    SCOPED_TRACE(markup.name);
    const QString refusal = refusalOf(fecharCargaAnswer(markup.build(limits::maxMarkupBytes + 1)));
    EXPECT_TRUE(refusal.contains(QStringLiteral("longer than %1 bytes").arg(limits::maxMarkupBytes)))
        << refusal.toStdString();
  }
}

// A far longer item is refused once the limit is passed, without reading the rest of it.
TEST(HostileResponse, HugeMarkupIsRefusedAtTheLimitWhateverItsSize)
{
  const QByteArray twice = fecharCargaAnswer(attributeValue.build(2 * limits::maxMarkupBytes));
  const QByteArray eightTimes = fecharCargaAnswer(attributeValue.build(8 * limits::maxMarkupBytes));
  EXPECT_FALSE(refusalOf(eightTimes).isEmpty());
  const double seconds = cpuSeconds([&] { refusalOf(twice); });
  const double eightTimesSeconds = cpuSeconds([&] { refusalOf(eightTimes); });
  EXPECT_LT(eightTimesSeconds, 2 * seconds + 0.01) << seconds << " s, then " << eightTimesSeconds << " s";
}

// Each attribute is checked against the others and each prefix looked up among those in scope:
// both must stay linear with many on one element, up to the bound on distinct names.
TEST(HostileResponse, ManyAttributesAndDeclarationsAreReadInLinearTime)
{
  const auto withAttributes = [](int count) {
    QByteArray declarations, attributes;
    for (int i = 0; i < count; ++i) {
      const QByteArray n = QByteArray::number(i);
      declarations += " xmlns:p" + n + "=\"urn:" + n + "\"";
      attributes += " p" + n + ":v=\"1\"";
    }
    return fecharCargaAnswer("<a:Extra" + attributes + "/>", declarations);
  };
  const QByteArray small = withAttributes(2500);
  const QByteArray large = withAttributes(20000);
  ASSERT_TRUE(read("FecharCarga", large)->Status());
  const double smallSeconds = cpuSeconds([&] { read("FecharCarga", small); });
  const double largeSeconds = cpuSeconds([&] { read("FecharCarga", large); });
  EXPECT_LT(largeSeconds, 24 * smallSeconds) << smallSeconds << " s, then " << largeSeconds << " s";

  const QByteArray duplicate = QByteArray(large).replace("<a:Extra", "<a:Extra xmlns:q=\"urn:19999\" q:v=\"2\"");
  EXPECT_TRUE(refusalOf(duplicate).contains(QStringLiteral("duplicate attribute {urn:19999}v")))
      << refusalOf(duplicate).left(200).toStdString();

  // Each name is kept while the message is read: their number is bounded.
  const QString tooMany = refusalOf(withAttributes(int(limits::maxNamesPerMessage / 2) + 1));
  EXPECT_TRUE(tooMany.contains(QStringLiteral("more than %1 distinct names").arg(limits::maxNamesPerMessage)))
      << tooMany.left(200).toStdString();
}

TEST(HostileResponse, ArrayItemsBeyondTheLimitAreRefused)
{
  const auto pageOf = [](int items) {
    return soapEnvelope("<BuscarCargasComCanhotosDigitalizadosResponse xmlns=\"http://tempuri.org/\">"
                        "<BuscarCargasComCanhotosDigitalizadosResult "
                        "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\"><a:Objeto><a:Itens "
                        "xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                        + QByteArray("<b:int>7</b:int>").repeated(items)
                        + "</a:Itens></a:Objeto></BuscarCargasComCanhotosDigitalizadosResult>"
                          "</BuscarCargasComCanhotosDigitalizadosResponse>");
  };
  const int operation = indexOf(cargas, "BuscarCargasComCanhotosDigitalizados");
  TRemotable* result = nullptr;
  EnvelopeReader::response(cargas, operation, pageOf(limits::maxArrayItems), &result, nullptr);
  const std::unique_ptr<TRemotable> owner(result);
  const auto* retorno = dynamic_cast<WSCargas::RetornoOfPaginacaoOfint51p1vPsU2*>(result);
  ASSERT_TRUE(retorno && retorno->Objeto());
  EXPECT_EQ(retorno->Objeto()->Itens().size(), limits::maxArrayItems);

  TRemotable* refused = nullptr;
  EXPECT_THROW(EnvelopeReader::response(cargas, operation, pageOf(limits::maxArrayItems + 1), &refused, nullptr),
               ESoapError);
  EXPECT_EQ(refused, nullptr);
}

// Many hrefs to one large value would read it again for each.
TEST(HostileResponse, HrefsReadingOneValueOverAndOverAreRefused)
{
  const QByteArray message =
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
      "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return href=\"#a\"/></NS1:ConsultaCepResponse>"
      "<items id=\"a\">" + QByteArray("<item href=\"#c\"/>").repeated(2000) + "</items>"
      "<cep id=\"c\"><nome_munic>" + QByteArray(100000, 'x') + "</nome_munic></cep>"
      "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  TObjectList result;
  try {
    EnvelopeReader::response(WS_CEP::ISDMCep::soapInterfaceInfo,
                             indexOf(WS_CEP::ISDMCep::soapInterfaceInfo, "ConsultaCep"), message, &result, nullptr);
    FAIL() << "read " << result.size() << " items";
  } catch (const ESoapError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("href"))) << error.what();
  }
  EXPECT_TRUE(result.empty());
}

TEST(HostileResponse, FaultTextIsCutInWhatButKeptWhole)
{
  const QString text = QStringLiteral("falha ").repeated(200000);
  try {
    read("FecharCarga", EnvelopeWriter::fault(QStringLiteral("s:Server"), text));
    FAIL() << "no fault raised";
  } catch (const ESoapFault& fault) {
    EXPECT_EQ(fault.faultString(), text);
    EXPECT_LE(QString::fromUtf8(fault.what()).size(), limits::maxErrorTextChars + 40);
    EXPECT_TRUE(QString::fromUtf8(fault.what()).startsWith(QStringLiteral("SOAP fault s:Server: falha falha")));
  }
}

// The result is the element of the registered name and namespace, wherever it stands.
TEST(ResponseResult, DocumentResultIsFoundByItsNameAndNamespace)
{
  struct Row {
    const char* name;
    QByteArray before;                    // inside the wrapper, before the result
  } rows[] = {
      {"an element of a later version first", "<Versao>2</Versao>"},
      {"an element of the result's name in another namespace first",
       "<AverbarCargaResult xmlns=\"urn:outro\"><Status xmlns=\"http://schemas.datacontract.org/2004/07/"
       "SGT.WebService\">false</Status></AverbarCargaResult>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto retorno = read("AverbarCarga",
                              soapEnvelope("<AverbarCargaResponse xmlns=\"http://tempuri.org/\">" + row.before
                                           + "<AverbarCargaResult xmlns:a=\"http://schemas.datacontract.org/2004/07/"
                                             "SGT.WebService\"><a:Mensagem>averbada</a:Mensagem><a:Status>true</a:Status>"
                                             "</AverbarCargaResult></AverbarCargaResponse>"));
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->Mensagem(), QStringLiteral("averbada"));
    EXPECT_TRUE(retorno->Status());
  }
}

// In RPC style the return accessor is the first, whatever its name; it must be there.
TEST(ResponseResult, RpcAnswerWithoutItsReturnIsRefused)
{
  const QByteArray message =
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
      "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"/></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  TObjectList result;
  EXPECT_THROW(EnvelopeReader::response(WS_CEP::ISDMCep::soapInterfaceInfo,
                                        indexOf(WS_CEP::ISDMCep::soapInterfaceInfo, "ConsultaCep"), message, &result,
                                        nullptr),
               ESoapError);
}
