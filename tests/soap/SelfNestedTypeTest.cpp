// Types holding an array of their own type: a monitoring point's document lists its nested
// documents, a vehicle lists its trailers. Writing them must end, with the nested items named
// after the type. Each case runs in a child process, so that a runaway recursion fails that
// case alone instead of ending the whole run.
#include "ApisulLogProd.h"
#include "CanonicalXml.h"
#include "EnvelopeTestSupport.h"
#include "WSNFe.h"

#include "platform/soap/EnvelopeReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace platform::soap;

namespace {

// Exit status of the child: 0 when the envelope is the expected one, 1 (and both printed) if not.
[[noreturn]] void exitComparing(const QByteArray& actual, const QByteArray& expected)
{
  // Comparing canonical forms lets the expected text choose its own prefixes.
  const QString got = canonicalXml(actual), want = canonicalXml(expected);
  if (got != want)
    std::fprintf(stderr, "got:  %s\nwant: %s\n", qPrintable(got), qPrintable(want));
  // Ends the child process at once. The destructors of the callers' local variables do not run, so
  // anything they want to release must be released before the call.
  std::exit(got == want ? 0 : 1);
}

// The three namespaces of the data types below. The expected bodies bind them to the prefixes a
// and b, apart from the operation's own namespace.
const QByteArray modelo = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo";
const QByteArray nfe = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe";
const QByteArray frota = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota";

// Builds one document inside another of the same type, NF-e 1 around CT-e 2. The inner one has no
// list of its own, and none is expected there, which is where the recursion has to stop.
void pointWithNestedDocuments()
{
  using namespace ApisulLogProd;
  auto* inner = new SMPPontoDocumentoSMPModeloIntegracao2;
  inner->setDocumento(QStringLiteral("CT-e 2"));
  auto* outer = new SMPPontoDocumentoSMPModeloIntegracao2;
  outer->setDocumento(QStringLiteral("NF-e 1"));
  outer->setListDocumentoSMP({inner});
  auto* ponto = new SMPPontoModeloIntegracao2;
  ponto->setDocumentos({outer});
  TObjectList pontos(std::vector<TRemotable*>{ponto});
  qint32 token = 1;
  qint64 idSMP = 5;
  const QByteArray request = requestOf(ISMP::soapInterfaceInfo, "InserePontoSMP", {&token, &pontos, &idSMP});
  // Placed before exitComparing(), which does not return. The request is already a byte array of
  // its own.
  pontos.destroyItems();
  exitComparing(request,
                soapEnvelope("<InserePontoSMP xmlns=\"http://tempuri.org/\"><token>1</token>"
                             "<listPontoSMP xmlns:a=\"" + modelo + "\"><a:SMPPontoModeloIntegracao><a:Documentos>"
                             "<a:SMPPontoDocumentoSMPModeloIntegracao><a:Documento>NF-e 1</a:Documento><a:ListDocumentoSMP>"
                             "<a:SMPPontoDocumentoSMPModeloIntegracao><a:Documento>CT-e 2</a:Documento>"
                             "</a:SMPPontoDocumentoSMPModeloIntegracao></a:ListDocumentoSMP>"
                             "</a:SMPPontoDocumentoSMPModeloIntegracao></a:Documentos></a:SMPPontoModeloIntegracao>"
                             "</listPontoSMP><idSMP>5</idSMP></InserePontoSMP>"));
}

// Here the nested type lives in a second namespace, so the trailer and its number plate are
// expected under b. The item is named Veiculo, without the digit that ends the C++ class name.
void vehicleWithATrailer()
{
  using namespace WSNFe;
  auto* reboque = new Veiculo2;
  reboque->setPlaca(QStringLiteral("REB0001"));
  auto* veiculo = new Veiculo2;
  veiculo->setPlaca(QStringLiteral("ABC1D23"));
  veiculo->setReboques({reboque});
  auto* nota = new NotaFiscal4;
  nota->setVeiculo(veiculo);
  TObjectList notas(std::vector<TRemotable*>{nota});
  const QByteArray request = requestOf(INFe::soapInterfaceInfo, "InformarDadosContabeisNotaFiscal", {&notas});
  notas.destroyItems();
  exitComparing(request,
                soapEnvelope("<InformarDadosContabeisNotaFiscal xmlns=\"http://tempuri.org/\">"
                             "<notasFiscais xmlns:a=\"" + nfe + "\" xmlns:b=\"" + frota + "\"><a:NotaFiscal><a:Veiculo>"
                             "<b:Placa>ABC1D23</b:Placa><b:Reboques><b:Veiculo><b:Placa>REB0001</b:Placa></b:Veiculo>"
                             "</b:Reboques></a:Veiculo></a:NotaFiscal></notasFiscais></InformarDadosContabeisNotaFiscal>"));
}

// Read back: a found monitoring request whose point holds nested documents.
void foundRequestReadBack()
{
  using namespace ApisulLogProd;
  // The first nested document holds a decimal and the second, added below, holds nothing. Reading
  // back must therefore keep a value as well as an empty item.
  auto* inner = new SMPPontoDocumentoSMPModeloIntegracao2;
  inner->setValor(new TXSDecimal(QStringView(u"10.5")));
  auto* outer = new SMPPontoDocumentoSMPModeloIntegracao2;
  outer->setListDocumentoSMP({inner, new SMPPontoDocumentoSMPModeloIntegracao2});
  auto* ponto = new SMPPontoModeloIntegracao2;
  ponto->setDocumentos({outer});
  auto* smp = new SMPModeloIntegracao2;
  smp->setPontos({ponto});
  auto* retorno = new RetornoBuscaSMP2;
  retorno->setSMP(smp);
  // Takes effect only if an exception leaves the function, because the normal path ends in
  // exitComparing().
  const std::unique_ptr<TRemotable> owner(retorno);
  const InterfaceInfo& intf = ISMP::soapInterfaceInfo;
  const int operation = EnvelopeWriter::operationIndex(intf, u"BuscaSMP");
  // The writer takes the address of a pointer to the base type, so the derived pointer cannot be
  // passed directly.
  TRemotable* result = retorno;
  const QByteArray written = EnvelopeWriter::response(intf, operation, &result, nullptr);
  TRemotable* read = nullptr;
  EnvelopeReader::response(intf, operation, written, &read, nullptr);
  const std::unique_ptr<TRemotable> readOwner(read);
  // Writes the object just read and compares it with the first envelope. Anything lost or changed
  // in reading shows up as a difference, without checking each level by hand.
  exitComparing(EnvelopeWriter::response(intf, operation, &read, nullptr), written);
}

}  // namespace

TEST(SelfNestedTypes, WrittenWithTheirNestedItems)
{
  // In this style the child starts the test program afresh and runs only this test up to the
  // statement, instead of continuing from a copy of a process that may already have several
  // threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    const char* name;
    void (*run)();
  } rows[] = {
      {"monitoring point document holding documents", pointWithNestedDocuments},
      {"vehicle holding trailers", vehicleWithATrailer},
      {"nested documents read back as written", foundRequestReadBack},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Only a normal exit with status 0 passes. A stack overflow ends the child by a signal or
    // another status, and a mismatch ends it with 1. The empty pattern accepts whatever was
    // printed.
    EXPECT_EXIT(row.run(), ::testing::ExitedWithCode(0), "");
  }
}
