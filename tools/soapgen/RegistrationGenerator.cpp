/*
 * Builds C++ source text as strings: table rows for a module's interfaces, operations and types,
 * and declarations of the namespace names those rows use. The constructor gives each namespace URI
 * it finds a soapNs name; the other methods only read that map and the module, which is held by
 * reference and must outlive the generator. A name is declared by namespaceConstants when no
 * setting covers its URI, by settingReads otherwise, and the rows must be placed where those
 * declarations are visible.
 */
#include "RegistrationGenerator.h"

#include "CppNames.h"
#include "Text.h"

namespace soapgen {

namespace {

std::string row(const char* kind, const std::string& subject, const std::string& a, const std::string& b,
                const std::string& c, const std::string& flags)
{
  // Arguments are pasted in as source text, so callers pass finished C++ expressions, with
  // "nullptr" for an unused column and "0" for no flags.
  return "    {platform::soap::RegistrationStep::" + std::string(kind) + ", " + subject + ", " + a + ", " + b + ", "
      + c + ", " + flags + "},\n";
}

std::string literalOrNull(const std::string& text, const std::string& same)
{
  // Wire name "Item" gives nullptr for a class Item, but the literal "Item" for a class ItemData.
  return text == same ? "nullptr" : cppLiteral(text);
}

std::string paramFlags(const Info& info)
{
  std::string flags;
  auto add = [&flags](bool on, const char* flag) {
    if (on)
      flags += (flags.empty() ? "" : " | ") + std::string("platform::soap::") + flag;
  };
  add(info.nillable, "pfNillable");
  add(info.unqualified, "pfUnqualified");
  add(info.optional, "pfOptional");
  return flags.empty() ? "0" : flags;
}

}  // namespace

RegistrationGenerator::RegistrationGenerator(const Module& module) : module_(module)
{
  auto add = [this](const std::string& uri) {
    // The number is the map size before insertion plus one, so names follow first use: an
    // interface namespace urn:b becomes soapNs1, an enum namespace urn:a soapNs2. Reordering the
    // loops below renumbers the generated names.
    if (!namespaceNames_.count(uri))
      namespaceNames_.emplace(uri, "soapNs" + std::to_string(namespaceNames_.size() + 1));
  };
  for (const Interface& intf : module.interfaces)
    add(intf.ns);
  for (const EnumType& e : module.enums)
    add(e.ns);
  for (const AliasType& a : module.aliases)
    add(a.ns);
  for (const ArrayType& a : module.arrays)
    add(a.ns);
  for (const ComplexType& c : module.complexes)
    add(c.ns);
}

std::string RegistrationGenerator::ns(const std::string& uri) const
{
  // Throws std::out_of_range for a URI the constructor did not collect.
  return namespaceNames_.at(uri);
}

std::string RegistrationGenerator::namespaceConstants() const
{
  std::string text;
  for (const auto& [uri, name] : namespaceNames_)
    if (!module_.namespaceSettings.count(uri))
      text += "constexpr char " + name + "[] = " + cppLiteral(uri) + ";\n";
  return text;
}

std::string RegistrationGenerator::settingReads() const
{
  std::string text;
  for (const auto& [uri, setting] : module_.namespaceSettings)
    if (namespaceNames_.count(uri))
      text += "  const char* const " + ns(uri) + " = platform::soap::namespaceSetting(" + cppLiteral(setting) + ", "
          + cppLiteral(uri) + ");\n";
  return text;
}

std::string RegistrationGenerator::tableStorage() const
{
  // A static table would be initialised once and keep the namespaces read by the first
  // registration.
  return settingReads().empty() ? "static " : "";
}

// A text of the table; one that holds a namespace read from a setting is built at registration.
std::string RegistrationGenerator::textOf(const std::string& value) const
{
  for (const auto& [uri, setting] : module_.namespaceSettings) {
    const auto at = value.find(uri);
    // With a setting on urn:a, the value "urn:a#Get" splits into "", the soapNs name and "#Get".
    // The QByteArray must come first, because + between two plain character pointers does not
    // compile.
    if (at != std::string::npos && namespaceNames_.count(uri))
      return "platform::soap::lastingText(QByteArray(" + cppLiteral(value.substr(0, at)) + ") + " + ns(uri) + " + "
          + cppLiteral(value.substr(at + uri.size())) + ")";
  }
  return cppLiteral(value);
}

std::string RegistrationGenerator::interfaceRows() const
{
  std::string text;
  // Separate passes put the rows of all interfaces before any invoke options, and those before any
  // operation.
  for (const Interface& intf : module_.interfaces) {
    const std::string subject = "&" + intf.name + "::soapInterfaceInfo";
    text += row("Interface", subject, ns(intf.ns), cppLiteral(intf.encoding), "nullptr", "0");
    text += row("DefaultSoapAction", subject, textOf(intf.action), "nullptr", "nullptr", "0");
  }
  for (const Interface& intf : module_.interfaces)
    if (intf.document)
      text += row("InvokeOptions", "&" + intf.name + "::soapInterfaceInfo", "nullptr", "nullptr", "nullptr",
                  "platform::soap::ioDocument");
  for (const Interface& intf : module_.interfaces)
    text += operationRows(intf);
  return text;
}

std::string RegistrationGenerator::operationRows(const Interface& intf) const
{
  const std::string subject = "&" + intf.name + "::soapInterfaceInfo";
  std::string text;
  for (const Operation& op : intf.operations) {
    const std::string name = cppLiteral(op.name);
    if (op.method.registered)
      text += row("MethodInfo", subject, name, textOf(op.method.options), "nullptr", paramFlags(op.method));
    for (const Param& p : op.params)
      if (p.info.registered)
        text += row("ParamInfo", subject, name, cppLiteral(p.name), textOf(p.info.options), paramFlags(p.info));
    if (op.resultInfo.registered)
      text += row("ParamInfo", subject, name, cppLiteral(op.resultName), textOf(op.resultInfo.options),
                  paramFlags(op.resultInfo));
  }
  return text;
}

std::string RegistrationGenerator::complexRows(int index) const
{
  const ComplexType& type = module_.complexes[index];
  const std::string subject = "&" + type.name + "::soapClassInfo";
  std::string text = row("ComplexClass", subject, ns(type.ns), "nullptr", literalOrNull(type.wire, type.name), "0");
  for (const Member& member : type.members)
    if (!member.itemOption.empty())
      text += row("MemberOption", subject, cppLiteral(member.name),
                  cppLiteral("[ArrayItemName=\"" + member.itemOption + "\"]"), "nullptr", "0");
  // The element class shares the namespace and wire name of its type, but the wire name is
  // compared with its own class name, so one row may hold nullptr and the other a literal.
  if (!type.elementClass.empty())
    text += row("ComplexClass", "&" + type.elementClass + "::soapClassInfo", ns(type.ns), "nullptr",
                literalOrNull(type.wire, type.elementClass), "0");
  return text;
}

std::string RegistrationGenerator::typeRows() const
{
  const CppNames names(module_);
  std::string text;
  for (const TypeRef& type : module_.namedOrder) {
    const std::string name = names.namedName(type);
    // Any kind other than Enumeration or Alias is looked up in arrays, so namedOrder must hold no
    // complex types; those come from complexOrder below.
    const std::string& uri = type.kind == TypeRef::Kind::Enumeration ? module_.enums[type.index].ns
        : type.kind == TypeRef::Kind::Alias                          ? module_.aliases[type.index].ns
                                                                     : module_.arrays[type.index].ns;
    const std::string& wire = type.kind == TypeRef::Kind::Enumeration ? module_.enums[type.index].wire
        : type.kind == TypeRef::Kind::Alias                           ? module_.aliases[type.index].wire
                                                                      : module_.arrays[type.index].wire;
    text += row("NamedType", "&" + names.namedInfo(type), ns(uri), "nullptr", literalOrNull(wire, name), "0");
  }
  for (int index : module_.complexOrder)
    text += complexRows(index);
  return text;
}

std::string RegistrationGenerator::rows() const
{
  return interfaceRows() + typeRows();
}

}  // namespace soapgen
