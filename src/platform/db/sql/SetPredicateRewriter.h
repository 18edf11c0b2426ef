#pragma once

#include <set>
#include <string>

#include "SyntaxTree.h"

namespace platform::db::sql {

/// Turns `F(e) = 1` (or `1 = F(e)`) into `EXISTS (SELECT 1 FROM F_CONJUNTO WHERE ARGUMENTO = e)` for the
/// functions whose database declares that set: a view `F_CONJUNTO` with the one column `ARGUMENTO`
/// holding every value for which F returns 1 (F returns 0 otherwise, also for null). The planner
/// joins the set instead of calling F once per row; the answer is the same, also under NOT.
class SetPredicateRewriter {
public:
    /// Suffix of the view that holds a function's set.
    static constexpr const char* setSuffix = "_CONJUNTO";
    /// Its column.
    static constexpr const char* setColumn = "ARGUMENTO";

    /// `functions`: dotted names in upper case ("VELKO.PERMISSAO_EMPRESA").
    explicit SetPredicateRewriter(const std::set<std::string>& functions);

    /// Rewrites `expr` itself when it is such a comparison; true when it did.
    bool rewrite(Expr& expr);

private:
    SchemaCall* setCall(Expr& side) const;
    static bool isOne(const Expr& side);
    static Path setName(const Path& function);

    const std::set<std::string>& functions_;
    int count_ = 0;
};

} // namespace platform::db::sql
