#include "GsoapCodec.h"

#include "CargasBench.nsmap"
#include "soapH.h"

#include <sstream>
#include <stdexcept>

struct GsoapCodec::Private {
  soap* context = soap_new1(SOAP_XML_TREE);
  soap* reader = soap_new1(SOAP_XML_TREE);
  ns1__BuscarCargaResponse response{};

  ~Private()
  {
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    soap_free(reader);
  }
};

namespace {

// A value allocated in the gSOAP context, freed with it.
template <class T>
T* make(soap* context, const T& value)
{
  T* p = static_cast<T*>(soap_malloc(context, sizeof(T)));
  *p = value;
  return p;
}

std::string* text(soap* context, const std::string& value)
{
  std::string* p = soap_new_std__string(context);
  *p = value;
  return p;
}

}  // namespace

GsoapCodec::GsoapCodec(const Workload& workload) : d(std::make_unique<Private>())
{
  soap* c = d->context;
  auto* loads = soap_new_car__ArrayOfCargaIntegracao(c);
  for (int l = 0; l < workload.loads; ++l) {
    auto* load = soap_new_car__CargaIntegracao(c);
    load->CargaPaletizada = make(c, true);
    load->DataCriacaoCarga = text(c, "2024-05-17T08:30:00");
    load->NumeroCarga = text(c, "CG-" + std::to_string(l));
    load->Observacao = text(c, workload::description());
    load->PesoBruto = text(c, workload::total());
    load->Produtos = soap_new_ped__ArrayOfProduto(c);
    for (int p = 0; p < workload.products; ++p) {
      auto* product = soap_new_ped__Produto(c);
      product->Atualizar = make(c, false);
      product->Codigo = make(c, p);
      product->CodigoNCM = text(c, workload::ncm());
      product->CodigoProduto = text(c, workload::productCode(l, p));
      product->DescricaoProduto = text(c, workload::description());
      product->PesoUnitario = text(c, workload::weight());
      product->Quantidade = text(c, workload::quantity());
      product->Setor = text(c, workload::sector());
      product->UnidadeMedida = text(c, workload::unit());
      product->ValorTotal = text(c, workload::total());
      product->ValorUnitario = text(c, workload::price());
      load->Produtos->Produto.push_back(product);
    }
    load->ProtocoloCarga = make(c, 1000 + l);
    load->TipoPagamento = make(c, Outros);
    loads->CargaIntegracao.push_back(load);
  }
  auto* result = soap_new_sgt__RetornoOfArrayOfCargaIntegracaoVQbIXuKl(c);
  result->Objeto = loads;
  result->Status = make(c, true);
  d->response.BuscarCargaResult = result;
}

GsoapCodec::~GsoapCodec() = default;

std::string GsoapCodec::write()
{
  soap* c = d->context;
  std::ostringstream out;
  c->os = &out;
  soap_serializeheader(c);
  soap_serialize_ns1__BuscarCargaResponse(c, &d->response);
  if (soap_begin_send(c) || soap_envelope_begin_out(c) || soap_putheader(c) || soap_body_begin_out(c)
      || soap_put_ns1__BuscarCargaResponse(c, &d->response, "ns1:BuscarCargaResponse", nullptr)
      || soap_body_end_out(c) || soap_envelope_end_out(c) || soap_end_send(c))
    throw std::runtime_error("gSOAP could not write the message");
  c->os = nullptr;
  return out.str();
}

int GsoapCodec::read(const std::string& message)
{
  soap* r = d->reader;
  std::istringstream in(message);
  r->is = &in;
  ns1__BuscarCargaResponse response{};
  soap_default_ns1__BuscarCargaResponse(r, &response);
  if (soap_begin_recv(r) || soap_envelope_begin_in(r) || soap_recv_header(r) || soap_body_begin_in(r)
      || !soap_get_ns1__BuscarCargaResponse(r, &response, "ns1:BuscarCargaResponse", nullptr)
      || soap_body_end_in(r) || soap_envelope_end_in(r) || soap_end_recv(r))
    throw std::runtime_error("gSOAP could not read the message");
  int products = 0;
  if (response.BuscarCargaResult && response.BuscarCargaResult->Objeto)
    for (const car__CargaIntegracao* load : response.BuscarCargaResult->Objeto->CargaIntegracao)
      products += load->Produtos ? int(load->Produtos->Produto.size()) : 0;
  soap_destroy(r);
  soap_end(r);
  r->is = nullptr;
  return products;
}
