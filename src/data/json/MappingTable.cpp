#include "MappingTable.h"

#include "TDeDadosParaJSON.h"

#include <utility>

namespace data::json {

MappingTable::MappingTable(QString name, Kind kind) : name_(std::move(name)), kind_(kind) {}

void MappingTable::append(const QString& key, TDeDadosParaJSON* record) { lines_.push_back({key, record}); }

QString MappingTable::jsonKey(const Line& line) const
{
    return kind_ == Kind::ColumnMapping ? line.record->NomeColunaAPI() : line.key;
}

QString MappingTable::datasetColumn(const Line& line) const
{
    // A key-only table reads the value from the column named like the JSON key.
    return kind_ == Kind::ColumnMapping ? line.record->NomeColunaDataSet() : line.key;
}

} // namespace data::json
