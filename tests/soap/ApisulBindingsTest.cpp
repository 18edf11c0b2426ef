// The preventive-monitoring contract is bound twice (ApisulLogProd, ApisulLog): the registries
// hold the same data for both, only the order of the type registrations differs, and a caller
// gets the same request from either binding.
#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "CanonicalXml.h"
#include "EnvelopeTestSupport.h"
#include "ModuleRegistrations.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/InvokableRegistry_p.h"
#include "platform/soap/RemotableRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform::soap;

namespace {

// Where a module's entries of one registry list start: the sum of the modules registered before.
int firstIndex(const std::string& module, int ModuleRegistration::*count)
{
  // A module's entries are found by adding up the chosen count over the modules listed before it.
  // If two earlier modules registered 1 and 3 interfaces, the next module starts at index 4. This
  // relies on moduleRegistrations() listing the modules in the order in which they filled the
  // registries.
  int first = 0;
  for (const ModuleRegistration& registration : moduleRegistrations()) {
    if (registration.module == module)
      return first;
    first += registration.*count;
  }
  // For an unknown name the sum has run over the whole list and would be an index past the last
  // entry, so the lookup throws instead of returning it.
  throw std::out_of_range("module not registered: " + module);
}

std::string text(const char* value)
{
  // Keeps a null string apart from an empty one in the compared lines. Building a std::string from
  // a null pointer would be undefined behaviour.
  return value ? value : "<null>";
}

// Describes a type by its kind number followed by the names of the class or named type it refers
// to. Using names rather than descriptor addresses lets equal types from two separate bindings
// produce equal text.
std::string typeText(const TypeRef& type)
{
  std::string out = std::to_string(int(type.kind));
  if (type.complex)
    out += ":" + text(type.complex->name);
  if (type.named)
    out += ":" + text(type.named->name);
  return out;
}

std::string namespaceText(NamespaceRef ns)
{
  // A null reference stays distinct from a namespace that is present but empty.
  return ns ? ns->toStdString() : "<none>";
}

// One line per registration, in the order the module made them.
struct RegistryContents {
  std::vector<std::string> interfaces;
  // Method entries first, then parameter entries, each told apart by a prefix.
  std::vector<std::string> infos;
  // Named types, then classes, then member options. Order is kept within each group, so how the
  // groups were interleaved during registration does not show here.
  std::vector<std::string> types;
};

// Turns what one module registered into text lines that can be compared with another module's
// lines. Named types and classes start at an index stored in the registration itself; the other
// lists have their start computed by firstIndex.
RegistryContents contentsOf(const std::string& module)
{
  const InvokableRegistry& interfaces = InvokableRegistry::instance();
  const RemotableRegistry& types = RemotableRegistry::instance();
  const ModuleRegistration& registration = moduleRegistration(module);
  RegistryContents contents;

  const int firstInterface = firstIndex(module, &ModuleRegistration::interfaces);
  for (int i = firstInterface; i < firstInterface + registration.interfaces; ++i) {
    const auto& entry = interfaces.interfaceAt(i);
    // Actions, document style and item names are taken from the resolved form, while the namespace
    // and encoding are the raw values of the entry.
    const ResolvedInterface* resolved = interfaces.resolve(*entry.intf);
    std::string line = text(entry.intf->name) + " ns=" + text(entry.ns) + " encoding=" + text(entry.wsdlEncoding)
                       + " document=" + std::to_string(resolved->document);
    for (const ResolvedOperation& operation : resolved->operations) {
      line += " | " + text(operation.info->name) + " action=" + operation.action.toStdString();
      // The info pointer may be null, in which case the type part is left out. Operation results
      // go through the same lambda, so they are written in the same format as parameters.
      auto paramText = [](const ResolvedParam& param) {
        return " " + param.name.toStdString() + (param.info ? "/" + typeText(param.info->type) : "") + " flags="
               + std::to_string(param.flags) + " item=" + param.itemName.toStdString() + " itemNs=" + namespaceText(param.itemNs);
      };
      for (const ResolvedParam& param : operation.params)
        line += paramText(param);
      line += " ->" + typeText(operation.info->result) + paramText(operation.result);
    }
    contents.interfaces.push_back(line);
  }

  auto infoText = [](const InvokableRegistry::InfoEntry& entry) {
    return text(entry.intf->name) + "." + text(entry.operation) + "." + text(entry.name) + " " + text(entry.options)
           + " flags=" + std::to_string(entry.flags);
  };
  const int firstMethod = firstIndex(module, &ModuleRegistration::methodInfos);
  for (int i = firstMethod; i < firstMethod + registration.methodInfos; ++i)
    contents.infos.push_back("method " + infoText(interfaces.methodInfoAt(i)));
  const int firstParam = firstIndex(module, &ModuleRegistration::paramInfos);
  for (int i = firstParam; i < firstParam + registration.paramInfos; ++i)
    contents.infos.push_back("param " + infoText(interfaces.paramInfoAt(i)));

  for (int i = registration.firstNamedType; i < registration.firstNamedType + registration.namedTypes; ++i) {
    const auto& entry = types.namedTypeAt(i);
    std::string line = "named " + text(entry.typeName) + " ns=" + text(entry.ns) + " wire=" + text(entry.wireName)
                       + " category=" + std::to_string(int(entry.type->category)) + " item=" + typeText(entry.type->item);
    contents.types.push_back(line);
  }
  for (int i = registration.firstClass; i < registration.firstClass + registration.classes; ++i) {
    const auto& entry = types.classAt(i);
    std::string line = "class " + text(entry.className) + " ns=" + text(entry.ns) + " wire=" + text(entry.wireName)
                       + " base=" + (entry.cls->base ? text(entry.cls->base->name) : "");
    // Inherited members are not repeated here; the base name written above stands for them.
    for (int m = 0; m < entry.cls->memberCount; ++m) {
      const MemberInfo& member = entry.cls->members[m];
      line += " " + text(memberName(*entry.cls, member)) + "/" + typeText(member.type) + "/" + std::to_string(member.flags)
              + (member.specified ? "/flagged" : "");
    }
    contents.types.push_back(line);
  }
  const int firstOption = firstIndex(module, &ModuleRegistration::memberOptions);
  for (int i = firstOption; i < firstOption + registration.memberOptions; ++i) {
    const auto& entry = types.memberOptionAt(i);
    contents.types.push_back("option " + text(entry.cls->name) + "." + text(entry.member) + " " + text(entry.options));
  }
  return contents;
}

// Takes the lines by value, so the caller's list keeps its registration order. The contract test
// depends on that, because it compares the same lists unsorted after comparing them sorted.
std::vector<std::string> sorted(std::vector<std::string> lines)
{
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

TEST(ApisulBindings, BothModulesRegisterTheSameContractInADifferentTypeOrder)
{
  const RegistryContents prod = contentsOf("ApisulLogProd");
  const RegistryContents log = contentsOf("ApisulLog");
  // Two empty lists would compare equal, so these assertions end the test before the comparisons
  // could pass without any data.
  ASSERT_EQ(prod.interfaces.size(), 1u);
  ASSERT_FALSE(prod.infos.empty());
  ASSERT_FALSE(prod.types.empty());
  EXPECT_EQ(prod.interfaces, log.interfaces) << "interface, actions, style and parameters";
  EXPECT_EQ(prod.infos, log.infos) << "method and parameter information, in operation order";
  EXPECT_EQ(sorted(prod.types), sorted(log.types)) << "classes, named types and member options";
  EXPECT_NE(prod.types, log.types) << "the registration order of the types is what sets them apart";
}

// In both bindings an element class comes right after its type class.
TEST(ApisulBindings, TypeClassRegisteredRightBeforeItsElementClass)
{
  const RemotableRegistry& types = RemotableRegistry::instance();
  for (const char* module : {"ApisulLogProd", "ApisulLog"}) {
    SCOPED_TRACE(module);
    const ModuleRegistration& registration = moduleRegistration(module);
    int elementClasses = 0;
    // Starts at the second class because each step looks back at entry i - 1.
    for (int i = registration.firstClass + 1; i < registration.firstClass + registration.classes; ++i) {
      const auto& entry = types.classAt(i);
      // A candidate has a base, no members, and the same wire name as the entry before it; its
      // base must then be that very entry. An element class registered away from its type class
      // would not match its neighbour's wire name and would be passed over, which the count after
      // the loop reveals.
      if (entry.cls->memberCount != 0 || !entry.cls->base || qstrcmp(entry.wireName, types.classAt(i - 1).wireName) != 0)
        continue;
      ++elementClasses;
      EXPECT_EQ(entry.cls->base, types.classAt(i - 1).cls) << entry.className;
    }
    EXPECT_EQ(elementClasses, 44);
  }
}

// A request built the same way through either binding is the same request.
TEST(ApisulBindings, EitherBindingWritesTheSameRequest)
{
  // The parameters are auto because the two bindings declare separate classes with the same
  // setters. Returning TRemotable* gives both results one common type.
  auto build = [](auto* preSmp, auto* ponto, auto* motorista) -> TRemotable* {
    preSmp->setCNPJEmbarcador(QStringLiteral("00.000.000/0001-00"));
    preSmp->setDataInicioViagem(new TXSDateTime(QStringView(u"2024-05-01T06:00:00-03:00")));
    preSmp->setIdTipoOperacao(-1);
    motorista->setNome(QStringLiteral("Ana"));
    preSmp->setMotoristas({motorista});
    ponto->setIdTipoPontoSMP(255);
    ponto->setRaio(0);
    preSmp->setPontos({ponto});
    return preSmp;
  };
  TRemotable* prod = build(new ApisulLogProd::PreSMPModeloIntegracao2, new ApisulLogProd::PreSMPPontoModeloIntegracao2,
                           new ApisulLogProd::PreSMPMotoristaModeloIntegracao2);
  TRemotable* log = build(new ApisulLog::PreSMPModeloIntegracao2, new ApisulLog::PreSMPPontoModeloIntegracao2,
                          new ApisulLog::PreSMPMotoristaModeloIntegracao2);
  // The owners only handle deletion. The raw pointers stay as variables because the requests below
  // need the address of a TRemotable* for the object argument.
  const std::unique_ptr<TRemotable> prodOwner(prod), logOwner(log);
  qint32 token = 42;
  // Arguments are passed as addresses of the variables holding them, in parameter order: the
  // token's integer, then the pointer to the object.
  const QByteArray fromProd = requestOf(ApisulLogProd::ISMP::soapInterfaceInfo, "InserePreSMP", {&token, &prod});
  const QByteArray fromLog = requestOf(ApisulLog::ISMP::soapInterfaceInfo, "InserePreSMP", {&token, &log});
  EXPECT_EQ(canonicalXml(fromProd), canonicalXml(fromLog));
  // Equality alone would also hold if both requests lacked the data. The pattern starts at the
  // closing brace of the namespace, so it finds the Nome element whatever its namespace is.
  EXPECT_TRUE(canonicalXml(fromLog).contains(QStringLiteral("}Nome>Ana</>"))) << fromLog.constData();
}
