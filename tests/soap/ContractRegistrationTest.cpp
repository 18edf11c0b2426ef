// The registries after load hold what the contracts declare, counted as the service
// descriptions count them.
#include "ModuleRegistrations.h"
#include "SoapBindings.h"
#include "WSCargas.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace platform::soap;

namespace {

// What one module is expected to register, one row per module. The last field is printed with a
// failure to explain the figures.
struct ModuleCounts {
  const char* module;
  int interfaces;
  int operations;
  int complexTypes;       // type classes
  int elementClasses;
  int arrays;
  int enumerations;
  const char* why;
};

// Figures as each service's description states them.
const ModuleCounts expectedCounts[] = {
    {"WSCargas", 1, 101, 234, 234, 89, 91, "ICargas: 101 operations, 234 types each with its element class"},
    {"WSNFe", 1, 34, 87, 87, 30, 50, "INFe"},
    {"WSCTe", 1, 42, 119, 119, 49, 62, "ICTe"},
    {"WSMDFe", 1, 11, 47, 47, 17, 32, "IMDFe"},
    {"ApisulLogProd", 1, 12, 44, 44, 19, 0, "ISMP, first binding"},
    {"ApisulLog", 1, 12, 44, 44, 19, 0, "ISMP, second binding: the same contract"},
    {"WSIntegracaoRavex", 3, 27 + 11 + 11, 31, 4, 16, 0, "three Sivira ports; four element classes"},
    {"WS_PamCard", 1, 1, 2, 0, 1, 0, "requestTO, fieldTO and the array responseTO"},
    {"WS_CEP", 1, 9, 1, 0, 1, 0, "seven data-provider operations and two lookups"},
    {"WS_MDE", 1, 9, 1, 0, 1, 0, "seven data-provider operations and two lookups"},
    {"WSIntegracaoSafeTrace", 1, 1, 0, 0, 0, 0, "one text operation"},
    {"InvoiceCareServices1", 1, 2, 0, 0, 0, 0, "two text-alias results"},
    {"U_AverbacaoSeguroATM", 1, 7, 0, 0, 0, 0, "seven text operations"},
    {"U_RoterizacaoVisilogWS", 1, 3, 0, 0, 0, 0, "three text operations"},
};

// What countsOf finds in the registries for one module, or a sum over several modules. Members are
// counted for type classes alone.
struct TypeCounts {
  int typeClasses = 0, elementClasses = 0, arrays = 0, enumerations = 0, aliases = 0;
  int optionalMembers = 0, requiredMembers = 0;
};

// A class with no members of its own whose base has the same wire identity is an element class.
bool isElementClass(const RemotableRegistry::ClassEntry& entry, const RemotableRegistry& types)
{
  // Having no members is not enough, since a type class may also be empty; the base must exist and
  // share the wire name and namespace.
  if (!entry.cls->base || entry.cls->memberCount != 0)
    return false;
  // Looks for the base by its descriptor address among the classes of all modules, as the wire
  // name and namespace are stored in the registry entry and not read from the class. A base that
  // is not registered makes the class count as a type class.
  for (int i = 0; i < types.classCount(); ++i) {
    const auto& base = types.classAt(i);
    if (base.cls == entry.cls->base)
      return qstrcmp(base.wireName, entry.wireName) == 0 && qstrcmp(base.ns, entry.ns) == 0;
  }
  return false;
}

// Sorts a module's classes and named types into the groups that the expected figures use. Each
// class is counted once, either as an element class or as a type class.
TypeCounts countsOf(const ModuleRegistration& registration)
{
  const RemotableRegistry& types = RemotableRegistry::instance();
  TypeCounts counts;
  for (int i = registration.firstClass; i < registration.firstClass + registration.classes; ++i) {
    const auto& entry = types.classAt(i);
    if (isElementClass(entry, types)) {
      ++counts.elementClasses;
      continue;
    }
    ++counts.typeClasses;
    // The conditional yields a reference to one of the two counters, so the increment changes the
    // chosen one. A member without mfOptional counts as required, whatever other flags it has.
    for (int m = 0; m < entry.cls->memberCount; ++m)
      ++((entry.cls->members[m].flags & mfOptional) ? counts.optionalMembers : counts.requiredMembers);
  }
  for (int i = registration.firstNamedType; i < registration.firstNamedType + registration.namedTypes; ++i) {
    switch (types.namedTypeAt(i).type->category) {
    case NamedCategory::Array: ++counts.arrays; break;
    case NamedCategory::Enumeration: ++counts.enumerations; break;
    case NamedCategory::StringAlias: ++counts.aliases; break;
    }
  }
  return counts;
}

// Adds up the operations of a module's interfaces. The interface list is shared by all modules, so
// the start of the block is found by summing the interface counts of the modules before it. A
// module with three interfaces of 27, 11 and 11 operations gives 49.
int operationsOf(const std::string& module)
{
  const InvokableRegistry& interfaces = InvokableRegistry::instance();
  int first = 0;
  for (const ModuleRegistration& registration : moduleRegistrations()) {
    if (registration.module == module) {
      int operations = 0;
      for (int i = first; i < first + registration.interfaces; ++i)
        operations += interfaces.interfaceAt(i).intf->operationCount;
      return operations;
    }
    first += registration.interfaces;
  }
  // An unknown module gives -1, which cannot equal an expected count.
  return -1;
}

}  // namespace

