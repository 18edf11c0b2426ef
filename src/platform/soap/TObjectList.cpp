/*
 * Destroys array items here, where TRemotable is complete and its virtual destructor known.
 */
#include "TObjectList.h"

#include "TRemotable.h"

namespace platform::soap {

void TObjectList::destroyItems()
{
  for (TRemotable* item : items_)
    delete item;
  items_.clear();
}

}  // namespace platform::soap
