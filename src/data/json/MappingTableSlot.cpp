/*
 * Turns constant line arrays into a table plus the records it points to. Both build overloads go
 * through start, which empties the slot, and then append once per line.
 */
#include "MappingTableSlot_p.h"

namespace data::json {

void MappingTableSlot::start(const char* name, MappingTable::Kind kind)
{
    release(); // building again must not leak the records of an earlier build
    table_ = std::make_unique<MappingTable>(QString::fromUtf8(name), kind);
}

void MappingTableSlot::append(const QString& key, std::unique_ptr<TDeDadosParaJSON> record)
{
    // Moving the unique_ptr afterwards does not move the record, so the table's raw pointer stays
    // valid.
    table_->append(key, record.get());
    records_.push_back(std::move(record));
}

void MappingTableSlot::build(const char* name, std::span<const ColumnLine> lines)
{
    start(name, MappingTable::Kind::ColumnMapping);
    for (const ColumnLine& line : lines) {
        const QString column = QString::fromUtf8(line.column);
        append(column, std::make_unique<TDeDadosParaJSON>(column, QString::fromUtf8(line.jsonKey), line.type));
    }
}

void MappingTableSlot::build(const char* name, std::span<const KeyLine> lines)
{
    start(name, MappingTable::Kind::KeyOnly);
    // Both names stay empty because a key-only table reads the line's key instead.
    for (const KeyLine& line : lines)
        append(QString::fromUtf8(line.jsonKey), std::make_unique<TDeDadosParaJSON>(QString(), QString(), line.type));
}

void MappingTableSlot::release()
{
    if (!table_)
        return;
    // Reset one by one, as the vector promises no destruction order.
    for (auto& record : records_)
        record.reset();
    records_.clear();
    table_.reset();
}

} // namespace data::json
