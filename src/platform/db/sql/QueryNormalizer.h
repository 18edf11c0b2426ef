#pragma once

#include <set>
#include <string>
#include <vector>

#include "SetPredicateRewriter.h"
#include "SyntaxTree.h"

namespace platform::db::sql {

/// Prepares a parsed statement for writing: names every FROM sub-query without an alias
/// ("Q_1", "Q_2", ... as PostgreSQL requires one), rewrites (+) outer joins, and marks every
/// reference to a sequence that the statement advances as NEXTVAL (Oracle advances a sequence
/// once per row, and all its references in the row read that value); an INSERT whose values
/// use a sequence takes them from a SELECT. A comparison `F(e) = 1` with a function whose set
/// the database declares becomes a membership test of that set (SetPredicateRewriter). A NEXTVAL
/// in a query whose rows are sorted, grouped, made distinct or merged is Oracle's ORA-02287.
class QueryNormalizer {
public:
    explicit QueryNormalizer(const std::set<std::string>& setFunctions);

    void normalize(Command& command);

private:
    void selectValues(InsertStatement& insert);
    void markAdvancedSequences();

    void visitQuery(Query& query);
    void refuseNumberingOf(const Query& query, std::size_t firstSequence) const;
    void visitSelect(SelectCore& select);
    void visitTable(TableRef& table);
    void visitExpr(Expr& expr);
    void visitOptional(ExprPtr& expr);

    SetPredicateRewriter setPredicates_;
    int subqueryCount_ = 0;
    std::vector<SequenceValue*> sequences_;
};

} // namespace platform::db::sql
