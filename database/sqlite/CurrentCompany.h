#pragma once

class FunctionCall;

/// PKG_VELKO.GET_EMPRESA and SET_EMPRESA: the current company of the connection.
class CurrentCompany {
public:
    /// The company last set, or NULL.
    static void get(FunctionCall& call);
    /// Sets the company (NULL clears it).
    static void set(FunctionCall& call);
};
