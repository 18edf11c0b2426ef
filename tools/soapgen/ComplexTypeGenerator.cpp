/*
 * Writes the C++ text for one complex type of the module in three pieces: the class declaration,
 * the inline accessors and the static tables that describe its members. Each entry point takes an
 * index into module_.complexes and puts its piece together from templates and per-member strings.
 * The pieces must agree with one another: field names, the `_Specified` flags, the destructor and
 * soapMembers are declared in one and defined or referred to in another. A change to one of them
 * therefore has to be made in all.
 */
#include "ComplexTypeGenerator.h"

#include "CodeTemplate.h"
#include "MemberAccessors.h"
#include "Templates.h"
#include "Text.h"

namespace soapgen {

std::string ComplexTypeGenerator::baseOf(const ComplexType& type) const
{
  // A negative index means that the type has no base of its own in the module; it then derives
  // directly from the library's root class.
  return type.base >= 0 ? names_.qualified(module_.complexes[type.base].name) : "platform::soap::TRemotable";
}

// Looks at the type's own members only, not at inherited ones. declaration() and tables() both ask
// this, so a destructor is declared exactly when it is also defined.
bool ComplexTypeGenerator::ownsObjects(const ComplexType& type) const
{
  for (const Member& member : type.members)
    if (names_.holdsObject(member.type) || names_.holdsObjectItems(member.type))
      return true;
  return false;
}

std::string ComplexTypeGenerator::accessorDeclarations(const ComplexType& type) const
{
  std::string text;
  for (const Member& member : type.members) {
    // inlineDefinitions() derives its signatures from the same call, which keeps declaration and
    // definition alike.
    const MemberAccessors a = MemberAccessors::of(member, type, names_);
    text += "  " + a.returnType + " " + a.getter + "() const;\n";
    text += "  void set" + member.name + "(" + a.paramType + " value);\n";
    if (member.optional)
      text += "  bool " + member.name + "_Specified() const;\n";
  }
  return text;
}

std::string ComplexTypeGenerator::fieldDeclarations(const ComplexType& type) const
{
  // Without members there is no soapMembers array either; tables() follows the same rule and
  // writes nullptr in its place.
  if (type.members.empty())
    return {};
  std::string text = "\nprivate:\n";
  for (const Member& member : type.members) {
    const MemberAccessors a = MemberAccessors::of(member, type, names_);
    // Fields are the member's name with an F in front: an optional member Price gives FPrice and
    // FPrice_Specified, the latter false until the setter runs.
    text += "  " + a.fieldType + " F" + member.name + a.fieldInit + ";\n";
    if (member.optional)
      text += "  bool F" + member.name + "_Specified = false;\n";
  }
  return text + "  static const platform::soap::MemberInfo soapMembers[];\n";
}

std::string ComplexTypeGenerator::declaration(int index) const
{
  const ComplexType& type = module_.complexes[index];
  std::string text = fill(templates::complexClass,
                          {{"wire", type.wire},
                           {"ns", type.ns},
                           {"name", type.name},
                           {"base", baseOf(type)},
                           {"destructor", ownsObjects(type) ? "  ~" + type.name + "() override;\n" : ""},
                           {"accessors", accessorDeclarations(type)},
                           {"fields", fieldDeclarations(type)}});
  // The element class is a second class derived from the one just written, so it has to come after
  // it.
  if (!type.elementClass.empty())
    text += fill(templates::elementClass,
                 {{"wire", type.wire}, {"ns", type.ns}, {"name", type.elementClass}, {"base", type.name}});
  return text;
}

std::string ComplexTypeGenerator::inlineDefinitions(int index) const
{
  const ComplexType& type = module_.complexes[index];
  std::string text;
  for (const Member& member : type.members) {
    const MemberAccessors a = MemberAccessors::of(member, type, names_);
    const std::string owner = type.name + "::";
    text += "inline " + a.returnType + " " + owner + a.getter + "() const { return " + a.getExpression + "; }\n";
    // The setter of an optional member also marks it as specified: for Price it assigns FPrice and
    // then sets FPrice_Specified to true. No generated accessor sets the flag back.
    text += "inline void " + owner + "set" + member.name + "(" + a.paramType + " value) { F" + member.name
        + " = " + a.setExpression + ";" + (member.optional ? " F" + member.name + "_Specified = true;" : "")
        + " }\n";
    if (member.optional)
      text += "inline bool " + owner + member.name + "_Specified() const { return F" + member.name + "_Specified; }\n";
  }
  // The blank line separates this type from the next; a type without members adds nothing at all.
  return text.empty() ? text : text + "\n";
}

// Gives a C++ expression, not a number: an optional and nillable member yields
// "platform::soap::mfOptional | platform::soap::mfNillable", and one without flags yields "0".
std::string ComplexTypeGenerator::flagsOf(const Member& member) const
{
  std::string flags;
  auto add = [&flags](bool on, const char* flag) {
    if (on)
      flags += (flags.empty() ? "" : " | ") + std::string("platform::soap::") + flag;
  };
  add(member.optional, "mfOptional");
  add(member.nillable, "mfNillable");
  add(member.inlined, "mfInline");
  add(member.unqualified, "mfUnqualified");
  add(member.reference, "mfReference");
  return flags.empty() ? "0" : flags;
}

std::string ComplexTypeGenerator::memberRows(const ComplexType& type) const
{
  std::string rows;
  // Position of the member's name in the single text that holds all names. Each name takes its
  // length plus one separating character, so Id, Name and Total start at 0, 3 and 8. The rows must
  // keep the order in which tables() collects the names, or they would point at the wrong ones.
  std::size_t offset = 0;
  for (const Member& member : type.members) {
    // The generated static_cast turns a pointer to a member of the derived class into one of
    // TRemotable, a conversion C++ does not make implicitly. That gives the flag pointers of all
    // classes one common type; a member that is not optional has none.
    rows += fill(templates::memberRow,
                 {{"offset", std::to_string(offset)},
                  {"type", names_.typeRefInit(member.type)},
                  {"flags", flagsOf(member)},
                  {"designator", names_.fieldDesignator(member.type)},
                  {"storage", names_.storage(member.type)},
                  {"owner", type.name},
                  {"name", member.name},
                  {"specified", member.optional ? "static_cast<bool platform::soap::TRemotable::*>(&" + type.name
                                                      + "::F" + member.name + "_Specified)"
                                                : "nullptr"}});
    offset += member.name.size() + 1;
  }
  return rows;
}

std::string ComplexTypeGenerator::tables(int index) const
{
  const ComplexType& type = module_.complexes[index];
  std::vector<std::string> names;
  for (const Member& member : type.members)
    names.push_back(member.name);
  // The type's name is part of the variable's, so the tables of several types can stand in one
  // source file.
  const std::string namesVariable = "soapMemberNames_" + type.name;
  // The names go into an unnamed namespace, while soapMembers stays outside it because it defines
  // a static member of the class.
  const std::string members = type.members.empty()
      ? std::string()
      : "namespace {\nconst char " + namesVariable + "[] = " + cppBlockLiteral(names) + ";\n}  // namespace\n\n"
          + "const platform::soap::MemberInfo " + type.name + "::soapMembers[] = {\n" + memberRows(type) + "};\n\n";
  // The base is linked by the address of its soapClassInfo, so a type's table lists only the
  // members it adds. The count comes from the same list as the rows and must match them.
  std::string text = fill(templates::classTable,
                          {{"members", members},
                           {"name", type.name},
                           {"base", type.base >= 0 ? "&" + module_.complexes[type.base].name + "::soapClassInfo" : "nullptr"},
                           {"memberTable", type.members.empty() ? "nullptr" : "soapMembers"},
                           {"memberCount", std::to_string(type.members.size())},
                           {"memberNames", type.members.empty() ? "nullptr" : namesVariable},
                           {"destructor", ownsObjects(type) ? fill(templates::destructor, {{"name", type.name}}) : ""}});
  // The element class adds no members, so its table is empty and refers to the type's own table as
  // its base. It owns nothing itself and gets no destructor.
  if (!type.elementClass.empty())
    text += fill(templates::classTable, {{"members", ""},
                                         {"name", type.elementClass},
                                         {"base", "&" + type.name + "::soapClassInfo"},
                                         {"memberTable", "nullptr"},
                                         {"memberCount", "0"},
                                         {"memberNames", "nullptr"},
                                         {"destructor", ""}});
  return text;
}

}  // namespace soapgen
