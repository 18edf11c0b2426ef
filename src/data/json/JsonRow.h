#pragma once

#include <nlohmann/json.hpp>

#include "MappingTable.h"

namespace platform::db {
class Query;
}

namespace data::json {

/// The current row of `query` as a JSON object in the table's line order: each line that names a
/// dataset column writes that column's value under the line's JSON key, in the line's JSON type.
/// Throws platform::db::EDatabaseError when the query has no current row, lacks a named column
/// or holds a value the line's type cannot take.
nlohmann::ordered_json jsonFromRow(const MappingTable& table, const platform::db::Query& query);

} // namespace data::json
