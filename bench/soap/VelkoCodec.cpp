/*
 * Builds the same message as a tree of binding objects and passes it through the runtime's
 * envelope writer and reader. The constructor registers the bindings and fills the tree once, and
 * each write() serializes that stored result. read() creates a separate tree, counts its products
 * and destroys it. Both directions use the operation index looked up when Private is built.
 */
#include "VelkoCodec.h"

#include "WSCargas.h"

#include "platform/soap/EnvelopeReader.h"
#include "platform/soap/EnvelopeWriter.h"

using namespace platform::soap;

namespace {

QString text(const std::string& value)
{
  // Decodes UTF-8, which the accented letters in the workload's texts need.
  return QString::fromStdString(value);
}

WSCargas::Produto3* product(int load, int index)
{
  auto* p = new WSCargas::Produto3;
  p->setAtualizar(false);
  p->setCodigo(index);
  p->setCodigoNCM(text(workload::ncm()));
  p->setCodigoProduto(text(workload::productCode(load, index)));
  p->setDescricaoProduto(text(workload::description()));
  // Decimals are built from their text, such as "1.015", without passing through a double.
  p->setPesoUnitario(new TXSDecimal(text(workload::weight())));
  p->setQuantidade(new TXSDecimal(text(workload::quantity())));
  p->setSetor(text(workload::sector()));
  p->setUnidadeMedida(text(workload::unit()));
  p->setValorTotal(new TXSDecimal(text(workload::total())));
  p->setValorUnitario(new TXSDecimal(text(workload::price())));
  return p;
}

}  // namespace

struct VelkoCodec::Private {
  std::unique_ptr<WSCargas::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2> result;
  int operation = EnvelopeWriter::operationIndex(WSCargas::ICargas::soapInterfaceInfo, u"BuscarCarga");
};

VelkoCodec::VelkoCodec(const Workload& workload) : d(std::make_unique<Private>())
{
  WSCargas::registerBindings();
  std::vector<WSCargas::CargaIntegracao2*> loads;
  // Values here must match those in GsoapCodec's constructor, or the two sides no longer write the
  // same content.
  for (int l = 0; l < workload.loads; ++l) {
    auto* load = new WSCargas::CargaIntegracao2;
    load->setCargaPaletizada(true);
    load->setDataCriacaoCarga(QStringLiteral("2024-05-17T08:30:00"));
    load->setNumeroCarga(QStringLiteral("CG-%1").arg(l));
    load->setObservacao(text(workload::description()));
    load->setPesoBruto(new TXSDecimal(text(workload::total())));
    std::vector<WSCargas::Produto3*> products;
    for (int p = 0; p < workload.products; ++p)
      products.push_back(product(l, p));
    load->setProdutos(products);
    load->setProtocoloCarga(1000 + l);
    load->setTipoPagamento(WSCargas::TipoPagamento::Outros);
    loads.push_back(load);
  }
  d->result = std::make_unique<WSCargas::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2>();
  d->result->setObjeto(loads);
  d->result->setStatus(true);
}

VelkoCodec::~VelkoCodec() = default;

QByteArray VelkoCodec::write()
{
  // The writer takes the address of a base pointer, hence this local; `d->result` keeps ownership.
  TRemotable* result = d->result.get();
  return EnvelopeWriter::response(WSCargas::ICargas::soapInterfaceInfo, d->operation, &result, nullptr);
}

int VelkoCodec::read(const QByteArray& message)
{
  TRemotable* read = nullptr;
  EnvelopeReader::response(WSCargas::ICargas::soapInterfaceInfo, d->operation, message, &read, nullptr);
  // Takes ownership, so the tree is destroyed on return. The cast relies on `operation` being
  // BuscarCarga, whose result has this type.
  std::unique_ptr<WSCargas::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2> result(
      static_cast<WSCargas::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2*>(read));
  // For 10 loads of 20 products each this gives 200, the figure the benchmark checks.
  int products = 0;
  for (const WSCargas::CargaIntegracao2* load : result->Objeto())
    products += int(load->Produtos().size());
  return products;
}
