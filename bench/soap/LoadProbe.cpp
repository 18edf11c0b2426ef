// A tiny shared library whose load registers every binding (WITH_BINDINGS) or only touches the
// runtime's registries: the difference of their load times is the cost of registration.
#ifdef WITH_BINDINGS
#include "SoapBindings.h"
#else
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#endif

namespace {

__attribute__((constructor)) void atLoad()
{
#ifdef WITH_BINDINGS
  registerAllSoapBindings();
#else
  platform::soap::InvokableRegistry::instance();
  platform::soap::RemotableRegistry::instance();
#endif
}

}  // namespace
