// Request envelopes of the registered services, compared as canonical XML.
#include "CanonicalXml.h"
#include "EnvelopeTestSupport.h"
#include "U_AverbacaoSeguroATM.h"
#include "WSCargas.h"
#include "WS_CEP.h"
#include "WS_PamCard.h"

#include "platform/soap/ESoapError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform::soap;

namespace {

// Namespace of the members inside the records. The parameter elements around them stay in the
// service namespace, which is why expected XML binds this one to the prefix a and leaves the
// parameter names unprefixed.
const QByteArray carga = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";

// A body element of ICargas in the default service namespace holding the given XML.
QByteArray cargasBody(const QByteArray& operation, const QByteArray& inner)
{
  // The default namespace declared here also covers every unprefixed element in inner, so
  // parameters can be written without a prefix.
  return soapEnvelope("<" + operation + " xmlns=\"http://tempuri.org/\">" + inner + "</" + operation + ">");
}

// Both sides go through canonicalXml, so a different choice of namespace prefixes does not fail a
// test. The raw envelope is printed on failure because the canonical form no longer shows what was
// sent.
void expectSameXml(const QByteArray& actual, const QByteArray& expected)
{
  EXPECT_EQ(canonicalXml(actual), canonicalXml(expected)) << actual.constData();
}

}  // namespace

TEST(CargasRequest, OperationsWithoutParametersSendAnEmptyRequestElement)
{
  // Nothing is passed for parameters, so the expected body is just the operation element with no
  // children.
  for (const char* operation : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                                "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
    SCOPED_TRACE(operation);
    expectSameXml(requestOf(WSCargas::ICargas::soapInterfaceInfo, operation), cargasBody(operation, ""));
  }
}

// The enumeration `forma` is always written, names are written letter for letter.
TEST(CargasRequest, AverbarCargaWritesEveryParameterInOrder)
{
  // The arguments are given as untyped addresses, so each variable needs exactly the type the
  // operation declares at that position. The zero and the unset text are there to show that such
  // parameters are still written: as 0 and as an empty element.
  qint32 protocolo = 7, codigoBooking = 0, codigoOrdem = 3;
  QString numeroBooking, numeroOrgem = QStringLiteral("OS-1");
  // The enumeration travels as its integer value in a qint32 and has to come out as the name
  // Definitiva.
  qint32 forma = qint32(WSCargas::FormaAverbacaoCTE::Definitiva);
  // The variable is declared as TRemotable* because its own address is passed on as const void*,
  // where no conversion from a derived pointer type could take place. The trailing zero of 1250.50
  // is expected to be dropped, giving 1250.5.
  TRemotable* valor = new TXSDecimal(QStringView(u"1250.50"));
  const std::unique_ptr<TRemotable> owner(valor);
  expectSameXml(requestOf(WSCargas::ICargas::soapInterfaceInfo, "AverbarCarga",
                          {&protocolo, &codigoBooking, &numeroBooking, &codigoOrdem, &numeroOrgem, &forma, &valor}),
                cargasBody("AverbarCarga", "<protocoloIntegracaoCarga>7</protocoloIntegracaoCarga>"
                                           "<codigoBooking>0</codigoBooking><numeroBooking/>"
                                           "<codigoOrdemServico>3</codigoOrdemServico>"
                                           "<numeroOrgemServico>OS-1</numeroOrgemServico>"
                                           "<forma>Definitiva</forma>"
                                           "<novoValorMercadoria>1250.5</novoValorMercadoria>"));
}

