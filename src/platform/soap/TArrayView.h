/*
 * Lets callers index and iterate a TObjectList as T pointers. It borrows the list, which must
 * outlive the view and its iterators, and owns no item.
 */
#pragma once

#include "TObjectList.h"

namespace platform::soap {

// A typed, read-only view of an object array held by a complex object.
template <class T>
class TArrayView {
public:
  explicit TArrayView(const TObjectList& list) : list_(&list) {}

  std::size_t size() const { return list_->size(); }
  bool empty() const { return list_->empty(); }
  // The cast is unchecked: the items must really be T, and index must be below size().
  T* operator[](std::size_t index) const { return static_cast<T*>(list_->at(index)); }

  class iterator {
  public:
    iterator(const TObjectList* list, std::size_t index) : list_(list), index_(index) {}
    T* operator*() const { return static_cast<T*>(list_->at(index_)); }
    iterator& operator++()
    {
      ++index_;
      return *this;
    }
    // Compares positions only, so both iterators must come from the same list.
    bool operator==(const iterator& other) const { return index_ == other.index_; }

  private:
    const TObjectList* list_;
    std::size_t index_;
  };
  iterator begin() const { return {list_, 0}; }
  iterator end() const { return {list_, list_->size()}; }

private:
  const TObjectList* list_;
};

}  // namespace platform::soap
