#pragma once

/// The module's load and unload steps for the thirteen field-to-JSON tables.
namespace data::json {

/// Builds every table, each line with a new record.
void buildMappingTables();
/// Releases every table that exists and each of its records once; the tables read null afterwards.
void releaseMappingTables();

} // namespace data::json
