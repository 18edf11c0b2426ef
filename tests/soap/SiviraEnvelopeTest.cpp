// The fleet-monitoring service's own member rules on the wire: value members always written,
// texts only once assigned and never nil, the dataset schema as an XML Schema element, and
// the item names of the arrays that register none.
#include "CanonicalXml.h"
#include "EnvelopeTestSupport.h"
#include "ModuleRegistrations.h"
#include "WSIntegracaoRavex.h"

#include "platform/soap/EnvelopeReader.h"
#include "platform/soap/RemotableRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

using namespace platform::soap;
using namespace WSIntegracaoRavex;

namespace {

const QByteArray sivira = "http://sivira.ravex.com.br/SiviraFullWebService.asmx";
// A reference to the interface description, so nothing is copied or read while static objects are
// being initialised.
const InterfaceInfo& soapPort = SiviraFullWebServiceSoap::soapInterfaceInfo;

// Finds the position by name, so the tests do not rely on the order of the port's operations.
int indexOf(const char* operation)
{
  return EnvelopeWriter::operationIndex(soapPort, QString::fromUtf8(operation));
}

// A document/literal body of the SOAP port: everything in the service namespace.
QByteArray siviraBody(const QByteArray& element, const QByteArray& inner)
{
  // Set as the default namespace, so the unprefixed elements passed as inner belong to the service
  // namespace without saying so themselves.
  return soapEnvelope("<" + element + " xmlns=\"" + sivira + "\">" + inner + "</" + element + ">");
}

void expectSameXml(const QByteArray& actual, const QByteArray& expected)
{
  // Prefixes may differ between the two sides, since the canonical forms are what is compared. The
  // raw envelope is shown on failure.
  EXPECT_EQ(canonicalXml(actual), canonicalXml(expected)) << actual.constData();
}

// The two elements that open the bodies of the import requests. The texts match the u and s that
// those tests pass as login and senha.
QByteArray credentials()
{
  return "<Login>u</Login><Senha>s</Senha>";
}

}  // namespace

// Numbers, booleans, decimals and dates are required here: an empty trip still carries its 18
// of them (nil where nillable and unset), and none of its 13 texts nor its deliveries.
TEST(SiviraMembers, UnassignedTripWritesItsEighteenValueMembersOnly)
{
  QString login = QStringLiteral("u"), senha = QStringLiteral("s");
  // Declared with the base type because requestOf() is given the address of the pointer, and the
  // address of a Viagem pointer would be another type.
  TRemotable* viagem = new Viagem;
  const std::unique_ptr<TRemotable> owner(viagem);
  // Members of the same kind can differ: EstimativaInicio is written as the first day of year 1
  // while InicioCarregamento is nil, and TemperaturaMinima is 0 while Peso is nil. The whole body
  // is compared, so a text or a delivery list that slipped in would fail the test.
  expectSameXml(requestOf(soapPort, "ImportarViagem", {&login, &senha, &viagem}),
                siviraBody("ImportarViagem",
                           credentials()
                               + "<Viagem><EstimativaInicio>0001-01-01T00:00:00</EstimativaInicio>"
                                 "<EstimativaFim>0001-01-01T00:00:00</EstimativaFim>"
                                 "<IdCliente>0</IdCliente><IdEmbarcador>0</IdEmbarcador><IdUnidade>0</IdUnidade>"
                                 "<IdCooperativa>0</IdCooperativa><IdTransportadora>0</IdTransportadora>"
                                 "<TemperaturaMinima>0</TemperaturaMinima><TemperaturaMaxima>0</TemperaturaMaxima>"
                                 "<Peso i:nil=\"true\"/><Valor i:nil=\"true\"/><Cubagem i:nil=\"true\"/>"
                                 "<ViagemPrioritaria>0</ViagemPrioritaria><QtdCaixas>0</QtdCaixas>"
                                 "<PossuiOrdemEspecial>false</PossuiOrdemEspecial>"
                                 "<InicioCarregamento i:nil=\"true\"/><FimCarregamento i:nil=\"true\"/>"
                                 "<InicioPreFrio i:nil=\"true\"/></Viagem>"));
}

