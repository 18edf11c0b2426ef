#pragma once

class FunctionCall;

/// Rights of the connection's user (ORA_USER()): PKG_VELKO.GET_NO_* and PERMISSAO_EMPRESA.
class UserRights {
public:
    /// 1 when the user may not insert (also for an unknown user), else 0.
    static void missingInsert(FunctionCall& call);
    /// 1 when the user may not update, else 0.
    static void missingUpdate(FunctionCall& call);
    /// 1 when the user may not delete, else 0.
    static void missingDelete(FunctionCall& call);
    /// 1 when the user may work with the company given, else 0.
    static void companyPermission(FunctionCall& call);

private:
    static void missingRight(FunctionCall& call, const char* query);
};
