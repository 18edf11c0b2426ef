/*
 * Loads a module description and turns its names into a resolved Module. gather() parses the root
 * file and its includes into one Gathered, keeping the type declarations that apply to this
 * module. The resolve steps then run in a fixed order over shared state: class names are
 * registered in classes_ first, so that lookup() can turn a name into a TypeRef, and array,
 * element, member and interface types follow. Types refer to each other by index into the module's
 * vectors, which only grow. Conflicts found on the way are thrown as ContractError.
 */
#include "ContractError.h"
#include "ContractFile.h"
#include "ModuleModel.h"
#include "Text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace soapgen {

namespace {

namespace fs = std::filesystem;

const std::map<std::string, Scalar> scalarNames{
    {"string", Scalar::String},   {"int", Scalar::Int},         {"long", Scalar::Long},
    {"short", Scalar::Short},     {"unsignedByte", Scalar::UnsignedByte},
    {"double", Scalar::Double},   {"boolean", Scalar::Boolean}, {"decimal", Scalar::Decimal},
    {"dateTime", Scalar::DateTime}, {"anyType", Scalar::AnyType}, {"StreamBody", Scalar::StreamBody},
    {"xml", Scalar::Xml}};

const char arraysNamespace[] = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
const char messageNamespace[] = "http://schemas.microsoft.com/Message";

// Gives the name used on the wire, which differs from the contract's name for two scalars:
// StreamBody gives base64Binary and Xml gives schema.
std::string xsdName(Scalar scalar)
{
  switch (scalar) {
  case Scalar::String: return "string";
  case Scalar::Int: return "int";
  case Scalar::Long: return "long";
  case Scalar::Short: return "short";
  case Scalar::UnsignedByte: return "unsignedByte";
  case Scalar::Double: return "double";
  case Scalar::Boolean: return "boolean";
  case Scalar::Decimal: return "decimal";
  case Scalar::DateTime: return "dateTime";
  case Scalar::AnyType: return "anyType";
  case Scalar::StreamBody: return "base64Binary";
  case Scalar::Xml: return "schema";
  }
  return {};
}

std::string readFile(const fs::path& path, const Place& from)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw ContractError(from.file, from.line, "cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The declarations that apply to one module, in file order, includes expanded.
struct Gathered {
  // These prefixes exist without a declaration. A file may repeat one with the same URI, but
  // gather() rejects another URI.
  std::map<std::string, std::string> namespaces{{"xsd", "http://www.w3.org/2001/XMLSchema"},
                                                {"arr", arraysNamespace},
                                                {"msg", messageNamespace}};
  // Short module names used in a declaration's module list, mapped to full names; see addType().
  std::map<std::string, std::string> letters;
  std::vector<InterfaceDecl> interfaces;
  // One of complex and named is set. Both point into a ContractFile owned by files, and className
  // is the name chosen for this module.
  struct Type {
    const ComplexDecl* complex = nullptr;
    const NamedDecl* named = nullptr;
    std::string className;
  };
  std::vector<Type> types;
  std::vector<ElementRename> renames;
  std::vector<std::string> order;
  // Kept until the resolver is gone, because types and the resolver's declaration lists point into
  // these objects.
  std::vector<std::unique_ptr<ContractFile>> files;
};

// Single use: resolve() moves the module out, and the gathered state is not reset.
class Resolver {
public:
  Module resolve(const std::string& path)
  {
    const fs::path file(path);
    gather(file, {path, 0}, true);
    module_.sourceFile = file.filename().string();
    // The order of these steps matters. Names must exist before lookups, declared arrays need
    // their items before arrayOf() searches them, and element classes must be registered before
    // members and parameters can name them. resolveOrder() comes last because members and
    // interfaces may still add arrays.
    declareClasses();
    resolveNamedTypes();
    resolveElements();
    resolveComplexTypes();
    resolveInterfaces();
    resolveOrder();
    return std::move(module_);
  }

private:
  // Parses one file and merges it into g_, recursing into includes at the point where they stand,
  // so declarations keep file order. The file's prefixes, letters and order list are merged before
  // its items, so included files see those of the file that includes them.
  void gather(const fs::path& path, const Place& from, bool root)
  {
    // Files that include each other would recurse forever; the seventeenth open file is refused.
    if (++includeDepth_ > 16)
      throw ContractError(from.file, from.line, "includes nested too deep");
    auto file = std::make_unique<ContractFile>(parseContractFile(path.string(), readFile(path, from)));
    if (root) {
      if (file->module != path.stem().string())
        throw ContractError(path.string(), 1, "the first line must be \"module " + path.stem().string() + "\"");
      module_.name = file->module;
    } else if (!file->module.empty()) {
      throw ContractError(path.string(), 1, "an included file has no module line");
    }
    for (const auto& [prefix, uri] : file->namespaces) {
      const auto known = g_.namespaces.find(prefix);
      if (known != g_.namespaces.end() && known->second != uri)
        throw ContractError(path.string(), 0, "prefix " + prefix + " is bound to two namespaces");
      g_.namespaces[prefix] = uri;
    }
    for (const auto& [uri, setting] : file->namespaceSettings) {
      const auto known = module_.namespaceSettings.find(uri);
      if (known != module_.namespaceSettings.end() && known->second != setting)
        throw ContractError(path.string(), 0, "namespace " + uri + " is bound to two settings");
      module_.namespaceSettings[uri] = setting;
    }
    g_.letters.insert(file->letters.begin(), file->letters.end());
    g_.renames.insert(g_.renames.end(), file->elementRenames.begin(), file->elementRenames.end());
    g_.order.insert(g_.order.end(), file->order.begin(), file->order.end());
    for (const auto& [kind, index] : file->items) {
      switch (kind) {
      case ContractFile::ItemKind::Include:
        // A relative include path starts from the directory of the including file.
        gather(path.parent_path() / file->includes[index], {path.string(), 0}, false);
        break;
      case ContractFile::ItemKind::Interface: g_.interfaces.push_back(file->interfaces[index]); break;
      case ContractFile::ItemKind::Complex: addType(&file->complexes[index], nullptr); break;
      case ContractFile::ItemKind::Named: addType(nullptr, &file->named[index]); break;
      }
    }
    g_.files.push_back(std::move(file));
    --includeDepth_;
  }

  // Adds a declaration when it applies to this module, under this module's class name.
  void addType(const ComplexDecl* complex, const NamedDecl* named)
  {
    const std::vector<ModuleClass>& in = complex ? complex->in : named->in;
    const std::string& className = complex ? complex->className : named->className;
    // No module list means the type belongs to all modules.
    if (in.empty())
      return g_.types.push_back({complex, named, className});
    // The first entry that names this module wins and may give its own class name. With letter A
    // mapped to Orders, an entry for A applies when module_.name is Orders. Without a match the
    // type is left out, and a later use of its name fails in lookup() unless another declaration
    // supplies it.
    for (const ModuleClass& entry : in) {
      const auto letter = g_.letters.find(entry.module);
      const std::string& moduleName = letter == g_.letters.end() ? entry.module : letter->second;
      if (moduleName == module_.name)
        return g_.types.push_back({complex, named, entry.className.empty() ? className : entry.className});
    }
  }

  std::string uriOf(const std::string& prefix, const Place& place) const
  {
    const auto found = g_.namespaces.find(prefix);
    if (found == g_.namespaces.end())
      throw ContractError(place.file, place.line, "namespace prefix \"" + prefix + "\" is not declared");
    return found->second;
  }

  void declareName(const std::string& name, TypeRef ref, const Place& place)
  {
    if (!classes_.emplace(name, ref).second)
      throw ContractError(place.file, place.line, "class " + name + " is declared twice in " + module_.name);
  }

  // Registers every type's class name and adds its entry to the module, leaving base, members and
  // array items for later steps. Types may thus refer to ones declared further down.
  void declareClasses()
  {
    for (const Gathered::Type& type : g_.types) {
      if (type.complex) {
        declareName(type.className, {TypeRef::Kind::Complex, Scalar::String, int(module_.complexes.size())}, type.complex->place);
        module_.complexes.push_back({type.className, uriOf(type.complex->prefix, type.complex->place), type.complex->wire, -1, {}, {}});
        // Stays parallel to module_.complexes: position i in one is position i in the other.
        complexDecls_.push_back(type.complex);
      } else {
        const NamedDecl& decl = *type.named;
        const std::string ns = uriOf(decl.prefix, decl.place);
        TypeRef ref;
        switch (decl.kind) {
        case NamedDecl::Kind::Enumeration:
          ref = {TypeRef::Kind::Enumeration, Scalar::String, int(module_.enums.size())};
          module_.enums.push_back({type.className, ns, decl.wire, decl.values});
          break;
        case NamedDecl::Kind::StringAlias:
          ref = {TypeRef::Kind::Alias, Scalar::String, int(module_.aliases.size())};
          module_.aliases.push_back({type.className, ns, decl.wire});
          break;
        case NamedDecl::Kind::Array:
          ref = {TypeRef::Kind::Array, Scalar::String, int(module_.arrays.size())};
          module_.arrays.push_back({type.className, ns, decl.wire, {}});
          // Parallel to the start of module_.arrays; arrayOf() later appends entries that have no
          // declaration.
          arrayDecls_.push_back(&decl);
          break;
        }
        declareName(type.className, ref, decl.place);
        module_.namedOrder.push_back(ref);
      }
    }
  }

  TypeRef lookup(const std::string& name, const Place& place) const
  {
    const auto scalar = scalarNames.find(name);
    if (scalar != scalarNames.end())
      return {TypeRef::Kind::Scalar, scalar->second, -1};
    const auto found = classes_.find(name);
    if (found == classes_.end())
      throw ContractError(place.file, place.line, "type " + name + " is not declared in " + module_.name);
    return found->second;
  }

  // Declared array items are looked up before element classes are registered, so they cannot name
  // one.
  void resolveNamedTypes()
  {
    for (std::size_t i = 0; i < arrayDecls_.size(); ++i)
      module_.arrays[i].item = lookup(arrayDecls_[i]->item, arrayDecls_[i]->place);
  }

  std::string wireOf(const TypeRef& type) const
  {
    switch (type.kind) {
    case TypeRef::Kind::Complex: return module_.complexes[type.index].wire;
    case TypeRef::Kind::Enumeration: return module_.enums[type.index].wire;
    case TypeRef::Kind::Alias: return module_.aliases[type.index].wire;
    case TypeRef::Kind::Array: return module_.arrays[type.index].wire;
    default: return xsdName(type.scalar);
    }
  }

  // Plain scalars give an empty string, which options() reads as no namespace; StreamBody has one
  // of its own.
  std::string namespaceOf(const TypeRef& type) const
  {
    switch (type.kind) {
    case TypeRef::Kind::Complex: return module_.complexes[type.index].ns;
    case TypeRef::Kind::Enumeration: return module_.enums[type.index].ns;
    case TypeRef::Kind::Alias: return module_.aliases[type.index].ns;
    case TypeRef::Kind::Array: return module_.arrays[type.index].ns;
    default: return type.scalar == Scalar::StreamBody ? messageNamespace : std::string();
    }
  }

  // The scalar field counts for the Scalar kind alone, because TypeRefs of other kinds carry
  // String there as a filler.
  bool sameType(const TypeRef& a, const TypeRef& b) const
  {
    return a.kind == b.kind && a.index == b.index && a.element == b.element
        && (a.kind != TypeRef::Kind::Scalar || a.scalar == b.scalar);
  }

  // The array type of items of that type: a declared one, else one made by rule.
  TypeRef arrayOf(const TypeRef& item)
  {
    // A declared or earlier made array with the same item is reused, so each item type gets at
    // most one made array.
    for (std::size_t i = 0; i < module_.arrays.size(); ++i)
      if (sameType(module_.arrays[i].item, item))
        return {TypeRef::Kind::Array, Scalar::String, int(i)};
    // The wire name follows the item, so int gives ArrayOfint. If that class name is taken, the
    // class becomes ArrayOfint2, then ArrayOfint3, and the wire name stays ArrayOfint.
    const std::string wire = "ArrayOf" + wireOf(item);
    std::string name = wire;
    for (int digit = 2; classes_.count(name); ++digit)
      name = wire + std::to_string(digit);
    const std::string ns = item.kind == TypeRef::Kind::Scalar ? arraysNamespace : namespaceOf(item);
    const TypeRef ref{TypeRef::Kind::Array, Scalar::String, int(module_.arrays.size())};
    module_.arrays.push_back({name, ns, wire, item});
    classes_.emplace(name, ref);
    automaticArrays_.push_back(ref);
    return ref;
  }

  // Resolves a type as used by a member, parameter or result. It may append to module_.arrays, so
  // references into that vector must not be held across a call.
  TypeRef typeOf(const TypeUse& use, const Place& place)
  {
    const TypeRef ref = lookup(use.name, place);
    if (use.array && ref.kind == TypeRef::Kind::Scalar && ref.scalar == Scalar::Xml)
      throw ContractError(place.file, place.line, "arrays of XML documents are not supported");
    return use.array ? arrayOf(ref) : ref;
  }

  // Steers the optional and nillable defaults in member() and param(). Decimal and DateTime fall
  // into the default case and count as values, although the generated code passes them as objects.
  static bool isValue(const TypeRef& type)
  {
    if (type.kind == TypeRef::Kind::Enumeration)
      return true;
    if (type.kind != TypeRef::Kind::Scalar)
      return false;
    switch (type.scalar) {
    case Scalar::String:
    case Scalar::AnyType:
    case Scalar::StreamBody:
    case Scalar::Xml: return false;
    default: return true;
    }
  }

  Member member(const MemberDecl& decl, const ComplexDecl& owner)
  {
    Member m;
    m.name = decl.name;
    m.type = typeOf(decl.type, owner.place);
    const bool value = isValue(m.type);
    const char mark = decl.type.mark;
    // The notation sets the defaults from the mark. Under wcf, an unmarked string is optional and
    // nillable and an unmarked int just optional; under asmx, the string is optional and not
    // nillable, and int? is nillable and not optional. Any other notation looks at the question
    // mark alone.
    if (owner.notation == "wcf") {
      m.optional = mark != '!';
      m.nillable = !value || mark == '?';
    } else if (owner.notation == "asmx") {
      m.optional = !value && mark != '!';
      m.nillable = value && mark == '?';
    } else {
      m.nillable = mark == '?';
    }
    // Flags override the notation's defaults. Of two opposite flags the later test wins: required
    // over optional, notnil over nillable.
    const Flags& f = decl.flags;
    if (f.count("optional")) m.optional = true;
    if (f.count("required")) m.optional = false;
    if (f.count("nillable")) m.nillable = true;
    if (f.count("notnil")) m.nillable = false;
    m.inlined = f.count("inline") > 0;
    m.unqualified = owner.unqualified || f.count("unqualified") > 0;
    m.reference = f.count("ref") > 0;
    // An explicit item name wins. Otherwise the item's wire name is used, so an array of int gets
    // int, unless the array is inline or opts out.
    if (m.type.kind == TypeRef::Kind::Array) {
      const auto item = f.find("item");
      if (item != f.end())
        m.itemOption = item->second;
      else if (!m.inlined && !f.count("no-item-option"))
        m.itemOption = wireOf(module_.arrays[m.type.index].item);
    } else if (f.count("item") || f.count("inline")) {
      throw ContractError(owner.place.file, owner.place.line, decl.name + ": item and inline apply to arrays only");
    }
    return m;
  }

  int totalMembers(int index) const
  {
    int total = 0;
    for (; index >= 0; index = module_.complexes[index].base)
      total += int(module_.complexes[index].members.size());
    return total;
  }

  // Fills in bases and members, then checks the counts in a second loop, because a base may be
  // declared after the class that derives from it.
  void resolveComplexTypes()
  {
    for (std::size_t i = 0; i < complexDecls_.size(); ++i) {
      const ComplexDecl& decl = *complexDecls_[i];
      if (!decl.base.empty()) {
        const TypeRef base = lookup(decl.base, decl.place);
        if (base.kind != TypeRef::Kind::Complex || base.element)
          throw ContractError(decl.place.file, decl.place.line, decl.base + " is not a complex type class");
        module_.complexes[i].base = base.index;
      }
      std::set<std::string> names;
      for (const MemberDecl& m : decl.members) {
        if (!names.insert(m.name).second)
          throw ContractError(decl.place.file, decl.place.line, "member " + m.name + " is listed twice");
        module_.complexes[i].members.push_back(member(m, decl));
      }
    }
    for (std::size_t i = 0; i < complexDecls_.size(); ++i) {
      const ComplexDecl& decl = *complexDecls_[i];
      if (decl.memberCount >= 0 && totalMembers(int(i)) != decl.memberCount)
        throw ContractError(decl.place.file, decl.place.line,
                            decl.className + " has " + std::to_string(totalMembers(int(i))) + " members, not "
                                + std::to_string(decl.memberCount));
      for (int base = module_.complexes[i].base, steps = 0; base >= 0; base = module_.complexes[base].base)
        if (++steps > 64 || base == int(i))
          throw ContractError(decl.place.file, decl.place.line, decl.className + " derives from itself");
    }
  }

  // Settles each type's element class in three passes: the declaration's own choice, then renames,
  // then registration. Registering last lets a rename resolve a name clash before it is reported.
  void resolveElements()
  {
    for (std::size_t i = 0; i < complexDecls_.size(); ++i) {
      const ComplexDecl& decl = *complexDecls_[i];
      module_.complexes[i].elementClass = decl.element ? *decl.element : decl.elementsByWire ? decl.wire : std::string();
    }
    for (const ElementRename& rename : g_.renames) {
      const TypeRef type = lookup(rename.typeClass, rename.place);
      if (type.kind != TypeRef::Kind::Complex || type.element)
        throw ContractError(rename.place.file, rename.place.line, rename.typeClass + " is not a complex type");
      module_.complexes[type.index].elementClass = rename.element;
    }
    for (std::size_t i = 0; i < complexDecls_.size(); ++i) {
      const std::string& element = module_.complexes[i].elementClass;
      if (!element.empty() && !classes_.emplace(element, TypeRef{TypeRef::Kind::Complex, Scalar::String, int(i), true}).second)
        throw ContractError(complexDecls_[i]->place.file, complexDecls_[i]->place.line,
                            "the element class " + element + " of " + module_.complexes[i].name
                                + " is taken; name it with \"element <Name> of " + module_.complexes[i].name + "\"");
    }
  }

  // Builds the bracketed option text. Namespace urn:a and item int give [Namespace="urn:a",
  // ArrayItemName="int"]; an empty part is left out, and two empty parts give an empty string.
  static std::string options(const std::string& ns, const std::string& item)
  {
    std::string text;
    if (!ns.empty())
      text = "Namespace=\"" + ns + "\"";
    if (!item.empty())
      text += (text.empty() ? "" : ", ") + std::string("ArrayItemName=\"") + item + "\"";
    return text.empty() ? text : "[" + text + "]";
  }

  // Resolves a parameter and its registration details. In wcf mode the defaults come from the
  // type: an unmarked string is registered and nillable, an unmarked enumeration registered only,
  // an unmarked int neither, and int? both. In other modes nothing is registered without a flag.
  Param param(const ParamDecl& decl, const InterfaceDecl& intf, const Place& place)
  {
    Param p;
    p.name = decl.name;
    p.type = typeOf(decl.type, place);
    p.direction = decl.direction == "in-out" ? Param::Direction::InOut
        : decl.direction == "out"            ? Param::Direction::Out
                                             : Param::Direction::In;
    const Flags& f = decl.flags;
    const bool marked = decl.type.mark == '?';
    std::string ns, item;
    if (intf.paramsMode == "wcf") {
      const bool stream = p.type.kind == TypeRef::Kind::Scalar && p.type.scalar == Scalar::StreamBody;
      p.info.registered = !isValue(p.type) || p.type.kind == TypeRef::Kind::Enumeration || marked;
      p.info.nillable = (!isValue(p.type) && !stream) || marked;
      ns = namespaceOf(p.type);
      if (p.type.kind == TypeRef::Kind::Array)
        item = wireOf(module_.arrays[p.type.index].item);
    }
    // Flags come after the mode's defaults so that they override them.
    if (f.count("info")) p.info.registered = true;
    if (f.count("noinfo")) p.info.registered = false;
    if (f.count("nillable")) p.info.nillable = true;
    if (f.count("notnil")) p.info.nillable = false;
    if (f.count("unqualified")) p.info.unqualified = true;
    if (f.count("ns")) ns = uriOf(f.at("ns"), place);
    if (f.count("item")) item = f.at("item");
    p.info.options = options(ns, item);
    return p;
  }

  // Resolves parameters first, then the result, whose settings start from the interface's defaults
  // and are overlaid by the operation's own flags.
  Operation operation(const OperationDecl& decl, const InterfaceDecl& intf)
  {
    Operation op{decl.name, {}, {}, {}, {}, {}};
    std::set<std::string> names;
    for (const ParamDecl& p : decl.params) {
      if (!names.insert(p.name).second)
        throw ContractError(decl.place.file, decl.place.line, "parameter " + p.name + " is listed twice");
      op.params.push_back(param(p, intf, decl.place));
    }
    if (decl.result)
      op.result = typeOf(*decl.result, decl.place);
    Flags flags = intf.resultDefaults;
    std::string ns = intf.resultPrefix.empty() ? std::string() : uriOf(intf.resultPrefix, intf.place);
    // A default of {op}Result turns into AddResult for operation Add; a name flag below replaces
    // it.
    op.resultName = replaceAll(intf.resultName, "{op}", decl.name);
    for (const auto& [key, value] : decl.resultFlags) {
      if (key == "name") op.resultName = value;
      else if (key == "ns") ns = uriOf(value, decl.place);
      else flags[key] = value;
    }
    // Any result flag, like interface defaults, makes the method registered, and that requires a
    // result name.
    op.method.registered = intf.hasResultDefaults || !decl.resultFlags.empty();
    if (op.method.registered && op.resultName.empty())
      throw ContractError(decl.place.file, decl.place.line, "the result needs a name (name=...)");
    op.method.options = op.method.registered ? "[ReturnName=\"" + op.resultName + "\"]" : std::string();
    op.method.optional = flags.count("optional") > 0;
    op.method.nillable = flags.count("nillable") > 0;
    op.method.unqualified = flags.count("unqualified") > 0;
    const std::string item = flags.count("item") ? flags.at("item") : std::string();
    op.resultInfo.registered = !ns.empty() || !item.empty();
    op.resultInfo.options = options(ns, item);
    op.resultInfo.nillable = op.method.nillable;
    op.resultInfo.unqualified = op.method.unqualified;
    return op;
  }

  void resolveInterfaces()
  {
    for (const InterfaceDecl& decl : g_.interfaces) {
      Interface intf{decl.name, uriOf(decl.prefix, decl.place), decl.encoding, decl.action,
                     decl.style == "document", {}};
      // Each known prefix in braces is replaced by its URI: with t bound to urn:t, {t}/Add becomes
      // urn:t/Add.
      for (const auto& [prefix, uri] : g_.namespaces)
        intf.action = replaceAll(intf.action, "{" + prefix + "}", uri);
      std::set<std::string> names;
      for (const OperationDecl& op : decl.operations) {
        if (!names.insert(op.name).second)
          throw ContractError(op.place.file, op.place.line, "operation " + op.name + " is listed twice");
        intf.operations.push_back(operation(op, decl));
      }
      module_.interfaces.push_back(std::move(intf));
    }
  }

  // Builds the final orders: declaration order with made arrays after the declared types, then the
  // types from the order list moved to the front.
  void resolveOrder()
  {
    module_.namedOrder.insert(module_.namedOrder.end(), automaticArrays_.begin(), automaticArrays_.end());
    for (std::size_t i = 0; i < module_.complexes.size(); ++i)
      module_.complexOrder.push_back(int(i));
    std::vector<TypeRef> namedFirst;
    std::vector<int> complexFirst;
    for (const std::string& name : g_.order) {
      const TypeRef ref = lookup(name, {module_.sourceFile, 0});
      if (ref.kind == TypeRef::Kind::Complex)
        complexFirst.push_back(ref.index);
      else
        namedFirst.push_back(ref);
    }
    moveToFront(module_.complexOrder, complexFirst, [](int a, int b) { return a == b; });
    moveToFront(module_.namedOrder, namedFirst, [this](const TypeRef& a, const TypeRef& b) { return sameType(a, b); });
  }

  // Puts first at the front and keeps the rest in their old order: 0 1 2 3 with first 2 0 becomes
  // 2 0 1 3.
  template <class T, class Same>
  static void moveToFront(std::vector<T>& order, const std::vector<T>& first, Same same)
  {
    std::vector<T> rest;
    for (const T& item : order)
      if (std::none_of(first.begin(), first.end(), [&](const T& f) { return same(f, item); }))
        rest.push_back(item);
    order = first;
    order.insert(order.end(), rest.begin(), rest.end());
  }

  Gathered g_;
  Module module_;
  // One table for type classes, element classes and made arrays, so a name can stand for one thing
  // per module.
  std::map<std::string, TypeRef> classes_;
  std::vector<const ComplexDecl*> complexDecls_;
  std::vector<const NamedDecl*> arrayDecls_;
  std::vector<TypeRef> automaticArrays_;
  int includeDepth_ = 0;
};

}  // namespace

Module resolveModule(const std::string& path)
{
  return Resolver().resolve(path);
}

}  // namespace soapgen
