/*
 * Reads and writes the company number in the connection's state alone, without touching a table.
 */
#include "CurrentCompany.h"

#include "ConnectionState.h"
#include "FunctionCall.h"

void CurrentCompany::get(FunctionCall& call)
{
    // While no company is set, no result is assigned and SQLite returns NULL.
    if (const auto company = call.state().currentCompany())
        call.returnNumber(*company);
}

void CurrentCompany::set(FunctionCall& call)
{
    call.state().setCurrentCompany(call.number(0));
}
