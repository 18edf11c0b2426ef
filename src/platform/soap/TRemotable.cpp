/*
 * Frees what one class level of a complex object owns, guided by the member pointers in its
 * ClassInfo.
 */
#include "TRemotable.h"

#include "TObjectList.h"

namespace platform::soap {

namespace {

bool holdsObjectItems(const MemberInfo& member)
{
  // named is read only once the kind is known to be Array.
  return member.type.kind == ValueKind::Array && holdsObject(member.type.named->item.kind);
}

}  // namespace

void TRemotable::releaseOwned(const ClassInfo& level)
{
  for (int i = 0; i < level.memberCount; ++i) {
    const MemberInfo& member = level.members[i];
    if (holdsObjectItems(member))
      (this->*member.field.objects).destroyItems();
  }
  for (int i = 0; i < level.memberCount; ++i) {
    const MemberInfo& member = level.members[i];
    if (holdsObject(member.type.kind)) {
      // A reference to the member itself, so that the null below lands in the object and no
      // dangling pointer stays behind.
      TRemotable*& held = this->*member.field.object;
      delete held;
      held = nullptr;
    }
  }
}

}  // namespace platform::soap
