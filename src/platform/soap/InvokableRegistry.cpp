/*
 * Collects what is registered about interfaces, operations and parameters, and turns it on demand
 * into one ResolvedInterface per interface. Registration appends to flat lists and updates
 * per-interface state; resolve() joins these by interface address and by operation and parameter
 * name, then caches the result. An interface must be registered before its SOAP action and invoke
 * options, which are otherwise dropped. All of its information must be in place before the first
 * successful resolve(), because a cached result is not rebuilt. The Private helpers take no lock
 * and rely on resolve() holding the mutex.
 */
#include "InvokableRegistry.h"

#include "InvokableRegistry_p.h"
#include "OptionsText_p.h"

#include <QHash>
#include <deque>
#include <mutex>
#include <vector>

namespace platform::soap {

namespace {

// entry is an index into interfaces rather than a pointer, because the vector may move its
// elements as it grows.
struct InterfaceState {
  std::size_t entry;
  const char* action = nullptr;
  unsigned options = 0;
};

// Replaces every placeholder in the template: "urn:x#%operationName%" with operation Add gives
// "urn:x#Add". A template without the placeholder serves all operations unchanged, and a null one
// gives an empty action.
QByteArray expandAction(const char* actionTemplate, const char* operation)
{
  QByteArray action(actionTemplate ? actionTemplate : "");
  return action.replace("%operationName%", operation);
}

}  // namespace

struct InvokableRegistry::Private {
  std::vector<InterfaceEntry> interfaces;
  std::vector<InfoEntry> methodInfos;
  std::vector<InfoEntry> paramInfos;
  QHash<const InterfaceInfo*, InterfaceState> states;   // first registration of each interface

  mutable std::mutex mutex;
  // A deque, because push_back leaves existing elements where they are: resolve() hands out
  // pointers to them and resolvedByInfo stores the same pointers.
  mutable std::deque<ResolvedInterface> resolved;
  mutable QHash<const InterfaceInfo*, const ResolvedInterface*> resolvedByInfo;

