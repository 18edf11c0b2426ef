// Reading response envelopes: round trips, faults, SOAP-encoded references, and messages that
// must be refused without handing out a half-filled result.
#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "CanonicalXml.h"
#include "InvoiceCareServices1.h"
#include "SoapFixture.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "WSCTe.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"
#include "WSIntegracaoSafeTrace.h"
#include "WSMDFe.h"
#include "WSNFe.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"

#include "platform/soap/EnvelopeReader.h"
#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/ESoapFault.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace platform::soap;

namespace {

// The reader and writer take an operation's position in the interface table, not its name. Both
// halves of a round trip look it up here, so they agree on the operation.
int indexOf(const InterfaceInfo& intf, const char* operation)
{
  return EnvelopeWriter::operationIndex(intf, QString::fromUtf8(operation));
}

// Reads a response into a fresh object result; the caller owns what comes back.
std::unique_ptr<TRemotable> readObject(const InterfaceInfo& intf, const char* operation, const QByteArray& message)
{
  // The slot starts null and its address goes to the reader, which fills it with an object of the
  // result's class. If the reader throws, nothing is wrapped here, so this helper relies on the
  // reader leaving no object in the slot after a failure. The last null stands for the parameter
  // array, which is needed when an operation returns in-out or out parameters.
  TRemotable* result = nullptr;
  EnvelopeReader::response(intf, indexOf(intf, operation), message, &result, nullptr);
  return std::unique_ptr<TRemotable>(result);
}

// The address of the local pointer is passed, matching the slot the reader fills, so the writer
// sees a pointer to an object pointer for object results. Ownership stays with the caller: the
// tests keep the same object in a smart pointer across this call.
QByteArray writeObject(const InterfaceInfo& intf, const char* operation, TRemotable* result)
{
  return EnvelopeWriter::response(intf, indexOf(intf, operation), &result, nullptr);
}

// Builds an order from values that a careless conversion would change: markup characters, a
// non-ASCII letter, a padded negative decimal, a time with milliseconds and an offset, and an
// integer too large for a double. The caller must hand the returned object to an owner, as the
// fixture test does by setting it into its wrapper.
SoapFixture::Pedido2* fullOrder()
{
  auto* pedido = new SoapFixture::Pedido2;
  pedido->setNumero(QStringLiteral("P-1 <ç>"));
  pedido->setEmissao(new TXSDateTime(QStringView(u"2024-03-05T10:20:30.125-03:00")));
  // The decimal is kept as text but without its padding: after the round trip the test expects
  // -12.34, so the sign and all significant digits must survive.
  pedido->setTotal(new TXSDecimal(QStringView(u"-0012.3400")));
  pedido->setSituacao(SoapFixture::Situacao::A_Pagar);
  auto* cliente = new SoapFixture::Cliente2;
  cliente->setNome(QStringLiteral("Frigorífico"));
  cliente->setLimite(new TXSDecimal(QStringView(u"100")));
  pedido->setCliente(cliente);
  auto* item = new SoapFixture::Item2;
  item->setQuantidade(-3);
  // The second item has no member set, so the list also holds a record with nothing in it. It
  // still counts as an entry, and the test expects two items back.
  pedido->setItens({item, new SoapFixture::Item2});
  pedido->setEtiquetas({QStringLiteral("x"), QString()});
  // Zero is set on purpose. The test later asks whether the member was specified, which tells a
  // zero that was sent from a member that was left out.
  pedido->setPrioridade(0);
  pedido->setPeso(0.1);
  // This is 2 to the 53rd plus 1, the first positive integer a double cannot hold. Converting it
  // through a double would give 9007199254740992, so the number has to stay in 64-bit integer form
  // both ways.
  pedido->setCodigo(Q_INT64_C(9007199254740993));
  return pedido;
}

// Writes a result held by value, reads it into fresh storage and writes that again.
template <class T>
std::pair<QByteArray, QByteArray> valueRoundTrip(const InterfaceInfo& intf, const char* operation, const T& value)
{
  // A value result is passed by its own address, unlike an object result, where the address of a
  // pointer is passed. T must therefore be the exact type that the operation returns.
  const QByteArray written = EnvelopeWriter::response(intf, indexOf(intf, operation), &value, nullptr);
  // Braces give built-in types a zero start. For the stored-XML byte this means 0 against the 255
  // that was written, so a reader that left the storage alone would show up in the second
  // envelope.
  T back{};
  EnvelopeReader::response(intf, indexOf(intf, operation), written, &back, nullptr);
  return {written, EnvelopeWriter::response(intf, indexOf(intf, operation), &back, nullptr)};
}

// The same for an array of objects; both lists' items are destroyed here.
std::pair<QByteArray, QByteArray> listRoundTrip(const InterfaceInfo& intf, const char* operation,
                                                std::vector<TRemotable*> items)
{
  // The list holds bare pointers to the objects made by the row, and the second list receives new
  // objects from the reader. The two sets are separate, so each list destroys its own.
  TObjectList list(items);
  const QByteArray written = EnvelopeWriter::response(intf, indexOf(intf, operation), &list, nullptr);
  TObjectList back;
  EnvelopeReader::response(intf, indexOf(intf, operation), written, &back, nullptr);
  const QByteArray rewritten = EnvelopeWriter::response(intf, indexOf(intf, operation), &back, nullptr);
  // Both lists are released only after the second envelope has been written, because the writer
  // reads the members through these pointers.
  list.destroyItems();
  back.destroyItems();
  return {written, rewritten};
}

}  // namespace

