/*
 * Replays a binding's table of registration rows, in table order, into the two process-wide
 * registries, and supplies texts that outlive the call that built them. namespaceSetting passes a
 * configured value through lastingText because the registries keep bare pointers, which a
 * temporary QByteArray would leave dangling.
 */
#include "BindingRegistration.h"

#include "InvokableRegistry.h"
#include "RemotableRegistry.h"

#include "DeploymentSetting.h"

#include <deque>
#include <mutex>

namespace platform::soap {

void runRegistration(const RegistrationStep* steps, std::size_t count)
{
  InvokableRegistry& interfaces = InvokableRegistry::instance();
  RemotableRegistry& types = RemotableRegistry::instance();
  for (const RegistrationStep* step = steps; step != steps + count; ++step) {
    // Both casts are made before the kind is looked at; each case uses just the reference its kind
    // calls for, and NamedType makes its own cast.
    const auto& intf = *static_cast<const InterfaceInfo*>(step->subject);
    const auto& cls = *static_cast<const ClassInfo*>(step->subject);
    switch (step->kind) {
    case RegistrationStep::Interface: interfaces.registerInterface(intf, step->a, step->b); break;
    case RegistrationStep::DefaultSoapAction: interfaces.registerDefaultSoapAction(intf, step->a); break;
    case RegistrationStep::InvokeOptions: interfaces.registerInvokeOptions(intf, step->flags); break;
    case RegistrationStep::MethodInfo: interfaces.registerMethodInfo(intf, step->a, step->b, step->flags); break;
    case RegistrationStep::ParamInfo:
      interfaces.registerParamInfo(intf, step->a, step->b, step->c, step->flags);
      break;
    case RegistrationStep::ComplexClass: types.registerComplexClass(cls, step->a, step->b, step->c); break;
    case RegistrationStep::NamedType:
      types.registerNamedType(*static_cast<const NamedTypeInfo*>(step->subject), step->a, step->b, step->c);
      break;
    case RegistrationStep::MemberOption: types.registerMemberOption(cls, step->a, step->b); break;
    }
  }
}

const char* namespaceSetting(const char* settingName, const char* fallback)
{
  // A setting of nothing but blanks is trimmed to empty and so counts as unset.
  const QString value = platform::config::deploymentSetting(QString::fromLatin1(settingName)).trimmed();
  return value.isEmpty() ? fallback : lastingText(value.toUtf8());
}

const char* lastingText(const QByteArray& text)
{
  // Appending to a deque leaves its earlier elements in place, and nothing is removed, so pointers
  // already handed out stay valid.
  static std::mutex mutex;
  static std::deque<QByteArray> texts;
  std::lock_guard lock(mutex);
  return texts.emplace_back(text).constData();
}

}  // namespace platform::soap
