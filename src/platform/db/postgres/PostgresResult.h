#pragma once

#include <string_view>
#include <vector>

#include "../DriverConnection.h"

struct pg_conn;
struct pg_result;

namespace platform::db {

/// The rows of one PostgreSQL statement, taken from the connection one at a time (single-row
/// mode): the client never holds the whole result beside the rows its reader keeps. The
/// connection runs nothing else until the rows are read or the result is dropped.
class PostgresResult : public ResultSet {
public:
    /// Runs `statement` with `values`; throws the server's message on failure, or when the
    /// server gives no answer for `serverTimeoutMs`.
    PostgresResult(pg_conn* conn, const sql::Statement& statement, const BindValues& values, int serverTimeoutMs);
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
    /// Takes the connection's next result; throws the server's message for a failed one.
    void advance();
    /// Reads what the connection still has of this statement.
    void drain();
    [[noreturn]] void fail(std::string message);

    pg_conn* conn_;
    int serverTimeoutMs_;
    pg_result* result_ = nullptr;
    bool taken_ = false; ///< the row in `result_` was handed out
    std::vector<ColumnInfo> columns_;
    std::vector<Decoding> decodings_;
};

} // namespace platform::db