// Compares the envelopes first and then checks single members. The second step matters because
// both envelopes come from the same writer: a member dropped at the first writing would be missing
// from both, and they would still match.
TEST(ResponseRoundTrip, FixtureResultReadsBackAsWritten)
{
  auto* retorno = new SoapFixture::Retorno2;
  retorno->setObjeto(fullOrder());
  retorno->setStatus(true);
  // Ownership is taken before the first writer call, so an exception from writing or reading still
  // releases the result.
  const std::unique_ptr<TRemotable> owner(retorno);
  const QByteArray written = writeObject(SoapFixture::IFixture::soapInterfaceInfo, "Enviar", retorno);

  const auto read = readObject(SoapFixture::IFixture::soapInterfaceInfo, "Enviar", written);
  auto* back = dynamic_cast<SoapFixture::Retorno2*>(read.get());
  ASSERT_TRUE(back);
  // The canonical forms are compared instead of the raw bytes, so the check is about the XML
  // content and not its exact spelling.
  EXPECT_EQ(canonicalXml(writeObject(SoapFixture::IFixture::soapInterfaceInfo, "Enviar", back)), canonicalXml(written));
  const SoapFixture::Pedido2* pedido = back->Objeto();
  EXPECT_TRUE(dynamic_cast<const SoapFixture::Cliente2*>(pedido->Cliente())) << "xsi:type names the derived class";
  EXPECT_EQ(pedido->Total()->text(), "-12.34");
  EXPECT_EQ(pedido->Emissao()->text(), "2024-03-05T10:20:30.125-03:00");
  EXPECT_EQ(pedido->Situacao(), SoapFixture::Situacao::A_Pagar);
  EXPECT_EQ(pedido->Itens().size(), 2u);
  EXPECT_EQ(pedido->Codigo(), Q_INT64_C(9007199254740993));
  EXPECT_TRUE(pedido->Prioridade_Specified());
  // The message text was never set on the original, so it must come back as unspecified, not as an
  // empty string that was sent. Together with the priority check above, this covers both sides of
  // the difference between absent and default.
  EXPECT_FALSE(back->Mensagem_Specified());
}

