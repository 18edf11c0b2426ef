#pragma once

#include "SqliteApi_p.h"

#include <cstdint>
#include <optional>
#include <string>

class ConnectionState;

/// One call of an SQL function: its arguments, its connection and its result (NULL unless set).
class FunctionCall {
public:
    FunctionCall(sqlite3_context* context, sqlite3_value** arguments, ConnectionState& state);

    /// The connection the function runs on.
    sqlite3* database() const;
    /// The extension's data of that connection.
    ConnectionState& state() const;
    /// Argument as SQLite holds it (index counts from 0).
    sqlite3_value* argument(int index) const;
    /// Argument as UTF-8 text; empty for NULL.
    std::optional<std::string> text(int index) const;
    /// Argument as a number; empty for NULL; throws ORA-01722 when it is no number.
    std::optional<double> number(int index) const;

    /// Integral values come back as integers, others as floating point.
    void returnNumber(double value);
    void returnText(const std::string& value);

private:
    sqlite3_context* m_context;
    sqlite3_value** m_arguments;
    ConnectionState& m_state;
};
