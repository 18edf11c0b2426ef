// Envelopes of the RPC/encoded services (postal code, MD-e, insurance endorsement): record
// members, parameter order, in-out and out parameters, results of no value and of one byte.
#include "CanonicalXml.h"
#include "EnvelopeTestSupport.h"
#include "LoopbackSoapServer.h"
#include "U_AverbacaoSeguroATM.h"
#include "WS_CEP.h"
#include "WS_MDE.h"

#include "platform/soap/ESoapError.h"
#include "platform/soap/EnvelopeReader.h"
#include "platform/soap/SoapClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace platform::soap;

namespace {

// The prefix xsd bound to this address in rpcEnvelope() is the one typed() puts before its type
// names, so xsd:int resolves inside the expected body.
const QByteArray xsd = "http://www.w3.org/2001/XMLSchema";
const QByteArray soapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";

// Looks the position up by name, so a test does not depend on where the operation stands in the
// interface's table. The result also serves as a direct index into intf.operations further down,
// so the name must be one the interface has.
int indexOf(const InterfaceInfo& intf, const char* operation)
{
  return EnvelopeWriter::operationIndex(intf, QString::fromUtf8(operation));
}

// An RPC/encoded body: the operation element in the service's URN, parameters unqualified.
QByteArray rpcEnvelope(const QByteArray& urn, const QByteArray& element, const QByteArray& parameters)
{
  // The element name is used as given: a request passes AS_Execute, an answer passes
  // AS_ExecuteResponse. The prefixes s and i are used but not declared here, so they must come
  // from the surrounding envelope. The parameters carry no prefix and no default namespace is set,
  // which leaves them in no namespace.
  return soapEnvelope("<u:" + element + " xmlns:u=\"" + urn + "\" xmlns:xsd=\"" + xsd + "\" s:encodingStyle=\""
                      + soapEncoding + "\">" + parameters + "</u:" + element + ">");
}

// Both sides go through canonicalXml() first, so the expected text need not use the same prefixes
// as the writer. On a mismatch the raw envelope is printed as well.
void expectSameXml(const QByteArray& actual, const QByteArray& expected)
{
  EXPECT_EQ(canonicalXml(actual), canonicalXml(expected)) << actual.constData();
}

// One typed parameter or member as an RPC/encoded message carries it.
QByteArray typed(const QByteArray& name, const QByteArray& type, const QByteArray& value)
{
  // The value is pasted in without escaping, so it must already be valid XML text.
  return "<" + name + " i:type=\"xsd:" + type + "\">" + value + "</" + name + ">";
}

// The same as it reads in canonical form.
QString canonicalTyped(const char* name, const char* type, const char* value)
{
  // The empty braces mean that the element is in no namespace, and the type is spelled with its
  // full namespace instead of a prefix. The three texts go to one arg() call, which fills the
  // places in a single pass, so a percent sign inside a value is not taken for another place.
  return QStringLiteral("<{}%1 {http://www.w3.org/2001/XMLSchema-instance}type=\"{http://www.w3.org/2001/XMLSchema}%2\">%3</>")
      .arg(QLatin1String(name), QLatin1String(type), QLatin1String(value));
}

// Both data-provider services share their generic operations; rows run on each.
struct DataProvider {
  const char* name;
  // Only the address is stored, so this table can be set up during static initialisation without
  // reading the interface description.
  const InterfaceInfo* intf;
  QByteArray urn;
};
const DataProvider dataProviders[] = {
    {"postal code", &WS_CEP::ISDMCep::soapInterfaceInfo, "urn:U_SDM-ISDMCep"},
    {"MD-e", &WS_MDE::ISDM::soapInterfaceInfo, "urn:U_SDM-ISDM"},
};

}  // namespace