// Round trips of service results: what is written is read back to the same envelope.
TEST(ResponseRoundTrip, ServiceResultsReadBackAsWritten)
{
  // Each row names the operation whose result type its builder makes; the two must match, since
  // the interface table decides how the object is written and read. The builder is a function, so
  // a row's objects are created when the loop reaches it and are owned straight away.
  struct Row {
    const char* name;
    const InterfaceInfo* intf;
    const char* operation;
    std::function<TRemotable*()> build;
  } rows[] = {
      {"load list with a large record", &WSCargas::ICargas::soapInterfaceInfo, "BuscarCarga",
       [] {
         auto* carga = new WSCargas::CargaIntegracao2;
         carga->setNumeroCarga(QStringLiteral("C1"));
         carga->setPesoBruto(new TXSDecimal(QStringView(u"10.5")));
         carga->setDiasRestricaoEntrega({WSCargas::DiaSemana::Sabado, WSCargas::DiaSemana::Domingo});
         auto* produto = new WSCargas::Produto3;
         produto->setCodigoProduto(QStringLiteral("X"));
         carga->setProdutos({produto});
         carga->setLacres({QStringLiteral("L1")});
         auto* retorno = new WSCargas::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2;
         retorno->setObjeto({carga});
         retorno->setStatus(true);
         return retorno;
       }},
      {"page of ints", &WSCargas::ICargas::soapInterfaceInfo, "BuscarCargasComCanhotosDigitalizados",
       [] {
         auto* pagina = new WSCargas::PaginacaoOfint2;
         pagina->setItens({1, 2, 3});
         pagina->setNumeroTotalDeRegistro(3);
         auto* retorno = new WSCargas::RetornoOfPaginacaoOfint51p1vPsU2;
         retorno->setObjeto(pagina);
         return retorno;
       }},
      {"derived result type with inherited members first", &ApisulLog::ISMP::soapInterfaceInfo, "InserePontoSMP",
       [] {
         auto* retorno = new ApisulLog::RetornoInserePontoSMP2;
         auto* mensagem = new ApisulLog::RetornoMensagem2;
         mensagem->setCodigo(1);
         retorno->setMensagensAviso({mensagem});
         retorno->setTransacaoOk(false);
         return retorno;
       }},
      {"dataset schema held by reference", &WSIntegracaoRavex::SiviraFullWebServiceSoap::soapInterfaceInfo,
       "sgrAdicionarProgramacao",
       [] {
         auto* dataset = new WSIntegracaoRavex::ReturnDataset;
         // The schema is free XML, not a mapped record, so its elements and their namespace must
         // pass through the envelope as markup. It is the one member in these rows handed over
         // through a shared pointer.
         dataset->setschema(std::make_shared<TXmlDocument>(QStringLiteral(
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"T\"/></xs:schema>")));
         auto* result = new WSIntegracaoRavex::sgrAdicionarProgramacaoResult;
         result->setReturnID(4);
         result->setReturnDataset(dataset);
         return result;
       }},
      {"NF-e page of invoices with their receipt", &WSNFe::INFe::soapInterfaceInfo, "BuscarNotasFiscaisVinculadas",
       [] {
         auto* canhoto = new WSNFe::Canhoto2;
         canhoto->setSituacaoCanhoto(WSNFe::SituacaoCanhoto::RecebidoFisicamente);
         // Setting a null string is not the same as leaving the setter out: the member has been
         // given a value, even though that value has no text.
         canhoto->setObservacao(QString());
         auto* nota = new WSNFe::NotaFiscal4;
         nota->setChave(QStringLiteral("3524"));
         nota->setCanhoto(canhoto);
         nota->setValor(new TXSDecimal(QStringView(u"99.9")));
         auto* pagina = new WSNFe::PaginacaoOfNotaFiscal6G1AQy_Sx2;
         // The page mixes a filled invoice with an empty one, so the reader must keep an entry
         // that has no members and must not carry values over from its neighbour.
         pagina->setItens({nota, new WSNFe::NotaFiscal4});
         pagina->setNumeroTotalDeRegistro(2);
         auto* retorno = new WSNFe::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2;
         retorno->setObjeto(pagina);
         return retorno;
       }},
      {"CT-e with a date, an enumeration and an array of records", &WSCTe::ICTe::soapInterfaceInfo, "BuscarCTePorChave",
       [] {
         auto* nfe = new WSCTe::NFe2;
         nfe->setCFOP(QStringLiteral("5102"));
         auto* cte = new WSCTe::CTe3;
         // The date rows cover three zone forms: an offset of -03:00 here, Z in the MDF-e row, and
         // no zone at all in the monitoring row.
         cte->setDataEmissao(new TXSDateTime(QStringView(u"2024-07-01T12:00:00-03:00")));
         cte->setTipoModal(WSCTe::TipoModal::Aquaviario);
         // A decimal object holding zero is still a value. A null pointer, not a zero, is what
         // stands for no weight.
         cte->setPesoTotal(new TXSDecimal(QStringView(u"0")));
         cte->setNFEs({nfe});
         auto* retorno = new WSCTe::RetornoOfCTe_S2VakUsz2;
         retorno->setObjeto(cte);
         retorno->setMensagem(QStringLiteral("ok"));
         return retorno;
       }},
      {"MDF-e page with arrays of texts and ints", &WSMDFe::IMDFe::soapInterfaceInfo, "BuscarMDFes",
       [] {
         auto* mdfe = new WSMDFe::MDFe2;
         mdfe->setChavesDeCTe({QStringLiteral("a"), QString()});
         // The list mixes a negative number, zero and a positive number, so zero must be kept as
         // an entry and not taken for a missing one.
         mdfe->setProtocolosDeCTe({-1, 0, 7});
         mdfe->setDataAutorizacao(new TXSDateTime(QStringView(u"2024-01-01T00:00:00Z")));
         mdfe->setStatusMDFe(WSMDFe::StatusMDFe::EventoInclusaoMotoristaEnviado);
         auto* pagina = new WSMDFe::PaginacaoOfMDFeUBGeyIFJ2;
         pagina->setItens({mdfe});
         auto* retorno = new WSMDFe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2;
         retorno->setObjeto(pagina);
         retorno->setStatus(false);
         return retorno;
       }},
      {"first monitoring binding: derived result with a list of summaries", &ApisulLogProd::ISMP::soapInterfaceInfo,
       "BuscaListaSMP",
       [] {
         auto* resumo = new ApisulLogProd::SMPResumidaModeloIntegracao2;
         // A leap day one second before midnight, without a zone: shifting it by any offset of an
         // hour or more towards the east would move it to March.
         resumo->setDataInicioViagem(new TXSDateTime(QStringView(u"2024-02-29T23:59:59")));
         resumo->setNumeroSMP(-7);
         resumo->setPlaca(QStringLiteral("ABC1D23"));
         auto* erro = new ApisulLogProd::RetornoMensagem2;
         erro->setMensagem(QStringLiteral("aviso"));
         auto* retorno = new ApisulLogProd::RetornoBuscaListaSMP2;
         retorno->setMensagensErro({erro});
         retorno->setTransacaoOk(true);
         retorno->setListaResumidaSMPs({resumo, new ApisulLogProd::SMPResumidaModeloIntegracao2});
         return retorno;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The original is owned before writing and stays alive for the rest of the row. The object
    // read back is separate and has its own owner.
    const std::unique_ptr<TRemotable> original(row.build());
    const QByteArray written = writeObject(*row.intf, row.operation, original.get());
    const auto read = readObject(*row.intf, row.operation, written);
    // A null result would be passed to the writer on the next line, so the test stops here. This
    // ends the whole test, and the rows after it do not run.
    ASSERT_TRUE(read);
    // The check finds what is lost or changed while reading. It does not prove that the first
    // envelope holds every member set by the builder.
    EXPECT_EQ(canonicalXml(writeObject(*row.intf, row.operation, read.get())), canonicalXml(written));
  }
}

// Results that are not objects: texts, text aliases, a byte and arrays of records, one row or
// more for each of the small services.
TEST(ResponseRoundTrip, ValueAndArrayResultsReadBackAsWritten)
{
  // The results here have different types, such as lists, a byte and texts, so a row carries a
  // closure that does its own round trip and returns both envelopes. That leaves the loop with
  // nothing but byte arrays to compare.
  struct Row {
    const char* name;
    std::function<std::pair<QByteArray, QByteArray>()> run;
  } rows[] = {
      {"PamCard fields, one without value",
       [] {
         auto* field = new WS_PamCard::fieldTO;
         field->setkey(QStringLiteral("mensagem.codigo"));
         // The first field has both a key and a value, while the second gets a key alone, so an
         // absent value must stay absent next to a field that has one.
         field->setvalue(QStringLiteral("0"));
         auto* bare = new WS_PamCard::fieldTO;
         bare->setkey(QStringLiteral("vazio"));
         return listRoundTrip(WS_PamCard::WSTransacional::soapInterfaceInfo, "execute", {field, bare});
       }},
      {"postal-code records",
       [] {
         auto* cep = new WS_CEP::CepStruct;
         cep->setcep(QStringLiteral("01001-000"));
         cep->setnome_munic(QStringLiteral("São Paulo"));
         return listRoundTrip(WS_CEP::ISDMCep::soapInterfaceInfo, "ConsultaEndereco", {cep, new WS_CEP::CepStruct});
       }},
      {"MD-e records with numbers",
       [] {
         auto* nfe = new WS_MDE::NFeStruct;
         nfe->setnnf(-5);
         // The largest signed 32-bit number, paired with a negative one above, covers both signs
         // and the upper limit.
         nfe->seteventos(2147483647);
         // The member is text that happens to look like XML. It must be escaped on writing;
         // otherwise the reader would meet a child element, and the bare ampersand would make the
         // message malformed.
         nfe->setxmldestinatario(QStringLiteral("<nfeProc>&</nfeProc>"));
         return listRoundTrip(WS_MDE::ISDM::soapInterfaceInfo, "ConsultaNotasDestinadas", {nfe});
       }},
      {"MD-e stored-XML byte",
       [] { return valueRoundTrip(WS_MDE::ISDM::soapInterfaceInfo, "XmlArmazenado", quint8(255)); }},
      {"SafeTrace text holding markup",
       [] {
         return valueRoundTrip(WSIntegracaoSafeTrace::LeitorCarnesWS::soapInterfaceInfo, "xml",
                               QStringLiteral("<retorno cod=\"1\">ç & ok</retorno>"));
       }},
      {"InvoiceCare text alias",
       [] {
         return valueRoundTrip(InvoiceCareServices1::InvoiceCareServicesSoap::soapInterfaceInfo, "ObterListagemNFe",
                               QStringLiteral("chave1;chave2\n"));
       }},
      {"endorsement text in a Latin-1 envelope",
       [] {
         return valueRoundTrip(U_AverbacaoSeguroATM::ATMWebSvrPortType::soapInterfaceInfo, "averbaNFe",
                               QStringLiteral("averbação nº 1 €"));
       }},
      {"Visilog routes text",
       [] {
         return valueRoundTrip(U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap::soapInterfaceInfo, "getRotas",
                               QStringLiteral("{\"rotas\":[]}"));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The first envelope is printed when the comparison fails, because the closure has already
    // released the objects and the envelope is what remains to look at.
    const auto [written, rewritten] = row.run();
    EXPECT_EQ(canonicalXml(rewritten), canonicalXml(written)) << written.constData();
  }
}

// A response as a WCF service writes it: prefixed elements, i:nil, an element of a later version.
TEST(ResponseReading, WcfStyleResponseFillsTheResultWrapper)
{
  // The unknown element has a child of its own and stands between two known members. The reader
  // has to skip the whole subtree and carry on with the next member, or the values after it would
  // be lost.
  const QByteArray message = soapEnvelope(
      "<ConfirmarFreteResponse xmlns=\"http://tempuri.org/\">"
      "<ConfirmarFreteResult xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
      "<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno i:nil=\"true\"/>"
      "<a:Mensagem>ok</a:Mensagem><a:Novidade><a:x/></a:Novidade><a:Objeto>true</a:Objeto>"
      "<a:Status>true</a:Status></ConfirmarFreteResult></ConfirmarFreteResponse>");
  const auto read = readObject(WSCargas::ICargas::soapInterfaceInfo, "ConfirmarFrete", message);
  // The cast also covers a null read, since casting a null pointer gives null, so one assertion
  // guards every access below.
  auto* retorno = dynamic_cast<WSCargas::RetornoOfboolean2*>(read.get());
  ASSERT_TRUE(retorno);
  EXPECT_EQ(retorno->CodigoMensagem(), 200);
  // A nil element counts as specified although its text is empty. Callers can thus tell an
  // explicit nil from an element that was not sent.
  EXPECT_TRUE(retorno->DataRetorno_Specified());
  EXPECT_TRUE(retorno->DataRetorno().isEmpty());
  EXPECT_EQ(retorno->Mensagem(), QStringLiteral("ok"));
  EXPECT_TRUE(retorno->Objeto());
  EXPECT_TRUE(retorno->Status());
}

// The reader parses a message a piece at a time: values, skipped elements and tags that cross
// a piece boundary must come whole, wherever the boundary falls.
TEST(ResponseReading, LongMessagesReadWholeWhereverPiecesEnd)
{
  // The unknown element comes before the text, so its length decides where the text starts. The
  // lengths 16000, 16001 and 16002 move the text one byte at a time, which puts a given piece
  // boundary at three neighbouring places in it, such as inside a two-byte letter or an escape.
  struct Row {
    const char* name;
    int skippedBytes;                     // text of an unknown element before the value
    // One repeat takes 2 bytes for the letter, 5 for the ampersand, 4 for each angle bracket and 1
    // for the x. With 7000 repeats the message carries 112000 bytes, which must come back as 35000
    // characters.
    int valueRepeats;                     // of "ç&<x>", 5 characters, 15 bytes escaped
  } rows[] = {
      {"short message", 0, 1},
      {"value longer than several pieces", 0, 7000},
      {"skipped element longer than a piece", 40000, 1},
      {"boundaries a byte apart, first", 16000, 40},
      {"boundaries a byte apart, second", 16001, 40},
      {"boundaries a byte apart, third", 16002, 40},
      {"both long", 20000, 3000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The non-ASCII letter is spelled as its two UTF-8 bytes, since the message is raw bytes. The
    // expected text further down is the decoded form.
    const QByteArray message = soapEnvelope(
        "<ConfirmarFreteResponse xmlns=\"http://tempuri.org/\">"
        "<ConfirmarFreteResult xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Novidade><a:x>" + QByteArray(row.skippedBytes, 'p')
        + "</a:x></a:Novidade><a:Mensagem>" + QByteArray("\xc3\xa7&amp;&lt;x&gt;").repeated(row.valueRepeats)
        + "</a:Mensagem><a:Status>true</a:Status></ConfirmarFreteResult></ConfirmarFreteResponse>");
    const auto read = readObject(WSCargas::ICargas::soapInterfaceInfo, "ConfirmarFrete", message);
    auto* retorno = dynamic_cast<WSCargas::RetornoOfboolean2*>(read.get());
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->CodigoMensagem(), 200);
    EXPECT_EQ(retorno->Mensagem(), QStringLiteral("ç&<x>").repeated(row.valueRepeats));
    // The status follows the long text, so reading it correctly shows that the parser found its
    // place again after the last piece boundary.
    EXPECT_TRUE(retorno->Status());
  }
}

// The fault is made by the writer, so this is also a round trip for faults. Operation 0 will do,
// because the body holds a fault and not the answer of a particular operation.
TEST(ResponseReading, FaultBecomesAnExceptionWithCodeAndText)
{
  const QByteArray message = EnvelopeWriter::fault(QStringLiteral("s:Client"), QStringLiteral("Carga não encontrada"));
  TRemotable* result = nullptr;
  try {
    EnvelopeReader::response(WSCargas::ICargas::soapInterfaceInfo, 0, message, &result, nullptr);
    // Reached if the reader returns normally. An exception of another type is not caught below and
    // fails the test as well.
    FAIL() << "no fault raised";
  } catch (const ESoapFault& fault) {
    EXPECT_EQ(fault.faultCode(), QStringLiteral("s:Client"));
    EXPECT_EQ(fault.faultString(), QStringLiteral("Carga não encontrada"));
  }
  EXPECT_EQ(result, nullptr);
}

// Every broken message is refused as a whole: nothing reaches the caller.
TEST(ResponseReading, BrokenMessagesAreRefusedWithoutAResult)
{
  // Most rows are made from this message by one small edit, so each has a single reason to be
  // refused. A change to its text must keep the fragments that the rows search for, because a
  // replacement that finds nothing would leave the message valid.
  const QByteArray good = soapEnvelope("<ConfirmarFreteResponse xmlns=\"http://tempuri.org/\"><ConfirmarFreteResult "
                                       "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
                                       "<a:CodigoMensagem>1</a:CodigoMensagem><a:Status>true</a:Status>"
                                       "</ConfirmarFreteResult></ConfirmarFreteResponse>");
  // The cuts are exact. The first row ends just before the outer closing tag, so the result is
  // complete but the document is not. The second also drops the digit 1 and ends right after the
  // opening tag. Renaming the response element changes both of its tags, so that message stays
  // well formed and fails on its name alone.
  struct Row {
    const char* name;
    QByteArray message;
  } rows[] = {
      {"truncated after the result", good.left(good.indexOf("</ConfirmarFreteResponse>"))},
      {"truncated inside a value", good.left(good.indexOf("</a:CodigoMensagem>") - 1)},
      {"empty body of HTTP", QByteArray()},
      {"not XML", "Service Unavailable"},
      {"not a SOAP envelope", "<html><body>erro</body></html>"},
      {"text where a number belongs", QByteArray(good).replace(">1<", ">um<")},
      {"unknown enumeration value", soapEnvelope("<BuscarSituacaoCargaResponse xmlns=\"http://tempuri.org/\">"
                                                 "<BuscarSituacaoCargaResult xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
                                                 "<a:Objeto><a:CargaSituacao><a:SituacaoCarga>Perdida</a:SituacaoCarga>"
                                                 "</a:CargaSituacao></a:Objeto></BuscarSituacaoCargaResult></BuscarSituacaoCargaResponse>")},
      {"document type declaration", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + good},
      {"a second root after the envelope", good + "<s:Envelope/>"},
      {"text after the envelope", good + "erro"},
      {"a prefix never declared", QByteArray(good).replace("<a:Status>true</a:Status>", "<b:Status>true</b:Status>")},
      {"a prefix undeclared", QByteArray(good).replace("<a:Status>", "<a:Status xmlns:a=\"\">")},
      {"the reserved xmlns prefix bound", QByteArray(good).replace("<a:Status>", "<a:Status xmlns:xmlns=\"urn:x\">")},
      {"a name with two colons", QByteArray(good).replace("a:Status", "a:Sta:tus")},
      {"an attribute twice under two prefixes of one namespace",
       QByteArray(good).replace("<a:Status>", "<a:Status xmlns:b=\"urn:x\" xmlns:c=\"urn:x\" b:v=\"1\" c:v=\"2\">")},
      {"an empty body", soapEnvelope("")},
      {"a body in another namespace", QByteArray(good).replace("<s:Body>", "<x:Body xmlns:x=\"urn:x\">")
                                          .replace("</s:Body>", "</x:Body>")},
      {"the answer of another operation", QByteArray(good).replace("ConfirmarFreteResponse", "FecharCargaResponse")},
      {"long message truncated far from its start",
       QByteArray(good).replace("<a:Status>", "<a:Mensagem>" + QByteArray(100000, 'm') + "</a:Mensagem><a:Status>")
           .chopped(10)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The row with the unknown enumeration value answers a different operation from the others. It
    // must be read as that operation, or it would be refused for its element name before the value
    // was looked at.
    const bool situacao = row.message.contains("BuscarSituacaoCarga");
    TRemotable* result = nullptr;
    // The exception type matters: a parser or conversion error of another kind that escaped the
    // reader would fail the row.
    EXPECT_THROW(EnvelopeReader::response(WSCargas::ICargas::soapInterfaceInfo,
                                          indexOf(WSCargas::ICargas::soapInterfaceInfo,
                                                  situacao ? "BuscarSituacaoCarga" : "ConfirmarFrete"),
                                          row.message, &result, nullptr),
                 ESoapError);
    // In several rows members have been read before the error appears, for instance when the end
    // of the document is missing. The slot must still be null, since the caller has no other sign
    // that an object was left for it to destroy.
    EXPECT_EQ(result, nullptr);
  }
}

// A SOAP-encoded answer whose array and structs are multi-reference values.
TEST(ResponseReading, EncodedResponseFollowsHrefReferences)
{
  // Every reference points forward: the return element names id 1, the array, whose items name ids
  // 2 and 3, and all of these come after the response element. The reader therefore cannot finish
  // the result when it meets the return element; it needs the elements that follow.
  const QByteArray message =
      "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
      "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return href=\"#1\"/></NS1:ConsultaCepResponse>"
      "<NS2:CepStructArray id=\"1\" xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[2]\" "
      "xmlns:NS2=\"urn:ActionWebService\"><item href=\"#2\"/><item href=\"#3\"/></NS2:CepStructArray>"
      "<NS2:CepStruct id=\"2\" xsi:type=\"NS2:CepStruct\" xmlns:NS2=\"urn:ActionWebService\">"
      "<cep xsi:type=\"xsd:string\">01001000</cep><uf xsi:type=\"xsd:string\">SP</uf></NS2:CepStruct>"
      "<NS2:CepStruct id=\"3\" xsi:type=\"NS2:CepStruct\" xmlns:NS2=\"urn:ActionWebService\">"
      "<cep xsi:type=\"xsd:string\">20010000</cep></NS2:CepStruct>"
      "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  TObjectList result;
  EnvelopeReader::response(WS_CEP::ISDMCep::soapInterfaceInfo, indexOf(WS_CEP::ISDMCep::soapInterfaceInfo, "ConsultaCep"),
                           message, &result, nullptr);
  // The size is asserted first because the checks below index both entries.
  ASSERT_EQ(result.size(), 2u);
  // The list holds base-class pointers, and the view gives typed access to the same objects. The
  // list still has to release them, after the last use of the view.
  TArrayView<WS_CEP::CepStruct> items(result);
  EXPECT_EQ(items[0]->cep(), QStringLiteral("01001000"));
  EXPECT_EQ(items[0]->uf(), QStringLiteral("SP"));
  EXPECT_EQ(items[1]->cep(), QStringLiteral("20010000"));
  result.destroyItems();
}

TEST(ResponseReading, EncodedResponseReturnsInOutAndOutParameters)
{
  // The answer holds the return value and two of the five parameters. The other three are not in
  // the message, and the reader must accept that.
  const QByteArray message =
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
      "<SOAP-ENV:Body><NS1:AS_ApplyUpdatesResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\">"
      "<return xsi:type=\"xsd:int\">0</return><OwnerData xsi:type=\"xsd:string\">dono</OwnerData>"
      "<ErrorCount xsi:type=\"xsd:int\">3</ErrorCount></NS1:AS_ApplyUpdatesResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  QString provider;
  // The owner starts as the number 1 so that the text received later is clearly a replacement. For
  // the variants, the type named in the message decides what they hold: an integer for the result
  // and a text for the owner.
  QVariant delta, owner = 1, result;
  qint32 maxErrors = 0, errorCount = 0;
  // There is one address per parameter, in the order of the operation's declaration, including
  // those the answer leaves out. The addresses carry no type, so each variable must have the type
  // the interface table gives its parameter; a wrong order or type would make the reader write
  // into the wrong storage.
  void* args[] = {&provider, &delta, &maxErrors, &owner, &errorCount};
  EnvelopeReader::response(WS_CEP::ISDMCep::soapInterfaceInfo,
                           indexOf(WS_CEP::ISDMCep::soapInterfaceInfo, "AS_ApplyUpdates"), message, &result, args);
  EXPECT_EQ(result, QVariant(0));
  EXPECT_EQ(owner, QVariant(QStringLiteral("dono")));
  EXPECT_EQ(errorCount, 3);
}
