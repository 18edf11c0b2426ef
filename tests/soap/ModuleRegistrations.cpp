/*
 * Registers the SOAP binding modules one after another and records how much each added to the
 * interface and type registries. registerModulesMeasured() has to run first: it counts before and
 * after each module and appends the difference to a shared list, which both accessors read. Until
 * then the list is empty and a lookup by module throws.
 */
#include "ModuleRegistrations.h"

#include "ApisulLog.h"
#include "ApisulLogProd.h"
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

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableRegistry.h"

#include <stdexcept>

namespace {

std::vector<ModuleRegistration> registrations;

ModuleRegistration snapshot(const std::string& module)
{
  using namespace platform::soap;
  const InvokableRegistry& interfaces = InvokableRegistry::instance();
  const RemotableRegistry& types = RemotableRegistry::instance();
  // The values fill the struct by position, so their order must match its fields. The class and
  // named type counts appear twice: the last pair serves as the index where the module's own
  // registrations begin.
  return {module,
          interfaces.interfaceCount(),
          interfaces.methodInfoCount(),
          interfaces.paramInfoCount(),
          types.classCount(),
          types.namedTypeCount(),
          types.memberOptionCount(),
          types.classCount(),
          types.namedTypeCount()};
}

void measure(const std::string& module, void (*registerModule)())
{
  const ModuleRegistration before = snapshot(module);
  registerModule();
  const ModuleRegistration after = snapshot(module);
  // With 40 classes before and 55 after, the module gets classes 15 and firstClass 40: the two
  // starting indexes come from the earlier snapshot and are not subtracted.
  registrations.push_back({module, after.interfaces - before.interfaces, after.methodInfos - before.methodInfos,
                           after.paramInfos - before.paramInfos, after.classes - before.classes,
                           after.namedTypes - before.namedTypes, after.memberOptions - before.memberOptions,
                           before.classes, before.namedTypes});
}

}  // namespace

void registerModulesMeasured()
{
  // The order matters: moving a module changes the starting indexes recorded for those around it.
  measure("WS_CEP", WS_CEP::registerBindings);
  measure("WSIntegracaoRavex", WSIntegracaoRavex::registerBindings);
  measure("WSIntegracaoSafeTrace", WSIntegracaoSafeTrace::registerBindings);
  measure("InvoiceCareServices1", InvoiceCareServices1::registerBindings);
  measure("WSCargas", WSCargas::registerBindings);
  measure("WSNFe", WSNFe::registerBindings);
  measure("WSCTe", WSCTe::registerBindings);
  measure("WSMDFe", WSMDFe::registerBindings);
  measure("WS_MDE", WS_MDE::registerBindings);
  measure("U_RoterizacaoVisilogWS", U_RoterizacaoVisilogWS::registerBindings);
  measure("ApisulLogProd", ApisulLogProd::registerBindings);
  measure("WS_PamCard", WS_PamCard::registerBindings);
  measure("U_AverbacaoSeguroATM", U_AverbacaoSeguroATM::registerBindings);
  measure("ApisulLog", ApisulLog::registerBindings);
  measure("SoapFixture", SoapFixture::registerBindings);
}

const std::vector<ModuleRegistration>& moduleRegistrations()
{
  return registrations;
}

// The name must equal the string given to measure(), or the lookup throws. The returned reference
// points into the list, so it should be taken after all modules are measured, since appending may
// move the records.
const ModuleRegistration& moduleRegistration(const std::string& module)
{
  for (const ModuleRegistration& registration : registrations)
    if (registration.module == module)
      return registration;
  throw std::out_of_range("module not registered: " + module);
}
