#pragma once

#include "ClassInfo.h"

#include <QString>
#include <QStringView>
#include <memory>

namespace platform::soap {

struct ResolvedClass;
struct ResolvedNamedType;

// The remotable-type registry: complex classes, named types (arrays, enumerations, string
// aliases) and member options, each with its namespace and wire name. Texts passed in must
// outlive the registry (the bindings pass string literals). Two registrations of one wire
// identity (namespace and wire name) are kept; a lookup by wire identity finds the class
// registered first, and each class keeps the one identity it was registered with.
class RemotableRegistry {
public:
  static RemotableRegistry& instance();
  RemotableRegistry();
  ~RemotableRegistry();

  // A null class or type name stands for the one of the description.
  void registerComplexClass(const ClassInfo& cls, const char* ns, const char* className,
                            const char* wireName = nullptr);
  void registerNamedType(const NamedTypeInfo& type, const char* ns, const char* typeName,
                         const char* wireName = nullptr);
  // options: for example [ArrayItemName="Table1"]
  void registerMemberOption(const ClassInfo& cls, const char* member, const char* options);

  // A registered class with its members (base members first), or null when not registered.
  const ResolvedClass* resolve(const ClassInfo& cls) const;
  const ResolvedNamedType* resolve(const NamedTypeInfo& type) const;
  const ClassInfo* findClass(QStringView ns, QStringView wireName) const;
  const NamedTypeInfo* findNamedType(QStringView ns, QStringView wireName) const;

  struct ClassEntry {
    const ClassInfo* cls;
    const char* ns;
    const char* className;
    const char* wireName;
  };
  struct NamedTypeEntry {
    const NamedTypeInfo* type;
    const char* ns;
    const char* typeName;
    const char* wireName;
  };
  struct MemberOptionEntry {
    const ClassInfo* cls;
    const char* member;
    const char* options;
  };
  int classCount() const;
  const ClassEntry& classAt(int index) const;
  int namedTypeCount() const;
  const NamedTypeEntry& namedTypeAt(int index) const;
  int memberOptionCount() const;
  const MemberOptionEntry& memberOptionAt(int index) const;

private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace platform::soap