  const InfoEntry* methodInfo(const InterfaceInfo& intf, const char* operation) const;
  const InfoEntry* paramInfo(const InterfaceInfo& intf, const char* operation, const char* name) const;
  ResolvedParam resolveParam(const ParamInfo* param, const char* name, const InfoEntry* info) const;
  ResolvedOperation resolveOperation(const InterfaceInfo& intf, const InterfaceState& state, int index) const;
};

InvokableRegistry& InvokableRegistry::instance()
{
  static InvokableRegistry registry;
  return registry;
}

InvokableRegistry::InvokableRegistry() : d(std::make_unique<Private>())
{
  d->paramInfos.reserve(512);
}

InvokableRegistry::~InvokableRegistry() = default;

void InvokableRegistry::registerInterface(const InterfaceInfo& intf, const char* ns,
                                          const char* wsdlEncoding)
{
  std::lock_guard lock(d->mutex);
  d->interfaces.push_back({&intf, ns, wsdlEncoding});
  // A repeated registration is listed but does not touch the state, so resolve() keeps using the
  // namespace and encoding of the first one.
  if (!d->states.contains(&intf))
    d->states.insert(&intf, {d->interfaces.size() - 1});
}

void InvokableRegistry::registerDefaultSoapAction(const InterfaceInfo& intf, const char* actionTemplate)
{
  std::lock_guard lock(d->mutex);
  auto state = d->states.find(&intf);
  // The first non-null template stays; later ones for the same interface are ignored.
  if (state != d->states.end() && !state->action)
    state->action = actionTemplate;
}

void InvokableRegistry::registerInvokeOptions(const InterfaceInfo& intf, unsigned options)
{
  std::lock_guard lock(d->mutex);
  auto state = d->states.find(&intf);
  // Options add up over several calls, and no call can clear a bit set earlier.
  if (state != d->states.end())
    state->options |= options;
}

void InvokableRegistry::registerMethodInfo(const InterfaceInfo& intf, const char* operation,
                                           const char* options, unsigned returnFlags)
{
  std::lock_guard lock(d->mutex);
  d->methodInfos.push_back({&intf, operation, nullptr, options, returnFlags});
}

void InvokableRegistry::registerParamInfo(const InterfaceInfo& intf, const char* operation,
                                          const char* name, const char* options, unsigned flags)
{
  std::lock_guard lock(d->mutex);
  d->paramInfos.push_back({&intf, operation, name, options, flags});
}

const ResolvedInterface* InvokableRegistry::resolve(const InterfaceInfo& intf) const
{
  std::lock_guard lock(d->mutex);
  if (const ResolvedInterface* cached = d->resolvedByInfo.value(&intf))
    return cached;
  auto state = d->states.constFind(&intf);
  // A miss is not cached, so the same call succeeds once the interface has been registered.
  if (state == d->states.constEnd())
    return nullptr;
  const InterfaceEntry& entry = d->interfaces[state->entry];
  ResolvedInterface result{&intf, internNamespace(entry.ns), QByteArray(entry.wsdlEncoding),
                           (state->options & ioDocument) != 0, {}};
  // Resolved operations keep the order of intf.operations, so one index fits both lists.
  for (int i = 0; i < intf.operationCount; ++i)
    result.operations.push_back(d->resolveOperation(intf, *state, i));
  d->resolved.push_back(std::move(result));
  d->resolvedByInfo.insert(&intf, &d->resolved.back());
  return &d->resolved.back();
}

const InterfaceInfo* InvokableRegistry::findInterface(QStringView name) const
{
  std::lock_guard lock(d->mutex);
  for (const InterfaceEntry& entry : d->interfaces)
    if (name == QLatin1StringView(entry.intf->name))
      return entry.intf;
  return nullptr;
}

int InvokableRegistry::interfaceCount() const { return int(d->interfaces.size()); }
// The index must lie between 0 and interfaceCount() - 1. The reference points into a vector, so a
// later registration may invalidate it; the same holds for methodInfoAt() and paramInfoAt().
const InvokableRegistry::InterfaceEntry& InvokableRegistry::interfaceAt(int i) const
{
  return d->interfaces[i];
}
int InvokableRegistry::methodInfoCount() const { return int(d->methodInfos.size()); }
const InvokableRegistry::InfoEntry& InvokableRegistry::methodInfoAt(int i) const
{
  return d->methodInfos[i];
}
int InvokableRegistry::paramInfoCount() const { return int(d->paramInfos.size()); }
const InvokableRegistry::InfoEntry& InvokableRegistry::paramInfoAt(int i) const
{
  return d->paramInfos[i];
}

// Scans in registration order, so the first entry for an operation wins. The interface is compared
// by address and the operation by text.
const InvokableRegistry::InfoEntry*
InvokableRegistry::Private::methodInfo(const InterfaceInfo& intf, const char* operation) const
{
  for (const InfoEntry& entry : methodInfos)
    if (entry.intf == &intf && qstrcmp(entry.operation, operation) == 0)
      return &entry;
  return nullptr;
}

const InvokableRegistry::InfoEntry* InvokableRegistry::Private::paramInfo(
    const InterfaceInfo& intf, const char* operation, const char* name) const
{
  for (const InfoEntry& entry : paramInfos)
    if (entry.intf == &intf && qstrcmp(entry.operation, operation) == 0 && qstrcmp(entry.name, name) == 0)
      return &entry;
  return nullptr;
}

// Without registered information the flags stay 0 and the item name and namespace stay unset. The
// isNull() tests tell a missing option from one given with an empty value, which still counts as
// set.
ResolvedParam InvokableRegistry::Private::resolveParam(const ParamInfo* param, const char* name,
                                                       const InfoEntry* info) const
{
  ResolvedParam resolved{param, QByteArray(name), QString::fromUtf8(name), 0, {}, nullptr};
  if (!info)
    return resolved;
  resolved.flags = info->flags;
  const QString item = optionValue(info->options, QLatin1StringView("ArrayItemName"));
  if (!item.isNull())
    resolved.itemName = item.toUtf8();
  const QString ns = optionValue(info->options, QLatin1StringView("Namespace"));
  if (!ns.isNull())
    resolved.itemNs = internNamespace(ns.toUtf8());
  return resolved;
}

ResolvedOperation InvokableRegistry::Private::resolveOperation(const InterfaceInfo& intf,
                                                               const InterfaceState& state,
                                                               int index) const
{
  const OperationInfo& op = intf.operations[index];
  ResolvedOperation resolved{&op, expandAction(state.action, op.name), {}, {}};
  for (int i = 0; i < op.paramCount; ++i) {
    const ParamInfo& param = op.params[i];
    resolved.params.push_back(resolveParam(&param, param.name, paramInfo(intf, op.name, param.name)));
  }
  const InfoEntry* method = methodInfo(intf, op.name);
  QString returnName = method ? optionValue(method->options, QLatin1StringView("ReturnName")) : QString();
  // Without a ReturnName option the style decides: operation Add gives "AddResult" under
  // ioDocument and "return" otherwise.
  if (returnName.isNull())
    returnName = (state.options & ioDocument) ? QString::fromUtf8(op.name) + QLatin1String("Result")
                                              : QStringLiteral("return");
  // Parameter information for the result is registered under the result's element name, so that
  // name must be settled before the lookup. The named array keeps the bytes behind constData()
  // alive through both calls.
  const QByteArray returnKey = returnName.toUtf8();
  resolved.result = resolveParam(nullptr, returnKey.constData(),
                                 paramInfo(intf, op.name, returnKey.constData()));
  // Result flags can come from the method information and from the parameter information; the two
  // sets are merged.
  if (method)
    resolved.result.flags |= method->flags;
  return resolved;
}

}  // namespace platform::soap
