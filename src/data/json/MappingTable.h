#pragma once

#include <QString>

#include <vector>

namespace data::json {

class TDeDadosParaJSON;

/// A named list of lines in insertion order, each a key text with one mapping record attached.
/// Duplicate keys are kept. The table does not own its records: whoever builds it releases them.
class MappingTable {
public:
    /// What a line's key is: the dataset column (the record names the JSON key), or the JSON key itself.
    enum class Kind { ColumnMapping, KeyOnly };

    struct Line {
        QString key;
        TDeDadosParaJSON* record;
    };

    MappingTable(QString name, Kind kind);

    const QString& name() const { return name_; }
    Kind kind() const { return kind_; }

    void append(const QString& key, TDeDadosParaJSON* record);
    int count() const { return static_cast<int>(lines_.size()); }
    const Line& line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

    /// The JSON key a line writes.
    QString jsonKey(const Line& line) const;
    /// The dataset column that supplies a line's value; empty or blank when none does.
    QString datasetColumn(const Line& line) const;

private:
    QString name_;
    Kind kind_;
    std::vector<Line> lines_;
};

} // namespace data::json