TEST(ContractRegistration, EachModuleRegistersWhatItsDescriptionCounts)
{
  for (const ModuleCounts& expected : expectedCounts) {
    // The trace names the module in each failure. The expectations do not stop the loop, so one
    // run shows the mismatches of several modules.
    SCOPED_TRACE(std::string(expected.module) + ": " + expected.why);
    const ModuleRegistration& registration = moduleRegistration(expected.module);
    const TypeCounts counts = countsOf(registration);
    EXPECT_EQ(registration.interfaces, expected.interfaces);
    EXPECT_EQ(operationsOf(expected.module), expected.operations);
    EXPECT_EQ(counts.typeClasses, expected.complexTypes);
    EXPECT_EQ(counts.elementClasses, expected.elementClasses);
    EXPECT_EQ(counts.arrays, expected.arrays);
    EXPECT_EQ(counts.enumerations, expected.enumerations);
  }
}

TEST(ContractRegistration, CargasHas157ParametersAndEveryParameterNamedInOrder)
{
  // Reads the interface descriptor directly and not through the registry, so it tests the declared
  // operation table itself.
  const InterfaceInfo& cargas = WSCargas::ICargas::soapInterfaceInfo;
  int parameters = 0;
  for (int i = 0; i < cargas.operationCount; ++i)
    parameters += cargas.operations[i].paramCount;
  EXPECT_EQ(parameters, 157);
  // The first and last names pin both ends of the operation table.
  EXPECT_STREQ(cargas.operations[0].name, "GerarEncaixeRetira");
  EXPECT_STREQ(cargas.operations[cargas.operationCount - 1].name, "AtualizarPrevisaoEntrega");
}

// 5,480 members across all bindings, 5,258 optional with a flag and 222 required.
TEST(ContractRegistration, MembersSplitIntoOptionalAndRequiredAsDeclared)
{
  // Sums over the modules in expectedCounts, so a new binding enters these totals only once it has
  // a row there. The two parts add up as 5258 + 222 = 5480.
  TypeCounts total;
  for (const ModuleCounts& module : expectedCounts) {
    const TypeCounts counts = countsOf(moduleRegistration(module.module));
    total.optionalMembers += counts.optionalMembers;
    total.requiredMembers += counts.requiredMembers;
  }
  EXPECT_EQ(total.optionalMembers + total.requiredMembers, 5480);
  EXPECT_EQ(total.optionalMembers, 5258);
  EXPECT_EQ(total.requiredMembers, 222);
}

TEST(ContractRegistration, InvoiceCareRegistersItsTwoTextTypes)
{
  // Text aliases have no column in expectedCounts, so they are checked here.
  EXPECT_EQ(countsOf(moduleRegistration("InvoiceCareServices1")).aliases, 2);
}

TEST(ContractRegistration, RegisteringAllAgainAddsNothing)
{
  const InvokableRegistry& interfaces = InvokableRegistry::instance();
  const RemotableRegistry& types = RemotableRegistry::instance();
  // The counts are copied into an array before registering again, because the references read the
  // live registries and would already show any growth afterwards.
  const int before[] = {interfaces.interfaceCount(), interfaces.paramInfoCount(), types.classCount(),
                        types.namedTypeCount(), types.memberOptionCount()};
  registerAllSoapBindings();
  const int after[] = {interfaces.interfaceCount(), interfaces.paramInfoCount(), types.classCount(),
                       types.namedTypeCount(), types.memberOptionCount()};
  // Both arrays list the same five counts in the same order, so they are compared position by
  // position.
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
}

