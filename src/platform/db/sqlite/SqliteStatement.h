#pragma once

#include <string>
#include <vector>

#include "../DriverConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

/// A prepared SQLite statement: binds values by position and reads rows.
class SqliteStatement : public ResultSet {
public:
    /// `kinds`: the Oracle kind of each result column where the statement's text tells it.
    SqliteStatement(sqlite3* db, const std::string& sql, const std::vector<sql::ValueKind>& kinds = {});
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(const BindValues& values);
    /// Steps to the end, for statements without rows.
    void run();

    const std::vector<ColumnInfo>& columns() const override { return columns_; }
    bool fetch(std::vector<Value>& row) override;

private:
    void bindNumber(int at, const Decimal& number);
    static Value number(double value);
    bool step();
    void check(int rc) const;
    [[noreturn]] void fail() const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<ColumnInfo> columns_;
    bool done_ = false;
};

} // namespace platform::db
