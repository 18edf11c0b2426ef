/*
 * Generates the proxy class, the method bodies and the description tables of each interface in a
 * module. param() and result() hold the type mapping: they decide how a value looks to the caller,
 * which local variable converts it and which address is handed on. signature() uses param() for
 * both declarations() and method(), so header and body agree on the parameter list. tables()
 * describes the same operations in the same order, which matters because method() refers to an
 * operation by its index.
 */
#include "InterfaceGenerator.h"

#include "CodeTemplate.h"
#include "ContractError.h"
#include "Templates.h"
#include "Text.h"

namespace soapgen {

namespace {

bool byReference(const std::string& type)
{
  return type == "QString" || type == "QVariant" || type == "QByteArray" || type.rfind("QList<", 0) == 0;
}

}  // namespace

// Maps one parameter to its declaration, the code that prepares it and the address put into
// soapArgs. The index makes the local name unique, so it must be the position in op.params: index
// 2 gives soapArg2. The checks run from special to general, and a type that needs no conversion
// reaches the end with an empty prepare.
InterfaceGenerator::ParamCpp InterfaceGenerator::param(const Param& p, std::size_t index) const
{
  const std::string name = identifier(p.name);
  const std::string local = "soapArg" + std::to_string(index);
  const TypeRef& type = p.type;
  const std::string storage = names_.storage(type);
  // Out and in-out values are written through the caller's reference, with no code afterwards to
  // convert a local back. Types that need such a conversion are therefore rejected.
  if (p.direction != Param::Direction::In) {
    if (names_.holdsObject(type) || type.kind == TypeRef::Kind::Array || type.kind == TypeRef::Kind::Enumeration)
      throw ContractError(module_.sourceFile, 0, p.name + ": in-out and out parameters must be text, numbers or anyType");
    return {storage + "& " + name, "", "&" + name};
  }
  // For an enumeration Color passed as shade at index 0, this yields qint32 soapArg0 =
  // qint32(shade) and the address &soapArg0, provided identifier() keeps the name.
  if (type.kind == TypeRef::Kind::Enumeration)
    return {names_.classOf(type) + " " + name, "  qint32 " + local + " = qint32(" + name + ");\n", "&" + local};
  if (names_.holdsObject(type)) {
    const std::string cls = type.kind == TypeRef::Kind::Complex ? names_.classOf(type)
        : type.scalar == Scalar::Decimal                       ? "platform::soap::TXSDecimal"
                                                               : "platform::soap::TXSDateTime";
    // The local has the base pointer type because the address of a cls* cannot serve as a
    // TRemotable**.
    return {cls + "* " + name, "  platform::soap::TRemotable* " + local + " = " + name + ";\n", "&" + local};
  }
  if (names_.holdsObjectItems(type))
    return {"const std::vector<" + names_.itemClass(type) + "*>& " + name,
            "  platform::soap::TObjectList " + local + "(" + name + ");\n", "&" + local};
  if (type.kind == TypeRef::Kind::Array && names_.itemOf(type).kind == TypeRef::Kind::Enumeration)
    return {"const QList<" + names_.itemClass(type) + ">& " + name,
            "  QList<qint32> " + local + " = platform::soap::ordinalList(" + name + ");\n", "&" + local};
  if (type.kind == TypeRef::Kind::Scalar && type.scalar == Scalar::Xml)
    throw ContractError(module_.sourceFile, 0, p.name + ": an XML document cannot be a parameter");
  // soapArgs holds void* entries, so the const of the reference has to be cast away to take the
  // address.
  if (byReference(storage))
    return {"const " + storage + "& " + name, "", "const_cast<" + storage + "*>(&" + name + ")"};
  return {storage + " " + name, "", "&" + name};
}

// Maps the result to the method's return type, the local soapResult, its address and the closing
// return statement. An operation without a result gets void, no local, a nullptr address and no
// return statement.
InterfaceGenerator::ResultCpp InterfaceGenerator::result(const Operation& op) const
{
  const TypeRef& type = op.result;
  if (type.kind == TypeRef::Kind::None)
    return {"void", "", "nullptr", ""};
  const std::string storage = names_.storage(type);
  if (type.kind == TypeRef::Kind::Enumeration)
    return {names_.classOf(type), "qint32 soapResult = 0;\n  ", "&soapResult",
            "return " + names_.classOf(type) + "(soapResult);"};
  if (names_.holdsObject(type)) {
    const std::string cls = type.kind == TypeRef::Kind::Complex ? names_.classOf(type)
        : type.scalar == Scalar::Decimal                       ? "platform::soap::TXSDecimal"
                                                               : "platform::soap::TXSDateTime";
    // The generated method takes ownership of the raw pointer by wrapping it in a unique_ptr; a
    // null result gives an empty one.
    return {"std::unique_ptr<" + cls + ">", "platform::soap::TRemotable* soapResult = nullptr;\n  ", "&soapResult",
            "return std::unique_ptr<" + cls + ">(static_cast<" + cls + "*>(soapResult));"};
  }
  if (names_.holdsObjectItems(type)) {
    const std::string item = names_.itemClass(type);
    return {"std::vector<std::unique_ptr<" + item + ">>", "platform::soap::TObjectList soapResult;\n  ", "&soapResult",
            "return platform::soap::takeItems<" + item + ">(soapResult);"};
  }
  if (type.kind == TypeRef::Kind::Array && names_.itemOf(type).kind == TypeRef::Kind::Enumeration) {
    const std::string item = names_.itemClass(type);
    return {"QList<" + item + ">", "QList<qint32> soapResult;\n  ", "&soapResult",
            "return platform::soap::enumList<" + item + ">(soapResult);"};
  }
  // Built-in types would start indeterminate, so they get {}: a double becomes double
  // soapResult{};, while a QString starts empty by itself.
  const bool number = storage == "qint32" || storage == "qint64" || storage == "qint16" || storage == "quint8"
      || storage == "double" || storage == "bool";
  return {storage, storage + " soapResult" + (number ? "{}" : "") + ";\n  ", "&soapResult", "return soapResult;"};
}

std::string InterfaceGenerator::signature(const Operation& op) const
{
  std::string params;
  for (std::size_t i = 0; i < op.params.size(); ++i)
    params += (i ? ", " : "") + param(op.params[i], i).declaration;
  return params;
}

std::string InterfaceGenerator::declarations() const
{
  std::string text;
  for (const Interface& intf : module_.interfaces) {
    std::string methods;
    for (const Operation& op : intf.operations)
      methods += "  " + result(op).type + " " + identifier(op.name) + "(" + signature(op) + ");\n";
    text += fill(templates::proxyClass, {{"name", intf.name}, {"methods", methods}});
  }
  return text;
}

std::string InterfaceGenerator::method(const Interface& intf, std::size_t index) const
{
  const Operation& op = intf.operations[index];
  std::string prepare, addresses;
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    const ParamCpp p = param(op.params[i], i);
    prepare += p.prepare;
    addresses += (i ? ", " : "") + p.address;
  }
  // C++ has no empty arrays, so an operation without parameters passes nullptr instead.
  if (!op.params.empty())
    prepare += "  void* const soapArgs[] = {" + addresses + "};\n";
  const ResultCpp r = result(op);
  return fill(templates::proxyMethod, {{"result", r.type},
                                       {"interface", intf.name},
                                       {"name", identifier(op.name)},
                                       {"params", signature(op)},
                                       {"prepare", prepare},
                                       {"resultStorage", r.storage},
                                       {"index", std::to_string(index)},
                                       {"args", op.params.empty() ? "nullptr" : "soapArgs"},
                                       {"resultAddress", r.address},
                                       {"return", r.returned}});
}

