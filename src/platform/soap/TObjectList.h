#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform::soap {

class TRemotable;

// The items of an array of objects. It owns nothing by itself: the complex object that holds
// the list destroys its items. Move-only, so that one array has one holder.
class TObjectList {
public:
  TObjectList() = default;
  template <class T>
  TObjectList(const std::vector<T*>& items) : items_(items.begin(), items.end()) {}
  TObjectList(TObjectList&& other) noexcept : items_(std::exchange(other.items_, {})) {}
  TObjectList& operator=(TObjectList&& other) noexcept
  {
    items_ = std::exchange(other.items_, {});
    return *this;
  }
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  TRemotable* at(std::size_t index) const { return items_[index]; }
  void append(TRemotable* item) { items_.push_back(item); }
  void reserve(std::size_t count) { items_.reserve(count); }

  // Destroys every item, then empties the list.
  void destroyItems();

private:
  std::vector<TRemotable*> items_;
};

}  // namespace platform::soap
