#include "FunctionRegistry.h"

#include "ConnectionState.h"
#include "FunctionCall.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace {

// What SQLite keeps for one function; each one holds the state so that the
// state lives until the last function of the connection is dropped.
struct Binding {
    FunctionRegistry::Handler handler;
    std::shared_ptr<ConnectionState> state;
};

void invoke(sqlite3_context* context, int /*argumentCount*/, sqlite3_value** arguments)
{
    auto* binding = static_cast<Binding*>(sqlite3_user_data(context));
    FunctionCall call(context, arguments, *binding->state);
    try {
        binding->handler(call);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void release(void* binding)
{
    delete static_cast<Binding*>(binding);
}

} // namespace

FunctionRegistry::FunctionRegistry(sqlite3* database, std::shared_ptr<ConnectionState> state)
    : m_database(database)
    , m_state(std::move(state))
{
}

void FunctionRegistry::add(const char* name, int argumentCount, Handler handler, int flags)
{
    // SQLite calls release() itself, also when the registration fails.
    const int result = sqlite3_create_function_v2(m_database, name, argumentCount, SQLITE_UTF8 | flags,
                                                  new Binding{handler, m_state}, invoke, nullptr, nullptr, release);
    if (result != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_database));
}
