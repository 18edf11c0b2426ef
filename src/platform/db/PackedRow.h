#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Value.h"

namespace platform::db {

/// One row of a result kept in a single buffer: the offsets of its cells, then the cells
/// (a tag byte and the payload). A result of many rows costs one allocation per row.
class PackedRow {
public:
    PackedRow() = default;
    explicit PackedRow(const std::vector<Value>& values);

    int size() const;
    bool isNull(int column) const;
    Value value(int column) const;
    std::vector<Value> unpack() const;

private:
    enum Tag : char { Null, Integer, Number, Bytes };
    void appendBytes(Tag tag, const std::string& bytes);
    const char* cell(int column) const;

    std::string data_;
};

} // namespace platform::db
