/*
 * Writes the C++ text for a module's enumerations, string aliases and arrays. declarations() fills
 * one template per enumeration, while tables() passes a kind and an index to table(), which writes
 * the NamedTypeInfo definition for that entry. Both read the same resolved module and return their
 * text without changing it.
 */
#include "EnumGenerator.h"

#include "CodeTemplate.h"
#include "Templates.h"
#include "Text.h"

namespace soapgen {

std::string EnumGenerator::declarations() const
{
  std::string text;
  for (const EnumType& e : module_.enums) {
    std::string values;
    // The separator depends on the text gathered so far, so the first value gets no comma.
    for (const std::string& value : e.values)
      values += (values.empty() ? "" : ", ") + identifier(value);
    text += fill(templates::enumeration, {{"wire", e.wire}, {"ns", e.ns}, {"name", e.name}, {"values", values}});
  }
  return text;
}

std::string EnumGenerator::table(const TypeRef& type) const
{
  const std::string info = names_.namedInfo(type);
  const std::string name = cppLiteral(names_.namedName(type));
  switch (type.kind) {
  case TypeRef::Kind::Enumeration: {
    // The index selects one entry, so the values array and the count written after it stay in
    // step.
    const EnumType& e = module_.enums[type.index];
    return "const char " + info + "_values[] = " + cppBlockLiteral(e.values) + ";\n"
        + "const platform::soap::NamedTypeInfo " + info + "{" + name
        + ", platform::soap::NamedCategory::Enumeration, {}, " + info + "_values, "
        + std::to_string(e.values.size()) + ", {}};\n";
  }
  case TypeRef::Kind::Alias:
    return "const platform::soap::NamedTypeInfo " + info + "{" + name
        + ", platform::soap::NamedCategory::StringAlias, {}, nullptr, 0, {}};\n";
  default:
    // Each kind other than the two above lands here and is read as an index into module_.arrays.
    return "const platform::soap::NamedTypeInfo " + info + "{" + name + ", platform::soap::NamedCategory::Array, "
        + names_.typeRefInit(module_.arrays[type.index].item) + ", nullptr, 0, {}};\n";
  }
}

std::string EnumGenerator::tables() const
{
  std::string text;
  for (std::size_t i = 0; i < module_.enums.size(); ++i)
    text += table({TypeRef::Kind::Enumeration, Scalar::String, int(i)});
  for (std::size_t i = 0; i < module_.aliases.size(); ++i)
    text += table({TypeRef::Kind::Alias, Scalar::String, int(i)});
  for (std::size_t i = 0; i < module_.arrays.size(); ++i)
    text += table({TypeRef::Kind::Array, Scalar::String, int(i)});
  return text;
}

}  // namespace soapgen
