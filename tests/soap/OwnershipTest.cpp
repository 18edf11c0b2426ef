// A complex object destroys what it holds exactly once and nothing it no longer holds; run
// under AddressSanitizer (VELKO_ASAN) a double or missing destruction also fails the run.
#include "ApisulLog.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"

#include <gtest/gtest.h>

namespace {

int destroyedProducts = 0;

// A product that counts its destruction.
class CountedProduto : public WSCargas::Produto3 {
public:
  ~CountedProduto() override { ++destroyedProducts; }
};

class Ownership : public ::testing::Test {
protected:
  void SetUp() override { destroyedProducts = 0; }
};

}  // namespace

TEST_F(Ownership, DestroyingARecordDestroysItsSingleAndArrayProductsOnce)
{
  auto* carga = new WSCargas::CargaIntegracao2;
  carga->setProdutoPredominante(new CountedProduto);
  carga->setProdutos({new CountedProduto, new CountedProduto});
  carga->setPesoBruto(new platform::soap::TXSDecimal(1.5));
  carga->setLacres({QStringLiteral("a")});
  delete carga;
  EXPECT_EQ(destroyedProducts, 3);
}

TEST_F(Ownership, AssigningASecondObjectLeavesTheFirstToTheCaller)
{
  auto* first = new CountedProduto;
  auto* carga = new WSCargas::CargaIntegracao2;
  carga->setProdutoPredominante(first);
  carga->setProdutoPredominante(new CountedProduto);
  delete carga;
  EXPECT_EQ(destroyedProducts, 1) << "only the held product";
  first->setCodigoProduto(QStringLiteral("still usable"));
  delete first;
  EXPECT_EQ(destroyedProducts, 2);
}

TEST_F(Ownership, ReplacingAnArrayLeavesTheFormerItemsToTheCaller)
{
  auto* kept = new CountedProduto;
  auto* carga = new WSCargas::CargaIntegracao2;
  carga->setProdutos({kept});
  carga->setProdutos({new CountedProduto});
  delete carga;
  EXPECT_EQ(destroyedProducts, 1);
  delete kept;
}

// A point document holds documents of its own type: destruction reaches every depth.
TEST_F(Ownership, SelfNestedDocumentsAreDestroyedAtEveryDepth)
{
  auto* inner = new ApisulLog::SMPPontoDocumentoSMPModeloIntegracao2;
  inner->setValor(new platform::soap::TXSDecimal(2.0));
  auto* middle = new ApisulLog::SMPPontoDocumentoSMPModeloIntegracao2;
  middle->setListDocumentoSMP({inner});
  auto* outer = new ApisulLog::SMPPontoDocumentoSMPModeloIntegracao2;
  outer->setListDocumentoSMP({middle, new ApisulLog::SMPPontoDocumentoSMPModeloIntegracao2});
  delete outer;   // AddressSanitizer reports any leak of inner or middle
  SUCCEED();
}

// The dataset schema is shared: destroying one holder leaves it to the other.
TEST_F(Ownership, SharedSchemaOutlivesOneOfItsHolders)
{
  auto schema = std::make_shared<platform::soap::TXmlDocument>(QStringLiteral("<schema/>"));
  auto* dataset = new WSIntegracaoRavex::ReturnDataset;
  dataset->setschema(schema);
  delete dataset;
  EXPECT_EQ(schema.use_count(), 1);
  EXPECT_EQ(schema->xml(), QStringLiteral("<schema/>"));
}