// The records have required members only: every one is written, assigned or not, with empty
// text or zero, in member order.
TEST(RpcRecords, EveryMemberWrittenWhetherAssignedOrNot)
{
  // One expected child element: its name, its XML Schema type and the text it must hold.
  struct Member {
    const char* name;
    const char* type;
    const char* text;
  };
  // The order matters: the expected children are joined into one string in this order, so a record
  // written in another order is not found in the envelope.
  const std::vector<Member> emptyCep = {{"cod_munic", "string", ""}, {"cep", "string", ""},
                                        {"endereco", "string", ""},  {"uf", "string", ""},
                                        {"nome_munic", "string", ""}, {"bairro", "string", ""}};
  // Index 3 is uf, the member that setuf() fills in the second row. The other five keep their
  // empty text, which shows that assigning one member leaves the rest of the output unchanged.
  std::vector<Member> cepWithUf = emptyCep;
  cepWithUf[3].text = "SP";
  struct Row {
    const char* name;
    const InterfaceInfo* intf;
    const char* operation;
    // A function rather than a finished record, so each record is created when its row runs and
    // destroyed in the same pass.
    std::function<TRemotable*()> build;
    const char* wireName;
    std::vector<Member> members;
  } rows[] = {
      {"postal-code record, nothing assigned", &WS_CEP::ISDMCep::soapInterfaceInfo, "ConsultaCep",
       [] { return new WS_CEP::CepStruct; }, "CepStruct", emptyCep},
      {"postal-code record, one member assigned", &WS_CEP::ISDMCep::soapInterfaceInfo, "ConsultaCep",
       [] {
         auto* record = new WS_CEP::CepStruct;
         record->setuf(QStringLiteral("SP"));
         return record;
       },
       "CepStruct", cepWithUf},
      {"MD-e record, nothing assigned: ints are zero", &WS_MDE::ISDM::soapInterfaceInfo, "ConsultaNotasDestinadas",
       [] { return new WS_MDE::NFeStruct; }, "NFeStruct",
       {{"chave", "string", ""}, {"situacao", "string", ""}, {"serie", "string", ""},
        {"dtautorizacao", "string", ""}, {"dtemissao", "string", ""}, {"dtcancelamento", "string", ""},
        {"docdestinatario", "string", ""}, {"nomedestinatario", "string", ""}, {"cnpj", "string", ""},
        {"nnf", "int", "0"}, {"codnf", "int", "0"}, {"xmldestinatario", "string", ""}, {"eventos", "int", "0"},
        {"email", "string", ""}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The result of both operations is passed as a list, so the single record is wrapped in one.
    // The envelope is turned into a string of its own before destroyItems() frees the record.
    TObjectList records(std::vector<TRemotable*>{row.build()});
    const QString xml = canonicalXml(EnvelopeWriter::response(*row.intf, indexOf(*row.intf, row.operation), &records, nullptr));
    records.destroyItems();
    // Joined without gaps and closed by the end of the record element in the check below. An
    // extra, missing or misplaced member therefore breaks the match.
    QString members;
    for (const Member& member : row.members)
      members += canonicalTyped(member.name, member.type, member.text);
    // Exactly these children inside the element typed as the record.
    EXPECT_TRUE(xml.contains(QStringLiteral("}%1\">").arg(QLatin1String(row.wireName)) + members + QStringLiteral("</>")))
        << qPrintable(xml);
  }
}

// Inputs and in-out parameters travel in the order listed; the out parameter stays home.
TEST(RpcParameters, InOutParametersPrecedeTheOmittedOutParameter)
{
  for (const DataProvider& provider : dataProviders) {
    SCOPED_TRACE(provider.name);
    QString name = QStringLiteral("P"), command = QStringLiteral("SELECT 1");
    // The value held by a variant decides the type on the wire: the texts go out as string and the
    // 7 as int.
    QVariant delta = QStringLiteral("d"), params = QStringLiteral("p"), owner = 7;
    // The 99 and 98 belong to the out parameters. They are set to recognisable values although the
    // request must not carry them; if either were written, the comparison would fail.
    qint32 maxErrors = 2, count = 10, options = 1, errorCount = 99, recsOut = 98;
    // Addresses are listed in declaration order and include the out parameter, so five go in and
    // four elements are expected.
    expectSameXml(requestOf(*provider.intf, "AS_ApplyUpdates", {&name, &delta, &maxErrors, &owner, &errorCount}),
                    rpcEnvelope(provider.urn, "AS_ApplyUpdates",
                                typed("ProviderName", "string", "P") + typed("Delta", "string", "d")
                                    + typed("MaxErrors", "int", "2") + typed("OwnerData", "int", "7")));
    // Seven addresses go in and six elements are expected. The two in-out variants, params and
    // owner, are written with their current values, and only recsOut is left out.
    expectSameXml(requestOf(*provider.intf, "AS_GetRecords",
                              {&name, &count, &options, &command, &params, &owner, &recsOut}),
                    rpcEnvelope(provider.urn, "AS_GetRecords",
                                typed("ProviderName", "string", "P") + typed("Count", "int", "10")
                                    + typed("Options", "int", "1") + typed("CommandText", "string", "SELECT 1")
                                    + typed("Params", "string", "p") + typed("OwnerData", "int", "7")));
  }
}

// Reads the function result from the return element and the in-out and out parameters from the
// elements with their names.
TEST(RpcParameters, GetRecordsResponseFillsInOutAndOutParameters)
{
  const QByteArray message = rpcEnvelope("urn:U_SDM-ISDM", "AS_GetRecordsResponse",
                                         typed("return", "string", "pacote") + typed("Params", "string", "p2")
                                             + typed("OwnerData", "string", "dono") + typed("RecsOut", "int", "12"));
  QString name, command;
  // Starting recsOut at zero means that the 12 checked below can only come from the message.
  qint32 count = 0, options = 0, recsOut = 0;
  // Both in-out variants start as integers and must end as strings, so the type named in the
  // message wins over the type the variable held before.
  QVariant params = 1, owner = 1, result;
  // One address for each parameter, in the same order as for a request. The message has no
  // elements for the first four, which are inputs; they only keep the later positions right.
  void* args[] = {&name, &count, &options, &command, &params, &owner, &recsOut};
  EnvelopeReader::response(WS_MDE::ISDM::soapInterfaceInfo, indexOf(WS_MDE::ISDM::soapInterfaceInfo, "AS_GetRecords"),
                           message, &result, args);
  EXPECT_EQ(result, QVariant(QStringLiteral("pacote")));
  EXPECT_EQ(params, QVariant(QStringLiteral("p2")));
  EXPECT_EQ(owner, QVariant(QStringLiteral("dono")));
  EXPECT_EQ(recsOut, 12);
}

// AS_Execute has no result: its response carries the two in-out parameters and nothing else.
TEST(RpcNoResult, ExecuteResponseCarriesOnlyItsInOutParameters)
{
  for (const DataProvider& provider : dataProviders) {
    SCOPED_TRACE(provider.name);
    QString name = QStringLiteral("P"), command = QStringLiteral("DELETE");
    QVariant params = QStringLiteral("p"), owner = 3;
    // All four parameters are listed although the response writes only the last two, because the
    // position in this array tells which parameter a value belongs to.
    const void* args[] = {&name, &command, &params, &owner};
    // The null stands for the result, which this operation does not have.
    const QByteArray written = EnvelopeWriter::response(*provider.intf, indexOf(*provider.intf, "AS_Execute"), nullptr, args);
    expectSameXml(written, rpcEnvelope(provider.urn, "AS_ExecuteResponse",
                                         typed("Params", "string", "p") + typed("OwnerData", "int", "3")));

    // Fresh, empty variants, so the values compared below must have come from the envelope just
    // written. The integer 3 must come back as an integer and not as the text 3.
    QVariant paramsBack, ownerBack;
    void* readArgs[] = {&name, &command, &paramsBack, &ownerBack};
    EnvelopeReader::response(*provider.intf, indexOf(*provider.intf, "AS_Execute"), written, nullptr, readArgs);
    EXPECT_EQ(paramsBack, params);
    EXPECT_EQ(ownerBack, owner);
  }
}

// The members depend on each other in declaration order: the client needs the server's address and
// the proxy needs the client. C++ destroys them in reverse, so neither outlives what it refers to.
class MdeCall : public ::testing::Test {
protected:
  LoopbackSoapServer server;
  TSoapClient client{server.url()};
  WS_MDE::ISDM mde{client};
};

TEST_F(MdeCall, ExecuteSendsItsFourParametersAndTakesBackTheInOutOnes)
{
  // The answer is set before the call, because AS_Execute() sends the request and reads the reply
  // before it returns.
  server.answer(200, rpcEnvelope("urn:U_SDM-ISDM", "AS_ExecuteResponse",
                                 typed("Params", "string", "novo") + typed("OwnerData", "int", "8")));
  // Passed by reference and overwritten by the answer: p becomes novo and 3 becomes 8. The request
  // body checked at the end must still show the old p and 3, since it was sent before the answer
  // came in.
  QVariant params = QStringLiteral("p"), owner = 3;
  mde.AS_Execute(QStringLiteral("P"), QStringLiteral("DELETE"), params, owner);
  EXPECT_EQ(params, QVariant(QStringLiteral("novo")));
  EXPECT_EQ(owner, QVariant(8));
  // The action is the service URN, a number sign and the operation name, with the double quotes
  // being part of the header value.
  EXPECT_EQ(server.lastHeader("SOAPAction"), "\"urn:U_SDM-ISDM#AS_Execute\"");
  expectSameXml(server.lastRequestBody(),
                  rpcEnvelope("urn:U_SDM-ISDM", "AS_Execute",
                              typed("ProviderName", "string", "P") + typed("CommandText", "string", "DELETE")
                                  + typed("Params", "string", "p") + typed("OwnerData", "int", "3")));
}

// The value 200 lies above 127, so it would come back as -56 if the byte were treated as signed
// anywhere on the way.
TEST_F(MdeCall, StoredXmlReturnsOneUnsignedByte)
{
  server.answer(200, rpcEnvelope("urn:U_SDM-ISDM", "XmlArmazenadoResponse", typed("return", "unsignedByte", "200")));
  EXPECT_EQ(mde.XmlArmazenado(QStringLiteral("g"), QStringLiteral("chave")), 200);
  expectSameXml(server.lastRequestBody(),
                  rpcEnvelope("urn:U_SDM-ISDM", "XmlArmazenado",
                              typed("grupo", "string", "g") + typed("chave", "string", "chave")));
}

// An unsignedByte holds 0 to 255; anything else is refused, not wrapped around.
TEST(RpcUnsignedByteResult, ValuesOutsideTheByteAreRefused)
{
  struct Row {
    const char* text;
    // An int rather than a byte, so that -1 can mark a refusal beside the full range of 0 to 255.
    int expected;              // -1: refused
    const char* why;
  } rows[] = {
      {"0", 0, "lowest"},
      {"255", 255, "highest"},
      {"256", -1, "one past the highest would wrap to zero"},
      {"-1", -1, "negative would wrap to 255"},
      {"1.5", -1, "not an integer"},
      {"", -1, "no digits"},
  };
  const InterfaceInfo& intf = WS_MDE::ISDM::soapInterfaceInfo;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const QByteArray message = rpcEnvelope("urn:U_SDM-ISDM", "XmlArmazenadoResponse", typed("return", "unsignedByte", row.text));
    // A marker that no row expects. If it is still 77 after a refusal, the reader left the
    // caller's variable alone; a wrapped 256 would have made it 0.
    quint8 result = 77;
    if (row.expected < 0) {
      EXPECT_THROW(EnvelopeReader::response(intf, indexOf(intf, "XmlArmazenado"), message, &result, nullptr), ESoapError);
      EXPECT_EQ(result, 77) << "nothing filled";
    } else {
      EnvelopeReader::response(intf, indexOf(intf, "XmlArmazenado"), message, &result, nullptr);
      EXPECT_EQ(result, row.expected);
    }
  }
}

// After usuario, senha and codatm come 46 texts in the listed order; amounts, dates and
// flags are texts too and go as written.
TEST(AverbacaoRequest, AverbaATMWritesItsFortyNineTextsInOrder)
{
  // The position in this list is the position expected on the wire, and the spelling is the
  // expected element name, so entries must not be sorted or corrected.
  const char* names[] = {
      "usuario", "senha", "codatm", "Serie", "Numero", "UFOrigem", "UFDestino", "Urbano", "TipoMercadoria",
      "ValorMercadoria", "Placa", "CodigoLiberacao", "CPFMotorista", "CNPJEmissor", "OCD", "IC", "RI",
      "TranspProprio", "DataEmissao", "TipoDocto", "TipoTransporte", "TipoMovimento", "TaxaRCFDC",
      "PercursoComplementar", "PercursoComplementarTransporte", "PercursoComplementarUFOrigem",
      "PercursoComplementarUFDestino", "RGMotorista", "Ramo", "Filial", "Rastreado", "Escolta", "Observacoes",
      "ValorContainner", "ValorAcessorios", "MeiosProprios", "DataEmbarque", "ValorFrete", "ValorDespesas",
      "ValorImpostos", "ValorLucrosEsperados", "ValorAvarias", "CodigoDaMercadoria", "HoraEmbarque", "CEPOrigem",
      "CEPDestino", "CNPJDDR", "MercadoriaNova", "TipoDeViagem",
  };
  // Fails at compile time if a name is dropped or added by mistake: 3 leading names plus 46 make
  // 49.
  static_assert(std::size(names) == 3 + 46);
  // Each text is first set to its own position, 0 to 48, so two parameters that trade places give
  // a visible difference.
  std::vector<QString> values;
  for (std::size_t i = 0; i < std::size(names); ++i)
    values.push_back(QString::number(i));
  // Texts as a caller fills them: Brazilian amount, date and time.
  values[9] = QStringLiteral("1.234,56");
  // Index 18 is DataEmissao, as 9 is ValorMercadoria and 43 is HoraEmbarque. Inserting a name
  // earlier in the list would shift these positions.
  values[18] = QStringLiteral("15/12/2026");
  values[43] = QStringLiteral("08:30");
  // Holds the addresses of the elements of values, so values must not grow or be reallocated once
  // this is being filled.
  std::vector<const void*> args;
  QByteArray expected;
  for (std::size_t i = 0; i < values.size(); ++i) {
    args.push_back(&values[i]);
    expected += typed(names[i], "string", values[i].toUtf8());
  }
  const InterfaceInfo& intf = U_AverbacaoSeguroATM::ATMWebSvrPortType::soapInterfaceInfo;
  // Checked with an assertion that ends the test, because the writer gets a bare pointer with no
  // length. If the interface listed more parameters than there are addresses, going on would read
  // past the end of args.
  ASSERT_EQ(intf.operations[indexOf(intf, "averbaATM")].paramCount, int(values.size()));
  expectSameXml(EnvelopeWriter::request(intf, indexOf(intf, "averbaATM"), args.data()),
                  rpcEnvelope("urn:ATMWebSvr", "averbaATM", expected));
}