TEST(CargasRequest, NilTemperatureBoundsAcceptedOnlyWhereDeclaredNillable)
{
  QString codigo = QStringLiteral("F1"), descricao = QStringLiteral("Congelado");
  // A null object pointer stands for an absent bound; its address is still passed, so the argument
  // itself is not null.
  TRemotable* noBound = nullptr;
  expectSameXml(requestOf(WSCargas::ICargas::soapInterfaceInfo, "AtualizarFaixaTemperatura",
                          {&codigo, &descricao, &noBound, &noBound}),
                cargasBody("AtualizarFaixaTemperatura", "<codigoIntegracao>F1</codigoIntegracao>"
                                                        "<descricao>Congelado</descricao>"
                                                        "<faixaInicial i:nil=\"true\"/><faixaFinal i:nil=\"true\"/>"));
  // The same four arguments are refused here: this operation does not accept nil bounds, and the
  // error is raised while the request is being built.
  EXPECT_THROW(requestOf(WSCargas::ICargas::soapInterfaceInfo, "CriarFaixaTemperatura",
                         {&codigo, &descricao, &noBound, &noBound}),
               ESoapError);
}

// All eight members of the booking are required: written unassigned, numbers as zero and
// complex members as nil.
TEST(CargasRequest, UnassignedBookingStillWritesItsEightMembers)
{
  // No setter is called, so whatever appears in the envelope is written because the member is
  // required, not because it was assigned.
  TRemotable* booking = new WSCargas::Booking2;
  const std::unique_ptr<TRemotable> owner(booking);
  expectSameXml(requestOf(WSCargas::ICargas::soapInterfaceInfo, "RecebimentoBooking", {&booking}),
                cargasBody("RecebimentoBooking",
                           "<booking xmlns:a=\"" + carga + "\">"
                           "<a:ProtocolReferenceIntegration/><a:ClientReference/><a:Reference/>"
                           "<a:ModeOfTransport>0</a:ModeOfTransport><a:TypeOfTransport>0</a:TypeOfTransport>"
                           "<a:Status i:nil=\"true\"/><a:Portage i:nil=\"true\"/><a:Container i:nil=\"true\"/>"
                           "</booking>"));
}

TEST(CargasRequest, RequiredMembersOfNestedBookingRecordsKeepTheirLetters)
{
  auto* routing = new WSCargas::BookingPortageRoutingInformation2;
  routing->setPortOfoadingLocation(QStringLiteral("Santos"));
  auto* portage = new WSCargas::BookingPortage2;
  // Each record is handed to the one above it, so destroying the booking through owner destroys
  // all three; routing and portage must not be deleted separately.
  portage->setRoutingInformation(routing);
  auto* booking = new WSCargas::Booking2;
  booking->setPortage(portage);
  TRemotable* parameter = booking;
  const std::unique_ptr<TRemotable> owner(booking);
  const QString xml = canonicalXml(requestOf(WSCargas::ICargas::soapInterfaceInfo, "RecebimentoBooking", {&parameter}));
  // The } ends the namespace in the canonical form, so the match begins at the first letter of the
  // member name and a corrected spelling would fail.
  EXPECT_TRUE(xml.contains(QStringLiteral("}PortOfoadingLocation>Santos</>"))) << qPrintable(xml);
  // This date is not assigned above, yet it is required and therefore written, as the first day of
  // year 1.
  EXPECT_TRUE(xml.contains(QStringLiteral("}PortOfLoading>0001-01-01T00:00:00</>"))) << qPrintable(xml);
}

