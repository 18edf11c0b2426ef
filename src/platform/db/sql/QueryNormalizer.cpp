/*
 * Walks a command's syntax tree once and changes it in place. Each query visits its tables first,
 * then its expressions, and collects pointers to the sequence references it meets in sequences_.
 * That list drives three decisions: whether an INSERT needs a SELECT, whether a query may number
 * its rows, and, after the whole walk, which references become NEXTVAL. The pointers lead into the
 * tree, so its nodes must stay in place until the marking is done.
 */
#include "QueryNormalizer.h"

#include <algorithm>
#include <set>

#include "OuterJoinRewriter.h"
#include "Overloaded_p.h"
#include "TranslationErrors.h"

namespace platform::db::sql {

// The set is passed on to a member that keeps a reference to it, so it must outlive this object.
QueryNormalizer::QueryNormalizer(const std::set<std::string>& setFunctions)
    : setPredicates_(setFunctions)
{
}

void QueryNormalizer::normalize(Command& command)
{
    std::visit(Overloaded{
                   [&](SelectStatement& s) { visitQuery(*s.query); },
                   [&](InsertStatement& s) {
                       for (ExprPtr& value : s.values)
                           visitExpr(*value);
                       // The values must be visited before this test, because the visit is what
                       // fills sequences_. The new query is then visited as well, which lists the
                       // same sequences twice; marking one twice changes nothing.
                       if (!sequences_.empty())
                           selectValues(s);
                       if (s.query)
                           visitQuery(*s.query);
                   },
                   [&](UpdateStatement& s) {
                       for (Assignment& assignment : s.assignments)
                           visitExpr(*assignment.value);
                       visitOptional(s.where);
                   },
                   [&](DeleteStatement& s) { visitOptional(s.where); },
                   [&](ProcedureCall& s) {
                       for (ExprPtr& arg : s.call.args)
                           visitExpr(*arg);
                   },
               },
               command);
    markAdvancedSequences();
}

// PostgreSQL computes the VALUES of an INSERT in the order of the table's columns, so a CURRVAL
// could run before the NEXTVAL written ahead of it; a SELECT computes its list as written.
void QueryNormalizer::selectValues(InsertStatement& insert)
{
    SelectCore select;
    // Moving the owning pointers leaves the expressions at their addresses, so the entries already
    // in sequences_ stay valid.
    for (ExprPtr& value : insert.values)
        select.items.push_back(SelectItem{std::move(value), std::nullopt});
    insert.values.clear();
    insert.query = std::make_unique<Query>();
    insert.query->selects.push_back(std::move(select));
}

void QueryNormalizer::markAdvancedSequences()
{
    // Two passes, because a CURRVAL may stand ahead of the NEXTVAL that advances it: for
    // S.CURRVAL, S.NEXTVAL, T.CURRVAL the first pass finds S, the second turns both S references
    // into NEXTVAL and leaves T alone.
    std::set<std::string> advanced;
    for (const SequenceValue* sequence : sequences_) {
        if (sequence->operation == "NEXTVAL")
            advanced.insert(dottedName(sequence->sequence));
    }
    for (SequenceValue* sequence : sequences_) {
        if (advanced.count(dottedName(sequence->sequence)))
            sequence->operation = "NEXTVAL";
    }
}

void QueryNormalizer::visitQuery(Query& query)
{
    // Marks where this query's own entries begin. With 2 sequences known before and 3 after, only
    // index 2 is checked, so a NEXTVAL elsewhere in the statement does not count against this
    // query, while one in its sub-queries does.
    const std::size_t before = sequences_.size();
    for (SelectCore& select : query.selects)
        visitSelect(select);
    for (OrderItem& item : query.orderBy)
        visitExpr(*item.expr);
    refuseNumberingOf(query, before);
}

// Oracle hands out a NEXTVAL per row as the row is produced, so it refuses one where rows are
// sorted, merged or made distinct afterwards rather than number them in some other order.
void QueryNormalizer::refuseNumberingOf(const Query& query, std::size_t firstSequence) const
{
    const bool reordered = !query.orderBy.empty() || query.selects.size() > 1
                           || std::any_of(query.selects.begin(), query.selects.end(), [](const SelectCore& select) {
                                  return select.distinct || !select.groupBy.empty();
                              });
    // The operations are still as written here, since the marking runs after the walk.
    const bool advances = std::any_of(sequences_.begin() + std::ptrdiff_t(firstSequence), sequences_.end(),
                                      [](const SequenceValue* sequence) { return sequence->operation == "NEXTVAL"; });
    if (reordered && advances)
        throwOracleError("ORA-02287: sequence number not allowed here");
}

void QueryNormalizer::visitSelect(SelectCore& select)
{
    for (FromEntry& entry : select.from) {
        visitTable(entry.first);
        for (Join& join : entry.joins)
            visitTable(join.table);
    }
    // Runs before the conditions are visited, so that the walk meets them where the rewriter
    // leaves them, in a join or in WHERE.
    OuterJoinRewriter::rewrite(select);
    for (SelectItem& item : select.items)
        visitExpr(*item.expr);
    for (FromEntry& entry : select.from) {
        for (Join& join : entry.joins)
            visitOptional(join.condition);
    }
    visitOptional(select.where);
    for (ExprPtr& group : select.groupBy)
        visitExpr(*group);
    visitOptional(select.having);
}

void QueryNormalizer::visitTable(TableRef& table)
{
    if (!table.subquery)
        return;
    // The number is taken before descending, so an outer sub-query gets Q_1 and one nested in it
    // Q_2.
    if (!table.alias)
        table.alias = Identifier{"Q_" + std::to_string(++subqueryCount_), true};
    visitQuery(*table.subquery);
}

void QueryNormalizer::visitExpr(Expr& expr)
{
    // Comes first because it may replace the node: the lines below must look at the new one, and
    // the walk then reaches the function's argument inside it.
    setPredicates_.rewrite(expr);
    if (auto* sequence = std::get_if<SequenceValue>(&expr.node))
        sequences_.push_back(sequence);
    forEachChild(
        expr, [this](Expr& child) { visitExpr(child); }, [this](Query& query) { visitQuery(query); });
}

void QueryNormalizer::visitOptional(ExprPtr& expr)
{
    if (expr)
        visitExpr(*expr);
}

} // namespace platform::db::sql
