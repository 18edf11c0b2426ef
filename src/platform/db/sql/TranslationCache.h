#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Translation.h"

namespace platform::db::sql {

/// Translations by exact statement text; emptied when full, as statements of one program repeat.
class TranslationCache {
public:
    static constexpr std::size_t capacity = 1024;

    /// The stored translation of `oracleSql`, or none.
    std::shared_ptr<const Translation> find(std::string_view oracleSql) const;
    void store(std::string_view oracleSql, std::shared_ptr<const Translation> translation);

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Translation>, TextHash, std::equal_to<>> entries_;
};

} // namespace platform::db::sql