// Texts are optional and not nillable: absent until assigned, then written as given, empty
// text included, and never as nil.
TEST(SiviraMembers, TextsWrittenOnceAssignedAndNeverNil)
{
  struct Row {
    const char* name;
    // Works on a new Pessoa for each row, so assignments do not carry over from one row to the
    // next.
    std::function<void(Pessoa&)> assign;
    QByteArray members;
  } rows[] = {
      {"nothing assigned: an empty element", [](Pessoa&) {}, ""},
      {"empty text is written empty, not nil", [](Pessoa& p) { p.setNome(QString()); }, "<Nome/>"},
      {"member order whatever the assignment order",
       [](Pessoa& p) {
         // Nome is assigned first but expected second, so the order of the output cannot come from
         // the order of the calls.
         p.setNome(QStringLiteral("Ana"));
         p.setCargo(QStringLiteral("vendas"));
       },
       "<Cargo>vendas</Cargo><Nome>Ana</Nome>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* vendedor = new Pessoa;
    const std::unique_ptr<TRemotable> owner(vendedor);
    row.assign(*vendedor);
    QString login = QStringLiteral("u"), senha = QStringLiteral("s");
    // The same object under its base type, as requestOf() needs the address of such a pointer. The
    // assignments above go through the derived pointer.
    TRemotable* parameter = vendedor;
    expectSameXml(requestOf(soapPort, "ImportarVendedor", {&login, &senha, &parameter}),
                  siviraBody("ImportarVendedor", credentials() + "<Vendedor>" + row.members + "</Vendedor>"));
  }
}

// Required decimals are written, and the member `Orderm` keeps its letters.
TEST(SiviraMembers, RouteCoordinatesWriteTheirRequiredMembersLetterForLetter)
{
  auto* coordenada = new CoordenadaRoteiro;
  // Only the latitude and Orderm are set, so the first coordinate shows assigned values next to an
  // unassigned Longitude, which is written as 0.
  coordenada->setLatitude(new TXSDecimal(QStringView(u"-23.5")));
  coordenada->setOrderm(3);
  auto* roteiro = new RoteiroViagem;
  roteiro->setIdentificador(QStringLiteral("R1"));
  // The second coordinate has nothing assigned and must still appear with all three members as 0,
  // in its place after the first.
  roteiro->setCoordenadas({coordenada, new CoordenadaRoteiro});
  const std::unique_ptr<TRemotable> owner(roteiro);
  QString login = QStringLiteral("u"), senha = QStringLiteral("s");
  TRemotable* parameter = roteiro;
  expectSameXml(requestOf(soapPort, "ImportarRoteiroViagem", {&login, &senha, &parameter}),
                siviraBody("ImportarRoteiroViagem",
                           credentials()
                               + "<Roteiro><Identificador>R1</Identificador><Coordenadas>"
                                 "<CoordenadaRoteiro><Latitude>-23.5</Latitude><Longitude>0</Longitude><Orderm>3</Orderm>"
                                 "</CoordenadaRoteiro><CoordenadaRoteiro><Latitude>0</Latitude><Longitude>0</Longitude>"
                                 "<Orderm>0</Orderm></CoordenadaRoteiro></Coordenadas></Roteiro>"));
}

// Deliveries, their invoices and the invoices' items register no item name; their items are
// still named after the item type.
TEST(SiviraArrays, ArraysWithoutRegisteredItemNameNameItemsAfterTheirType)
{
  // Built from the inside out: item 250 in invoice 2 in delivery 1 in the trip. The three
  // different numbers show at which level of the output each array was found.
  auto* item = new Item;
  item->setSequencia(250);
  auto* nota = new NotaFiscal;
  nota->setSequencia(2);
  nota->setItens({item});
  auto* entrega = new Entrega;
  entrega->setSequencia(1);
  entrega->setNotasFiscais({nota});
  auto* viagem = new Viagem;
  viagem->setEntregas({entrega});
  const std::unique_ptr<TRemotable> owner(viagem);
  QString login = QStringLiteral("u"), senha = QStringLiteral("s");
  TRemotable* parameter = viagem;
  const QString xml = canonicalXml(requestOf(soapPort, "ImportarViagem", {&login, &senha, &parameter}));
  // The service namespace in the braces that canonical names use, ready to be put before each
  // element name.
  const QString s = QStringLiteral("{%1}").arg(QString::fromLatin1(sivira));
  // Each path joins the array element, its first item and that item's Sequencia without a gap, so
  // a wrongly named item breaks the match. The place %1 occurs three times in a path, and a single
  // arg() call fills them all. Only these parts are searched for, because the trip's required
  // members surround them.
  for (const QString& path : {QStringLiteral("<%1Entregas><%1Entrega><%1Sequencia>1</>"),
                              QStringLiteral("<%1NotasFiscais><%1NotaFiscal><%1Sequencia>2</>"),
                              QStringLiteral("<%1Itens><%1Item><%1Sequencia>250</>")})
    EXPECT_TRUE(xml.contains(path.arg(s))) << qPrintable(path.arg(s)) << "\n" << qPrintable(xml);
}

// Every array member registers its item name except those three.
TEST(SiviraArrays, ItemNameOptionsRegisteredForAllButThreeArrayMembers)
{
  const RemotableRegistry& types = RemotableRegistry::instance();
  // The registry is one flat list in which each module's options follow those of the modules
  // registered before it. Adding up the earlier counts gives the start of this module's part:
  // after modules with 4 and 7 options it would be 11.
  int first = 0;
  for (const ModuleRegistration& registration : moduleRegistrations()) {
    if (registration.module == "WSIntegracaoRavex")
      break;
    first += registration.memberOptions;
  }
  // Collected in a set, so the order in which the options were registered does not count.
  std::set<std::string> registered;
  // Runs over this module's part only. With a start of 11 and a count of 6 it would visit 11 to
  // 16.
  for (int i = first; i < first + moduleRegistration("WSIntegracaoRavex").memberOptions; ++i) {
    const auto& entry = types.memberOptionAt(i);
    // Joined as class, dot, member, space and option text, which is the form of the expected
    // entries below.
    registered.insert(std::string(entry.cls->name) + "." + entry.member + " " + entry.options);
  }
  const std::set<std::string> expected = {
      "programacao.destinatarios [ArrayItemName=\"DestinatarioProgramacao\"]",
      "sgrRetornaReservasCliente.Table [ArrayItemName=\"Table1\"]",
      "RoteiroViagem.Coordenadas [ArrayItemName=\"CoordenadaRoteiro\"]",
      "ViagemPlanejada.Entregas [ArrayItemName=\"EntregaPlanejada\"]",
      "Anomalia.ItensDevolvidos [ArrayItemName=\"ItemAnomalia\"]",
      "RetornoDevolucao.ItensDevolvidos [ArrayItemName=\"ItemDevolucao\"]",
  };
  // Equality works in both directions: a missing registration fails the test, and so does a new
  // one, for instance for Viagem.Entregas.
  EXPECT_EQ(registered, expected);
}

// The dataset's schema is a reference to the XML Schema `schema` element: it is written as
// that element, not as a member element named in the service namespace.
TEST(SiviraDataset, SchemaWrittenAsTheXmlSchemaElement)
{
  auto* dataset = new ReturnDataset;
  // The schema is given with the prefix xs and expected with xsd. Both stand for the same
  // namespace, so the canonical forms agree.
  dataset->setschema(std::make_shared<TXmlDocument>(QStringLiteral(
      "<xs:schema id=\"NewDataSet\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"T\"/></xs:schema>")));
  // ReturnDescription is left unassigned and therefore has no element in the expected answer,
  // unlike ReturnID and the dataset.
  auto* result = new sgrAdicionarProgramacaoResult;
  result->setReturnID(4);
  result->setReturnDataset(dataset);
  const std::unique_ptr<TRemotable> owner(result);
  TRemotable* stored = result;
  expectSameXml(EnvelopeWriter::response(soapPort, indexOf("sgrAdicionarProgramacao"), &stored, nullptr),
                siviraBody("sgrAdicionarProgramacaoResponse",
                           "<sgrAdicionarProgramacaoResult><ReturnID>4</ReturnID><ReturnDataset>"
                           "<xsd:schema id=\"NewDataSet\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                           "<xsd:element name=\"T\"/></xsd:schema></ReturnDataset></sgrAdicionarProgramacaoResult>"));
}

// A dataset as an ASP.NET service returns it: the inline schema followed by the data in a
// diffgram. The schema is kept as a document of its own, usable without the envelope.
TEST(SiviraDataset, SchemaOfAReturnedDatasetKeptAsAStandaloneDocument)
{
  // The content of the schema uses two prefixes, xs on the elements and msdata on an attribute, so
  // a copy is complete only if both declarations come with it.
  const QByteArray schema = "<xs:element name=\"NewDataSet\" msdata:IsDataSet=\"true\"><xs:complexType>"
                            "<xs:sequence><xs:element name=\"Table\"/></xs:sequence></xs:complexType></xs:element>";
  const QByteArray xsDeclarations = "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                                    "xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\"";
  struct Row {
    const char* name;
    // Each row fills one of these two fields and leaves the other empty, so the declarations
    // appear exactly once in the message.
    QByteArray responseDeclarations;   // on the response element
    QByteArray schemaDeclarations;     // on the schema element
  } rows[] = {
      {"prefixes declared on the schema", "", xsDeclarations},
      {"prefixes declared on an ancestor", xsDeclarations, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // In the second row the schema element itself declares nothing. Cutting its text out of the
    // envelope as it stands would leave xs and msdata undeclared, so the declarations have to be
    // carried over from the response element.
    const QByteArray message = soapEnvelope(
        "<sgrEditarProgramacaoResponse xmlns=\"" + sivira + "\" " + row.responseDeclarations + ">"
        "<sgrEditarProgramacaoResult><ReturnID>1</ReturnID><ReturnDescription>ok</ReturnDescription><ReturnDataset>"
        "<xs:schema id=\"NewDataSet\" " + row.schemaDeclarations + ">" + schema + "</xs:schema>"
        "<diffgr:diffgram xmlns:diffgr=\"urn:schemas-microsoft-com:xml-diffgram-v1\"><NewDataSet xmlns=\"\">"
        "<Table><A>1</A></Table></NewDataSet></diffgr:diffgram>"
        "</ReturnDataset></sgrEditarProgramacaoResult></sgrEditarProgramacaoResponse>");
    TRemotable* read = nullptr;
    EnvelopeReader::response(soapPort, indexOf("sgrEditarProgramacao"), message, &read, nullptr);
    const std::unique_ptr<TRemotable> owner(read);
    // The reader hands back a pointer to the base type. The cast gives null if an object of
    // another class was created, and the assertion that follows catches that.
    auto* result = dynamic_cast<sgrEditarProgramacaoResult*>(read);
    // Each link is checked before the next one is followed, and the test ends here if one is null,
    // since the lines below use the whole chain.
    ASSERT_TRUE(result && result->ReturnDataset() && result->ReturnDataset()->schema());
    EXPECT_EQ(result->ReturnDescription(), QStringLiteral("ok"));
    // The same document is expected in both rows, with the declarations on its root. The diffgram
    // that follows the schema in the message must not be part of it.
    EXPECT_EQ(canonicalXml(result->ReturnDataset()->schema()->xml().toUtf8()),
              canonicalXml("<xs:schema id=\"NewDataSet\" " + xsDeclarations + ">" + schema + "</xs:schema>"));
  }
}

// Returned goods: the member `CubagemDevolida` is read letter for letter.
TEST(SiviraResponse, ReturnedGoodsReadWithTheirMembersAsNamed)
{
  const QByteArray message = siviraBody(
      "RetornarViagemDevolucaoResponse",
      "<RetornarViagemDevolucaoResult><RetornoDevolucao><TipoRetorno>2</TipoRetorno><NumeroNF>55</NumeroNF>"
      "<IdViagem>9</IdViagem><ItensDevolvidos><ItemDevolucao><Codigo>X</Codigo>"
      "<CubagemDevolida>1.25</CubagemDevolida><PesoBrutoDevolvido i:nil=\"true\"/></ItemDevolucao></ItensDevolvidos>"
      "</RetornoDevolucao></RetornarViagemDevolucaoResult>");
  // The operation returns an array, so the reader fills a list instead of setting a single
  // pointer.
  TObjectList result;
  EnvelopeReader::response(soapPort, indexOf("RetornarViagemDevolucao"), message, &result, nullptr);
  ASSERT_EQ(result.size(), 1u);
  // A typed view of the list, so the item needs no cast. It still belongs to the list, which is
  // why destroyItems() comes only after the last check.
  const auto* retorno = TArrayView<RetornoDevolucao>(result)[0];
  EXPECT_EQ(retorno->TipoRetorno(), 2);
  EXPECT_EQ(retorno->NumeroNF(), QStringLiteral("55"));
  EXPECT_EQ(retorno->IdViagem(), 9);
  ASSERT_EQ(retorno->ItensDevolvidos().size(), 1u);
  const auto* item = retorno->ItensDevolvidos()[0];
  EXPECT_EQ(item->Codigo(), QStringLiteral("X"));
  // The decimal is held by pointer, so it must be present before its text is read. The text keeps
  // the digits of the message, 1.25.
  ASSERT_TRUE(item->CubagemDevolida());
  EXPECT_EQ(item->CubagemDevolida()->text(), "1.25");
  // An element marked nil in the message reads as no value, not as a zero.
  EXPECT_FALSE(item->PesoBrutoDevolvido());
  result.destroyItems();
}