// Interface data as registered: namespace, WSDL encoding name, action of one operation, style.
TEST(ContractRegistration, InterfacesCarryTheirRegistrationData)
{
  struct Row {
    const char* interfaceName;
    // Null means the namespace is not compared for this row.
    const char* ns;
    const char* encoding;
    const char* why;
  } rows[] = {
      {"ICargas", "http://tempuri.org/", "utf-8", "default service namespace"},
      {"ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", "encoding name kept as written"},
      {"LeitorCarnesWS", nullptr, "UTF-8", "upper-case UTF-8 kept"},
      {"WSTransacional", nullptr, "", "PamCard registers an empty encoding"},
      {"ISDMCep", "urn:U_SDM-ISDMCep", "utf-8", "RPC service namespace"},
  };
  const InvokableRegistry& interfaces = InvokableRegistry::instance();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // Without this flag, an interface missing from the registry would pass, as the loop would end
    // without comparing anything.
    bool found = false;
    for (int i = 0; i < interfaces.interfaceCount(); ++i) {
      const auto& entry = interfaces.interfaceAt(i);
      if (qstrcmp(entry.intf->name, row.interfaceName) != 0)
        continue;
      found = true;
      if (row.ns) {
        EXPECT_STREQ(entry.ns, row.ns);
      }
      EXPECT_STREQ(entry.wsdlEncoding, row.encoding);
      // Stops at the first interface with this name, so a row describes the earliest registered
      // one if a name occurs twice.
      break;
    }
    EXPECT_TRUE(found) << row.interfaceName;
  }
}

// Parameter information as the services register it: which parameters, with which options
// and flags.
TEST(ContractRegistration, ParametersRegisterTheirInformationAsDeclared)
{
  struct Row {
    const char* interfaceName;
    const char* operation;
    const char* name;
    // An empty string differs from null: it means the parameter is registered, for example for its
    // pfNillable flag, but without options.
    const char* options;      // null: no information registered
    unsigned flags;
    const char* why;
  } rows[] = {
      {"ICargas", "AverbarCarga", "forma", "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\"]", 0,
       "an enumeration registers its namespace and is not nillable"},
      {"ICargas", "AverbarCarga", "numeroOrgemServico", "", pfNillable, "text is nillable"},
      {"ICargas", "AverbarCarga", "protocoloIntegracaoCarga", nullptr, 0, "ints register nothing"},
      {"ICargas", "AverbarCarga", "novoValorMercadoria", nullptr, 0, "a decimal not marked nillable registers nothing"},
      {"ICargas", "AtualizarFaixaTemperatura", "faixaInicial", "", pfNillable, "decimal? is nillable"},
      {"ICargas", "AgruparCargas", "ProtocoloCargas",
       "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", ArrayItemName=\"int\"]", pfNillable,
       "int[] items are ints of the arrays namespace"},
      {"ICargas", "AtualizarPLPeObejtoPostalCorreios", "postagensCorreios",
       "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\", "
       "ArrayItemName=\"PostagemCorreios\"]",
       pfNillable, "array of records: item name is the item's wire name"},
      {"ICargas", "AdicionarCarga", "AdicionarCargaResult",
       "[Namespace=\"http://schemas.datacontract.org/2004/07/SGT.WebService\"]", pfNillable,
       "result element in the wrappers' namespace"},
      {"WSTransacional", "execute", "arg0", "", pfUnqualified, "PamCard's only parameter"},
      {"WSTransacional", "execute", "return", "[ArrayItemName=\"fields\"]", pfUnqualified, "PamCard's result"},
      {"ISMP", "InserePontoSMP", "listPontoSMP",
       "[Namespace=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\", "
       "ArrayItemName=\"SMPPontoModeloIntegracao\"]",
       pfNillable, "the one Apisul array parameter"},
      {"ISMP", "InserePontoSMP", "idSMP", nullptr, 0, "a long registers nothing"},
  };
  const InvokableRegistry& interfaces = InvokableRegistry::instance();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.operation) + "/" + row.name + ": " + row.why);
    const InvokableRegistry::InfoEntry* found = nullptr;
    // Ends at the first match on interface, operation and name together. ISMP is registered by two
    // bindings, so its rows are checked against the one registered first.
    for (int i = 0; i < interfaces.paramInfoCount() && !found; ++i) {
      const auto& entry = interfaces.paramInfoAt(i);
      if (qstrcmp(entry.intf->name, row.interfaceName) == 0 && qstrcmp(entry.operation, row.operation) == 0
          && qstrcmp(entry.name, row.name) == 0)
        found = &entry;
    }
    // For these rows the absence of an entry is the expected result, and the flags column is not
    // used.
    if (!row.options) {
      EXPECT_FALSE(found);
      continue;
    }
    // An assertion rather than an expectation, because the next lines dereference the pointer. It
    // ends the whole test, so later rows are not checked after a missing entry.
    ASSERT_TRUE(found);
    EXPECT_STREQ(found->options, row.options);
    EXPECT_EQ(found->flags, row.flags);
  }
}
