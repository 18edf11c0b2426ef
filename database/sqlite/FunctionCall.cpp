/*
 * Wraps a raw SQLite function call so that handlers read arguments as optionals and set the result
 * through typed methods. It owns nothing: SQLite's context and argument pointers are valid only
 * during the call, so the object must not outlive it.
 */
#include "FunctionCall.h"

#include <cmath>
#include <stdexcept>

FunctionCall::FunctionCall(sqlite3_context* context, sqlite3_value** arguments, ConnectionState& state)
    : m_context(context)
    , m_arguments(arguments)
    , m_state(state)
{
}

sqlite3* FunctionCall::database() const
{
    return sqlite3_context_db_handle(m_context);
}

ConnectionState& FunctionCall::state() const
{
    return m_state;
}

sqlite3_value* FunctionCall::argument(int index) const
{
    return m_arguments[index];
}

std::optional<std::string> FunctionCall::text(int index) const
{
    sqlite3_value* value = argument(index);
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    // The text is fetched before its size, because the fetch may convert the value and the size
    // must be that of the UTF-8 form.
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string(data, static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

std::optional<double> FunctionCall::number(int index) const
{
    sqlite3_value* value = argument(index);
    // Text that looks like a number is converted, so '12' is accepted, while 'abc' or a blob ends
    // in the exception.
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        throw std::invalid_argument("ORA-01722: invalid number");
    }
}

void FunctionCall::returnNumber(double value)
{
    constexpr double integerLimit = 9007199254740992.0; // 2^53: beyond it doubles skip integers
    // 5.0 is returned as integer 5 and 2.5 as floating point; the limit also keeps the cast within
    // the range of int64.
    if (std::trunc(value) == value && std::fabs(value) <= integerLimit)
        sqlite3_result_int64(m_context, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(m_context, value);
}

void FunctionCall::returnText(const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, as the string may be gone once the handler
    // returns.
    sqlite3_result_text(m_context, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}
