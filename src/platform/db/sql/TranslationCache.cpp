/*
 * Keeps finished translations in a map guarded by one mutex. Callers hold shared pointers, so a
 * translation in use survives clearing the map or replacing its entry.
 */
#include "TranslationCache.h"

namespace platform::db::sql {

std::shared_ptr<const Translation> TranslationCache::find(std::string_view oracleSql) const
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(oracleSql);
    return found == entries_.end() ? nullptr : found->second;
}

void TranslationCache::store(std::string_view oracleSql, std::shared_ptr<const Translation> translation)
{
    std::lock_guard lock(mutex_);
    if (entries_.size() >= capacity)
        entries_.clear();
    entries_.insert_or_assign(std::string(oracleSql), std::move(translation));
}

} // namespace platform::db::sql
