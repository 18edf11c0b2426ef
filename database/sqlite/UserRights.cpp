/*
 * Answers each rights question with one lookup for the user that ORA_USER() names. The NO_ columns
 * hold denials, so 1 means the right is missing, whereas companyPermission() returns 1 for a right
 * that is there.
 */
#include "UserRights.h"

#include "FunctionCall.h"
#include "Statement.h"

void UserRights::missingInsert(FunctionCall& call)
{
    missingRight(call, R"(SELECT NO_INSERT FROM "VELKO.USUARIO_PERMISSAO" WHERE USUARIO = "ORA_USER"())");
}

void UserRights::missingUpdate(FunctionCall& call)
{
    missingRight(call, R"(SELECT NO_UPDATE FROM "VELKO.USUARIO_PERMISSAO" WHERE USUARIO = "ORA_USER"())");
}

void UserRights::missingDelete(FunctionCall& call)
{
    missingRight(call, R"(SELECT NO_DELETE FROM "VELKO.USUARIO_PERMISSAO" WHERE USUARIO = "ORA_USER"())");
}

void UserRights::companyPermission(FunctionCall& call)
{
    Statement query(call.database(),
                    R"(SELECT 1 FROM "VELKO.USUARIO_EMPRESA" WHERE USUARIO = "ORA_USER"() AND CODIGO_EMPRESA = ?)");
    // A NULL company equals no row, so the answer is then 0.
    query.bind(1, call.argument(0));
    call.returnNumber(query.next() ? 1 : 0);
}

void UserRights::missingRight(FunctionCall& call, const char* query)
{
    Statement statement(call.database(), query);
    const bool known = statement.next();
    // Without a row for the user the result is 1, which denies the right.
    call.returnNumber(known ? static_cast<double>(statement.integer(0)) : 1);
}
