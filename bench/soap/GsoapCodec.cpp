/*
 * Builds one message as a tree of gSOAP objects, then serializes it to memory and parses messages
 * from memory. The constructor allocates the tree once in `context`, and each write() sends that
 * same tree. read() parses through a second context, `reader`, so that freeing what was read
 * leaves the tree alone. Both contexts reach one MemoryChannel through their user pointer, where
 * the callbacks append sent bytes and consume unread ones.
 */
#include "GsoapCodec.h"

#include "CargasBench.nsmap"
#include "soapH.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

// gSOAP's end of the I/O callbacks: what was sent, and what is left to receive.
struct MemoryChannel {
  QByteArray sent;
  // Borrowed from the message given to read(), which must stay alive while it is parsed.
  const char* unread = nullptr;
  std::size_t unreadSize = 0;
};

int sendToMemory(soap* context, const char* data, std::size_t length)
{
  static_cast<MemoryChannel*>(context->user)->sent.append(data, qsizetype(length));
  return SOAP_OK;
}

// Hands out at most `length` bytes and moves on. With 100 bytes left and a larger buffer it copies
// 100; the next call returns 0, which gSOAP takes as the end of input.
std::size_t receiveFromMemory(soap* context, char* buffer, std::size_t length)
{
  auto& channel = *static_cast<MemoryChannel*>(context->user);
  const std::size_t count = std::min(length, channel.unreadSize);
  std::memcpy(buffer, channel.unread, count);
  channel.unread += count;
  channel.unreadSize -= count;
  return count;
}

// A context that writes (buffered, as gSOAP writes best) or reads through the channel.
soap* memoryContext(MemoryChannel& channel)
{
  // SOAP_XML_TREE writes plain nested elements, without id/href references between them.
  soap* context = soap_new1(SOAP_XML_TREE | SOAP_IO_BUFFER);
  context->user = &channel;
  context->fsend = sendToMemory;
  context->frecv = receiveFromMemory;
  return context;
}

// A value allocated in the gSOAP context, freed with it.
template <class T>
T* make(soap* context, const T& value)
{
  // Raw memory on which no constructor or destructor runs, so this suits only trivial types such
  // as bool, int and enums; strings go through text().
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

ped__Produto* product(soap* c, int load, int index)
{
  auto* p = soap_new_ped__Produto(c);
  p->Atualizar = make(c, false);
  p->Codigo = make(c, index);
  p->CodigoNCM = text(c, workload::ncm());
  p->CodigoProduto = text(c, workload::productCode(load, index));
  p->DescricaoProduto = text(c, workload::description());
  p->PesoUnitario = text(c, workload::weight());
  p->Quantidade = text(c, workload::quantity());
  p->Setor = text(c, workload::sector());
  p->UnidadeMedida = text(c, workload::unit());
  p->ValorTotal = text(c, workload::total());
  p->ValorUnitario = text(c, workload::price());
  return p;
}

}  // namespace

// `channel` is declared before the contexts because their initializers store its address.
struct GsoapCodec::Private {
  MemoryChannel channel;
  soap* context = memoryContext(channel);   // holds the message's objects and writes them
  soap* reader = memoryContext(channel);
  ns1__BuscarCargaResponse response{};

  ~Private()
  {
    // Class instances go first, then the memory from soap_malloc, and the context itself last.
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    soap_free(reader);
  }
};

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
    for (int p = 0; p < workload.products; ++p)
      load->Produtos->Produto.push_back(product(c, l, p));
    load->ProtocoloCarga = make(c, 1000 + l);
    load->TipoPagamento = make(c, enu__TipoPagamento__Outros);
    loads->CargaIntegracao.push_back(load);
  }
  auto* result = soap_new_sgt__RetornoOfArrayOfCargaIntegracaoVQbIXuKl(c);
  result->Objeto = loads;
  result->Status = make(c, true);
  // Only a pointer is stored: the tree belongs to `context` and lives until ~Private.
  d->response.BuscarCargaResult = result;
}

GsoapCodec::~GsoapCodec() = default;

QByteArray GsoapCodec::write()
{
  soap* c = d->context;
  d->channel.sent.clear();
  // The serialize calls prepare the pointers of the tree and must come before the output below.
  soap_serializeheader(c);
  soap_serialize_ns1__BuscarCargaResponse(c, &d->response);
  // Each call returns nonzero on error, so the chain stops at the first failure. soap_end_send
  // flushes the buffered rest, so `sent` is complete only after it.
  if (soap_begin_send(c) || soap_envelope_begin_out(c) || soap_putheader(c) || soap_body_begin_out(c)
      || soap_put_ns1__BuscarCargaResponse(c, &d->response, "ns1:BuscarCargaResponse", nullptr)
      || soap_body_end_out(c) || soap_envelope_end_out(c) || soap_end_send(c))
    throw std::runtime_error("gSOAP could not write the message");
  return std::exchange(d->channel.sent, QByteArray());
}

int GsoapCodec::read(const QByteArray& message)
{
  soap* r = d->reader;
  d->channel.unread = message.constData();
  d->channel.unreadSize = std::size_t(message.size());
  ns1__BuscarCargaResponse response{};
  soap_default_ns1__BuscarCargaResponse(r, &response);
  // The get function returns a pointer, null on failure, hence its negation among calls that
  // return error codes.
  if (soap_begin_recv(r) || soap_envelope_begin_in(r) || soap_recv_header(r) || soap_body_begin_in(r)
      || !soap_get_ns1__BuscarCargaResponse(r, &response, "ns1:BuscarCargaResponse", nullptr)
      || soap_body_end_in(r) || soap_envelope_end_in(r) || soap_end_recv(r))
    throw std::runtime_error("gSOAP could not read the message");
  int products = 0;
  // A message without a result or without a list of loads counts as 0 products.
  if (response.BuscarCargaResult && response.BuscarCargaResult->Objeto)
    for (const car__CargaIntegracao* load : response.BuscarCargaResult->Objeto->CargaIntegracao)
      products += load->Produtos ? int(load->Produtos->Produto.size()) : 0;
  // Only after the count, since `response` points into the memory freed here.
  soap_destroy(r);
  soap_end(r);
  return products;
}
