#pragma once

#include <string_view>
#include <vector>

#include "../DriverConnection.h"

struct pg_conn;
struct pg_result;

namespace platform::db {

/// The rows of one PostgreSQL statement, read in a single round trip.
class PostgresResult : public ResultSet {
public:
    /// Runs `statement` with `values`; throws the server's message on failure.
    PostgresResult(pg_conn* conn, const sql::Statement& statement, const BindValues& values);
    ~PostgresResult() override;
    PostgresResult(const PostgresResult&) = delete;
    PostgresResult& operator=(const PostgresResult&) = delete;

    const std::vector<ColumnInfo>& columns() const override { return columns_; }
    bool fetch(std::vector<Value>& row) override;
    long long rowsChanged() const;

private:
    /// How the text of a column's values becomes a cell.
    enum class Decoding { Text, Number, Boolean, Bytes };
    static Decoding decodingOf(unsigned int type);
    /// A number column's value as text: an integer when it is a whole number, else a decimal.
    static Value number(std::string_view text);

    pg_result* result_ = nullptr;
    std::vector<ColumnInfo> columns_;
    std::vector<Decoding> decodings_;
    int next_ = 0;
    int rows_ = 0;
};

} // namespace platform::db
