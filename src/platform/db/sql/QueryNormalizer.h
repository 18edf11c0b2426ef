#pragma once

#include "SyntaxTree.h"

namespace platform::db::sql {

/// Prepares a parsed statement for writing: names every FROM sub-query without an alias
/// ("Q_1", "Q_2", ... as PostgreSQL requires one) and rewrites (+) outer joins.
class QueryNormalizer {
public:
    void normalize(Command& command);

private:
    void visitQuery(Query& query);
    void visitSelect(SelectCore& select);
    void visitTable(TableRef& table);
    void visitExpr(Expr& expr);
    void visitOptional(ExprPtr& expr);

    int subqueryCount_ = 0;
};

} // namespace platform::db::sql
