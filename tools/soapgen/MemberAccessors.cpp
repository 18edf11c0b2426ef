/*
 * Works out, as C++ text, how one class member is stored and how its getter and setter convert
 * between the stored and the public type. of() takes the field type from names.storage(), then
 * picks the first matching branch for the public side. Objects are cast, enumerations go through
 * qint32, lists of either are converted as a whole, and other types pass unchanged.
 */
#include "MemberAccessors.h"

namespace soapgen {

namespace {

bool byReference(const std::string& type)
{
  return type == "QString" || type == "QVariant" || type == "QByteArray" || type.rfind("QList<", 0) == 0
      || type.rfind("std::shared_ptr<", 0) == 0;
}

}  // namespace

MemberAccessors MemberAccessors::of(const Member& member, const ComplexType& owner, const CppNames& names)
{
  MemberAccessors a;
  // A C++ method cannot share its class's name, so a member Status of class Status gets the getter
  // getStatus.
  a.getter = member.name == owner.name ? "get" + member.name : identifier(member.name);
  const std::string field = "F" + member.name;
  a.fieldType = names.storage(member.type);
  // Pointers and built-in numbers would be indeterminate without an initializer; other field types
  // get none.
  a.fieldInit = a.fieldType == "platform::soap::TRemotable*" ? " = nullptr"
      : (a.fieldType == "qint32" || a.fieldType == "qint64" || a.fieldType == "qint16" || a.fieldType == "quint8"
         || a.fieldType == "double")
      ? " = 0"
      : a.fieldType == "bool" ? " = false"
                              : "";
  const TypeRef& type = member.type;
  if (type.kind == TypeRef::Kind::Complex || names.holdsObject(type)) {
    const std::string cls = type.kind == TypeRef::Kind::Complex ? names.classOf(type)
        : type.scalar == Scalar::Decimal                       ? "platform::soap::TXSDecimal"
                                                               : "platform::soap::TXSDateTime";
    a.returnType = a.paramType = cls + "*";
    a.getExpression = "static_cast<" + cls + "*>(" + field + ")";
    a.setExpression = "value";
  } else if (type.kind == TypeRef::Kind::Enumeration) {
    a.returnType = a.paramType = names.classOf(type);
    a.getExpression = names.classOf(type) + "(" + field + ")";
    a.setExpression = "qint32(value)";
  } else if (names.holdsObjectItems(type)) {
    const std::string item = names.itemClass(type);
    a.returnType = "platform::soap::TArrayView<" + item + ">";
    // The getter builds a view over the field, while the setter turns a vector of typed pointers
    // into a TObjectList.
    a.getExpression = a.returnType + "(" + field + ")";
    a.paramType = "const std::vector<" + item + "*>&";
    a.setExpression = "platform::soap::TObjectList(value)";
  } else if (type.kind == TypeRef::Kind::Array && names.itemOf(type).kind == TypeRef::Kind::Enumeration) {
    const std::string list = "QList<" + names.itemClass(type) + ">";
    a.returnType = list;
    a.getExpression = "platform::soap::enumList<" + names.itemClass(type) + ">(" + field + ")";
    a.paramType = "const " + list + "&";
    a.setExpression = "platform::soap::ordinalList(value)";
  } else {
    // Types listed in byReference() are returned and taken by const reference, numbers by value.
    const bool reference = byReference(a.fieldType);
    a.returnType = reference ? "const " + a.fieldType + "&" : a.fieldType;
    a.paramType = a.returnType;
    a.getExpression = field;
    a.setExpression = "value";
  }
  return a;
}

}  // namespace soapgen