// Optional members appear only once assigned; an empty text or a zero assigned is written.
TEST(CargasRequest, OptionalMembersWrittenOnlyOnceAssigned)
{
  // Each row pairs a set of assignments with the member elements they should produce, in the order
  // expected on the wire.
  struct Row {
    const char* name;
    std::function<void(WSCargas::AjusteDatasPedido2&)> assign;
    QByteArray members;
  } rows[] = {
      {"nothing assigned: empty element", [](WSCargas::AjusteDatasPedido2&) {}, ""},
      {"empty text assigned is present", [](auto& a) { a.setDataValidade(QString()); }, "<a:DataValidade/>"},
      {"zero assigned is present", [](auto& a) { a.setProtocoloPedido(0); }, "<a:ProtocoloPedido>0</a:ProtocoloPedido>"},
      {"written in member order whatever the assignment order",
       [](auto& a) {
         // The later member is assigned first, so an envelope that followed assignment order would
         // put ProtocoloPedido 5 ahead of the date and fail.
         a.setProtocoloPedido(5);
         a.setDataPrevisaoEntrega(QStringLiteral("2024-01-02"));
       },
       "<a:DataPrevisaoEntrega>2024-01-02</a:DataPrevisaoEntrega><a:ProtocoloPedido>5</a:ProtocoloPedido>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new object for every row keeps members assigned in one row from showing up in the next.
    auto* ajuste = new WSCargas::AjusteDatasPedido2;
    const std::unique_ptr<TRemotable> owner(ajuste);
    row.assign(*ajuste);
    TRemotable* parameter = ajuste;
    expectSameXml(requestOf(WSCargas::ICargas::soapInterfaceInfo, "AjustarDatasPedido", {&parameter}),
                  cargasBody("AjustarDatasPedido",
                             "<ajusteDatasPedido xmlns:a=\"" + carga + "\">" + row.members + "</ajusteDatasPedido>"));
  }
}

TEST(CargasRequest, NestedRecordWithNoMemberAssignedIsAnEmptyElement)
{
  auto* protocolo = new WSCargas::Protocolos4;
  // The sender is assigned but left blank. It must appear as an empty element, distinct from the
  // i:nil form used for a required record that is missing.
  protocolo->setRemetente(new WSCargas::Pessoa2);
  protocolo->setprotocoloIntegracaoCarga(12);
  TRemotable* parameter = protocolo;
  const std::unique_ptr<TRemotable> owner(protocolo);
  expectSameXml(requestOf(WSCargas::ICargas::soapInterfaceInfo, "ConfirmarFrete", {&parameter}),
                cargasBody("ConfirmarFrete", "<protocolo xmlns:a=\"" + carga + "\"><a:Remetente/>"
                                             "<a:protocoloIntegracaoCarga>12</a:protocoloIntegracaoCarga></protocolo>"));
}

TEST(CargasRequest, ArrayParameterItemsTakeTheItemWireName)
{
  auto* postagem = new WSCargas::PostagemCorreios2;
  // The characters <, > and & check that text is escaped: the value must arrive as
  // P&lt;1&gt;&amp;.
  postagem->setPLP(QStringLiteral("P<1>&"));
  TObjectList list(std::vector<WSCargas::PostagemCorreios2*>{postagem});
  // The item is freed through this pointer, so the list serves only to pass it to the request.
  const std::unique_ptr<TRemotable> owner(postagem);
  // The item element is named PostagemCorreios, without the 2 that ends the C++ class name.
  expectSameXml(requestOf(WSCargas::ICargas::soapInterfaceInfo, "AtualizarPLPeObejtoPostalCorreios", {&list}),
                cargasBody("AtualizarPLPeObejtoPostalCorreios",
                           "<postagensCorreios xmlns:a=\"" + carga + "\"><a:PostagemCorreios>"
                           "<a:PLP>P&lt;1&gt;&amp;</a:PLP></a:PostagemCorreios></postagensCorreios>"));
}

TEST(CargasRequest, IntArrayItemsAreInTheArraysNamespace)
{
  // For an array of plain numbers the address of the QList itself is passed. The wrapper element
  // keeps the service namespace; only the int items move to the Arrays namespace.
  QList<qint32> protocolos{4, 5};
  expectSameXml(requestOf(WSCargas::ICargas::soapInterfaceInfo, "AgruparCargas", {&protocolos}),
                cargasBody("AgruparCargas",
                           "<ProtocoloCargas xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                           "<b:int>4</b:int><b:int>5</b:int></ProtocoloCargas>"));
}

// Three fields are three sibling `fields` elements inside arg0, none namespace-qualified.
TEST(PamCardRequest, FieldsAreInlineAndUnqualified)
{
  auto* request = new WS_PamCard::requestTO;
  std::vector<WS_PamCard::fieldTO*> fields;
  for (const char* key : {"a", "b", "c"}) {
    auto* field = new WS_PamCard::fieldTO;
    field->setkey(QString::fromLatin1(key));
    field->setvalue(QStringLiteral("v"));
    fields.push_back(field);
  }
  // The request takes the field objects over with this call, so deleting it through owner also
  // destroys them.
  request->setfields(fields);
  TRemotable* parameter = request;
  const std::unique_ptr<TRemotable> owner(request);
  QByteArray expectedFields;
  for (const char* key : {"a", "b", "c"})
    expectedFields += QByteArray("<fields><key>") + key + "</key><value>v</value></fields>";
  // The expected operation element uses a prefix on purpose: a default xmlns would be inherited by
  // arg0 and fields, which have to be in no namespace.
  expectSameXml(requestOf(WS_PamCard::WSTransacional::soapInterfaceInfo, "execute", {&parameter}),
                soapEnvelope("<p:execute xmlns:p=\"http://webservice.pamcard.jee.pamcary.com.br\"><arg0>"
                             + expectedFields + "</arg0></p:execute>"));
}

// RPC/encoded: unqualified typed parameters inside the prefixed operation element; in-out
// parameters travel in the request, out parameters do not.
TEST(CepRequest, RpcRequestCarriesInputsAndInOutParametersTyped)
{
  QString provider = QStringLiteral("P");
  // The variants carry their own type: the text goes out as a string and the number 5 as xsd int.
  // Here owner is the value of OwnerData, not a smart pointer as in the other tests.
  QVariant deltaValue = QStringLiteral("d"), owner = 5;
  qint32 maxErrors = 2, errorCount = 0;
  const QString xml = canonicalXml(requestOf(WS_CEP::ISDMCep::soapInterfaceInfo, "AS_ApplyUpdates",
                                             {&provider, &deltaValue, &maxErrors, &owner, &errorCount}));
  // The canonical form replaces prefixes by {namespace}, also inside the value of the type
  // attribute, so the checks below hold whatever prefixes the writer picks.
  const QString xsd = QStringLiteral("{http://www.w3.org/2001/XMLSchema}");
  EXPECT_TRUE(xml.contains(QStringLiteral("<{urn:U_SDM-ISDMCep}AS_ApplyUpdates ")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<{}ProviderName {http://www.w3.org/2001/XMLSchema-instance}type=\"%1string\">P</>").arg(xsd)));
  EXPECT_TRUE(xml.contains(QStringLiteral("<{}OwnerData {http://www.w3.org/2001/XMLSchema-instance}type=\"%1int\">5</>").arg(xsd)));
  // The address of errorCount was passed as the fifth argument, but as an out parameter it must
  // leave no element in the request.
  EXPECT_FALSE(xml.contains(QStringLiteral("ErrorCount")));
}

// The ISO-8859-1 service gets its envelope in that charset; what Latin-1 lacks goes as a reference.
TEST(AverbacaoRequest, EnvelopeUsesTheRegisteredCharset)
{
  // The ã exists in Latin-1 and the euro sign does not, so one value exercises both ways of
  // writing a character.
  QString usuario = QStringLiteral("joão €"), senha = QStringLiteral("s"), codatm = QStringLiteral("c");
  const QByteArray request = requestOf(U_AverbacaoSeguroATM::ATMWebSvrPortType::soapInterfaceInfo, "listaErros",
                                       {&usuario, &senha, &codatm});
  // The first two checks read the raw bytes, because parsing would hide which charset was used.
  EXPECT_TRUE(request.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
  // In Latin-1 ã is the single byte E3, where UTF-8 would need two; the euro sign, U+20AC, becomes
  // a hexadecimal character reference.
  EXPECT_TRUE(request.contains("jo\xe3o &#x20AC;"));
  // Parsed again, byte and reference must both give back the original text, which shows that the
  // declared encoding matches the bytes.
  EXPECT_TRUE(canonicalXml(request).contains(QStringLiteral("joão €")));
}
