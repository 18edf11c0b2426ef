#pragma once

#include <memory>
#include <span>
#include <vector>

#include "MappingTable.h"
#include "TDeDadosParaJSON.h"

namespace data::json {

/// A line of a column-mapping table as data: key and dataset column, JSON key, type.
struct ColumnLine {
    const char* column;
    const char* jsonKey;
    TJSONTipoCampo type;
};

/// A line of a key-only table as data: the JSON key and its type.
struct KeyLine {
    const char* jsonKey;
    TJSONTipoCampo type;
};

/// The reference to one table together with the records it was built with: the table lists
/// them, the slot owns them, so each record is released exactly once.
class MappingTableSlot {
public:
    MappingTableSlot() = default;
    MappingTableSlot(const MappingTableSlot&) = delete;
    MappingTableSlot& operator=(const MappingTableSlot&) = delete;

    void build(const char* name, std::span<const ColumnLine> lines);
    void build(const char* name, std::span<const KeyLine> lines);
    /// Destroys the records in line order, then the table; nothing to do when there is no table.
    void release();
    /// The table, or null before building and after release.
    const MappingTable* table() const { return table_.get(); }

private:
    void start(const char* name, MappingTable::Kind kind);
    void append(const QString& key, std::unique_ptr<TDeDadosParaJSON> record);

    std::unique_ptr<MappingTable> table_;
    std::vector<std::unique_ptr<TDeDadosParaJSON>> records_;
};

} // namespace data::json
