// Two modules registering one wire identity: lookup by identity finds the class registered
// first, and each class keeps its own identity.
#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "WSCargas.h"
#include "WSNFe.h"

#include "platform/soap/RemotableRegistry.h"
#include "platform/soap/RemotableRegistry_p.h"

#include <gtest/gtest.h>

using namespace platform::soap;

// Compares addresses of the static class infos, so it tells apart two classes with the same wire
// name. The result depends on the order in which the modules register; changing that order changes
// which class is expected here.
TEST(WireIdentity, LookupFindsTheClassRegisteredFirst)
{
  const RemotableRegistry& types = RemotableRegistry::instance();
  const QString sgt = QStringLiteral("http://schemas.datacontract.org/2004/07/SGT.WebService");
  EXPECT_EQ(types.findClass(sgt, u"RetornoOfboolean"), &WSCargas::RetornoOfboolean2::soapClassInfo)
      << "WSCargas registers before WSNFe";
  const QString apisul = QStringLiteral("http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo");
  EXPECT_EQ(types.findClass(apisul, u"SMPModeloIntegracao"), &ApisulLogProd::SMPModeloIntegracao2::soapClassInfo)
      << "ApisulLogProd registers eleventh, ApisulLog last";
}

TEST(WireIdentity, EachClassKeepsItsOneIdentity)
{
  const RemotableRegistry& types = RemotableRegistry::instance();
  // Resolving goes from the C++ class to its record, the opposite way to findClass, so the shared
  // wire name cannot lead to the other module's class.
  const ResolvedClass* cargas = types.resolve(WSCargas::RetornoOfboolean2::soapClassInfo);
  const ResolvedClass* nfe = types.resolve(WSNFe::RetornoOfboolean2::soapClassInfo);
  // Both pointers are dereferenced below, so a missing registration must end the test here.
  ASSERT_TRUE(cargas && nfe);
  EXPECT_NE(cargas, nfe);
  EXPECT_EQ(cargas->wireName, nfe->wireName);
  EXPECT_EQ(cargas->ns, nfe->ns);
}