std::string InterfaceGenerator::methods() const
{
  std::string text;
  for (const Interface& intf : module_.interfaces)
    for (std::size_t i = 0; i < intf.operations.size(); ++i)
      text += method(intf, i);
  return text;
}

std::string InterfaceGenerator::tables() const
{
  // Indexed by Param::Direction, so the order must follow that enum.
  static const char* directions[] = {"In", "InOut", "Out"};
  std::string text;
  for (std::size_t i = 0; i < module_.interfaces.size(); ++i) {
    const Interface& intf = module_.interfaces[i];
    // The interface's position keeps the table names apart: the parameters of operation 1 in
    // interface 0 are soapInterface0_params1.
    const std::string prefix = "soapInterface" + std::to_string(i);
    std::string operations;
    text += "namespace {\n\n";
    for (std::size_t j = 0; j < intf.operations.size(); ++j) {
      const Operation& op = intf.operations[j];
      const std::string params = prefix + "_params" + std::to_string(j);
      if (!op.params.empty()) {
        text += "const platform::soap::ParamInfo " + params + "[] = {\n";
        for (const Param& p : op.params)
          text += "    {" + cppLiteral(p.name) + ", " + names_.typeRefInit(p.type) + ", platform::soap::ParamDirection::"
              + directions[int(p.direction)] + "},\n";
        text += "};\n";
      }
      operations += "    {" + cppLiteral(op.name) + ", " + (op.params.empty() ? std::string("nullptr") : params) + ", "
          + std::to_string(op.params.size()) + ", " + names_.typeRefInit(op.result) + "},\n";
    }
    if (!operations.empty())
      text += "const platform::soap::OperationInfo " + prefix + "_operations[] = {\n" + operations + "};\n";
    text += "\n}  // namespace\n\n";
    // This defines a class member, which must happen outside the unnamed namespace that holds the
    // helper tables.
    text += "const platform::soap::InterfaceInfo " + intf.name + "::soapInterfaceInfo{" + cppLiteral(intf.name) + ", "
        + (intf.operations.empty() ? "nullptr" : prefix + "_operations") + ", " + std::to_string(intf.operations.size())
        + "};\n\n";
  }
  return text;
}

}  // namespace soapgen
