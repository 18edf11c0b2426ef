// gSOAP interface of the benchmark's message: BuscarCarga's result carrying loads and their
// products, with the element names and namespaces the WCF service uses.

//gsoap ns1 service name: CargasBench
//gsoap ns1 service style: document
//gsoap ns1 service encoding: literal
//gsoap ns1 service namespace: http://tempuri.org/
//gsoap ns1 schema namespace: http://tempuri.org/
//gsoap ns1 schema elementForm: qualified
//gsoap sgt schema namespace: http://schemas.datacontract.org/2004/07/SGT.WebService
//gsoap sgt schema elementForm: qualified
//gsoap car schema namespace: http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga
//gsoap car schema elementForm: qualified
//gsoap ped schema namespace: http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido
//gsoap ped schema elementForm: qualified
//gsoap enu schema namespace: http://schemas.datacontract.org/2004/07/Dominio.Enumeradores
//gsoap enu schema elementForm: qualified

#import "stlvector.h"

typedef std::string xsd__decimal;

enum enu__TipoPagamento { Pago, Outros };

class ped__Produto {
 public:
  bool* Atualizar;
  int* Codigo;
  std::string* CodigoNCM;
  std::string* CodigoProduto;
  std::string* DescricaoProduto;
  xsd__decimal* PesoUnitario;
  xsd__decimal* Quantidade;
  std::string* Setor;
  std::string* UnidadeMedida;
  xsd__decimal* ValorTotal;
  xsd__decimal* ValorUnitario;
};

class ped__ArrayOfProduto {
 public:
  std::vector<ped__Produto*> Produto;
};

class car__CargaIntegracao {
 public:
  bool* CargaPaletizada;
  std::string* DataCriacaoCarga;
  std::string* NumeroCarga;
  std::string* NumeroPedidoEmbarcador;
  std::string* Observacao;
  xsd__decimal* PesoBruto;
  ped__ArrayOfProduto* Produtos;
  int* ProtocoloCarga;
  enum enu__TipoPagamento* TipoPagamento;
  xsd__decimal* ValorTotalPedido;
};

class car__ArrayOfCargaIntegracao {
 public:
  std::vector<car__CargaIntegracao*> CargaIntegracao;
};

class sgt__RetornoOfArrayOfCargaIntegracaoVQbIXuKl {
 public:
  int* CodigoMensagem;
  std::string* DataRetorno;
  std::string* Mensagem;
  car__ArrayOfCargaIntegracao* Objeto;
  bool* Status;
};

struct ns1__BuscarCargaResponse {
  sgt__RetornoOfArrayOfCargaIntegracaoVQbIXuKl* BuscarCargaResult;
};

int ns1__BuscarCarga(std::string* protocolo, struct ns1__BuscarCargaResponse& response);
