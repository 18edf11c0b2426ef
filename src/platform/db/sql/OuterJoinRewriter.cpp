/*
 * Moves Oracle's (+) conditions out of WHERE into the ON of LEFT JOINs, working in place on the
 * syntax tree. Rewrite splits WHERE at its ANDs, gives a condition with marks to the table it
 * marks and keeps the rest, then orders the tables, builds the new FROM and puts the rest back.
 * Throughout, a table is known by its position in the old FROM list.
 */
#include "OuterJoinRewriter.h"

#include <algorithm>
#include <map>
#include <set>

#include "TranslationErrors.h"

namespace platform::db::sql {

namespace {

// What one WHERE condition says about outer joins.
struct ConditionFacts {
    // The pointers lead into the condition's tree and stay good while its ExprPtr is moved, as the
    // nodes keep their place on the heap.
    std::vector<ColumnRef*> marked; // columns carrying (+)
    std::vector<ColumnRef*> plain;
    bool markInsideOrOrIn = false;
    bool hasSubquery = false;
};

// Sorts the columns below expr into marked and plain. A sub-query is only noted, not entered, so
// its columns are not counted. Once an OR or an IN list is passed, insideOrOrIn holds for the
// whole subtree below it.
void collectFacts(Expr& expr, ConditionFacts& facts, bool insideOrOrIn)
{
    if (auto* column = std::get_if<ColumnRef>(&expr.node)) {
        (column->outerJoin ? facts.marked : facts.plain).push_back(column);
        facts.markInsideOrOrIn = facts.markInsideOrOrIn || (column->outerJoin && insideOrOrIn);
        return;
    }
    const auto* binary = std::get_if<Binary>(&expr.node);
    const bool opensOrOrIn = (binary && binary->op == "OR") || std::holds_alternative<InList>(expr.node);
    forEachChild(
        expr, [&](Expr& child) { collectFacts(child, facts, insideOrOrIn || opensOrOrIn); },
        [&](Query&) { facts.hasSubquery = true; });
}

ConditionFacts factsOf(Expr& condition)
{
    ConditionFacts facts;
    collectFacts(condition, facts, false);
    return facts;
}

std::string describe(const ColumnRef& column) { return dottedName(column.path); }

bool isAnd(const Expr& expr)
{
    const auto* binary = std::get_if<Binary>(&expr.node);
    return binary && binary->op == "AND";
}

void splitConjuncts(ExprPtr expr, std::vector<ExprPtr>& conjuncts)
{
    // Parentheses are dropped only around an AND: a AND (b AND c) gives a, b, c, while (a OR b)
    // keeps them, so that joining with AND later does not change its meaning.
    if (auto* group = std::get_if<Parenthesized>(&expr->node); group && isAnd(*group->inner))
        return splitConjuncts(std::move(group->inner), conjuncts);
    if (!isAnd(*expr)) {
        conjuncts.push_back(std::move(expr));
        return;
    }
    auto& binary = std::get<Binary>(expr->node);
    splitConjuncts(std::move(binary.left), conjuncts);
    splitConjuncts(std::move(binary.right), conjuncts);
}

// An empty list gives a null pointer, which stands for no condition; a, b, c gives (a AND b) AND
// c.
ExprPtr joinWithAnd(std::vector<ExprPtr> conditions)
{
    ExprPtr result;
    for (ExprPtr& condition : conditions) {
        result = result ? std::make_unique<Expr>(Expr{Binary{"AND", std::move(result), std::move(condition)}})
                        : std::move(condition);
    }
    return result;
}

// The conditions that become the ON of one optional table, and the tables they read.
struct OptionalTable {
    std::vector<ExprPtr> conditions;
    std::set<std::size_t> dependencies;
};

class Rewrite {
public:
    explicit Rewrite(SelectCore& select) : select_(select) {}

    // WHERE is taken apart right after the FROM list is indexed, so after a later throw the SELECT
    // is incomplete and must not be used.
    void run()
    {
        indexFromList();
        std::vector<ExprPtr> conjuncts;
        splitConjuncts(std::move(select_.where), conjuncts);
        std::vector<ExprPtr> remaining;
        for (ExprPtr& condition : conjuncts) {
            ConditionFacts facts = factsOf(*condition);
            if (facts.marked.empty())
                remaining.push_back(std::move(condition));
            else
                assign(std::move(condition), facts);
        }
        const std::vector<std::size_t> order = joinOrder();
        rebuildFrom(order);
        select_.where = joinWithAnd(std::move(remaining));
        if (!std::is_sorted(order.begin(), order.end()))
            expandBareStar();
    }

private:
    void indexFromList()
    {
        for (const FromEntry& entry : select_.from) {
            if (!entry.joins.empty())
                throwOuterJoin("FROM mixes (+) with ANSI JOIN");
            const std::string name = entry.first.exposedName();
            // The size before the insertion is the entry's position in FROM: a, b, c get 0, 1, 2.
            // A name used twice would make a qualifier ambiguous.
            if (!names_.emplace(name, names_.size()).second)
                throwOuterJoin("FROM names " + name + " twice");
            exposedNames_.push_back(name);
        }
    }

    std::size_t tableOf(const ColumnRef& column) const
    {
        if (column.path.size() < 2)
            throwOuterJoin("column " + describe(column) + " marked (+) has no table qualifier");
        const auto found = names_.find(column.path.front().name());
        if (found == names_.end())
            throwOuterJoin("(+) on " + describe(column) + " names no table of FROM");
        return found->second;
    }

    // Hands the condition to the table whose columns it marks and clears the marks, so facts must
    // point into this very condition. A condition that reads no other table, such as b.kind(+) =
    // 'X', also moves to the ON: in WHERE it would discard the rows that found no partner.
    void assign(ExprPtr condition, const ConditionFacts& facts)
    {
        const std::string first = describe(*facts.marked.front());
        if (facts.markInsideOrOrIn)
            throwOuterJoin("(+) on " + first + " inside OR or IN");
        if (facts.hasSubquery)
            throwOuterJoin("condition with (+) on " + first + " holds a sub-query");
        const std::size_t table = tableOf(*facts.marked.front());
        for (ColumnRef* column : facts.marked) {
            if (tableOf(*column) != table)
                throwOuterJoin("one condition marks (+) on " + first + " and " + describe(*column));
            column->outerJoin = false;
        }
        // This creates the entry when it is missing, and the entry is what makes a table optional
        // for joinOrder and rebuildFrom.
        OptionalTable& optional = optional_[table];
        for (const ColumnRef* column : facts.plain) {
            if (column->path.size() < 2)
                throwOuterJoin("column " + describe(*column) + " beside (+) on " + first + " has no table qualifier");
            const auto found = names_.find(column->path.front().name());
            if (found != names_.end() && found->second != table)
                optional.dependencies.insert(found->second); // other names belong to an enclosing query
        }
        optional.conditions.push_back(std::move(condition));
    }

    // Required tables in FROM order, then each optional table once every table its ON reads is joined.
    std::vector<std::size_t> joinOrder() const
    {
        // FROM c, b, a WHERE a.id = b.a(+) AND b.id = c.b(+) starts with order [2] and pending [0,
        // 1]. Table c waits for b, so b goes first, and the order becomes [2, 1, 0].
        std::vector<std::size_t> order;
        std::vector<std::size_t> pending;
        for (std::size_t i = 0; i < select_.from.size(); ++i)
            (optional_.count(i) ? pending : order).push_back(i);
        if (order.empty())
            throwOuterJoin("every table of FROM is marked (+)");
        while (!pending.empty()) {
            const auto ready = std::find_if(pending.begin(), pending.end(), [&](std::size_t table) {
                const auto& needs = optional_.at(table).dependencies;
                return std::all_of(needs.begin(), needs.end(), [&](std::size_t need) {
                    return std::find(order.begin(), order.end(), need) != order.end();
                });
            });
            // Each round must place one table; if none is ready, the rest wait for each other and
            // the loop would never end.
            if (ready == pending.end())
                throwOuterJoin("the (+) conditions of " + namesOf(pending) + " depend on each other");
            order.push_back(*ready);
            pending.erase(ready);
        }
        return order;
    }

    std::string namesOf(const std::vector<std::size_t>& tables) const
    {
        std::string names;
        for (std::size_t table : tables)
            names += (names.empty() ? "" : ", ") + exposedNames_[table];
        return names;
    }

    void rebuildFrom(const std::vector<std::size_t>& order)
    {
        std::vector<FromEntry> original = std::move(select_.from);
        FromEntry joined{std::move(original[order.front()].first), {}};
        for (auto it = order.begin() + 1; it != order.end(); ++it) {
            TableRef& table = original[*it].first;
            auto optional = optional_.find(*it);
            if (optional == optional_.end()) {
                // A table without (+) came from the comma list, which is a cross join; its
                // conditions are still in WHERE.
                joined.joins.push_back(Join{JoinType::Cross, std::move(table), nullptr});
                continue;
            }
            ExprPtr on = joinWithAnd(std::move(optional->second.conditions));
            joined.joins.push_back(Join{JoinType::Left, std::move(table), std::move(on)});
        }
        select_.from.clear();
        select_.from.push_back(std::move(joined));
    }

    // SELECT * lists the columns in FROM order; the new order must not change the result's columns.
    void expandBareStar()
    {
        std::vector<SelectItem> items;
        for (SelectItem& item : select_.items) {
            const auto* star = std::get_if<Star>(&item.expr->node);
            // Items such as a.* or an expression do not depend on the FROM order. For FROM c, b, a
            // the bare * becomes c.*, b.*, a.*.
            if (!star || star->qualifier) {
                items.push_back(std::move(item));
                continue;
            }
            // exposedNames_ is in the original FROM order
            for (const std::string& name : exposedNames_)
                items.push_back(SelectItem{std::make_unique<Expr>(Expr{Star{Identifier{name, true}}}), std::nullopt});
        }
        select_.items = std::move(items);
    }

    SelectCore& select_;
    std::map<std::string, std::size_t> names_;
    std::vector<std::string> exposedNames_;
    std::map<std::size_t, OptionalTable> optional_;
};

// Marks inside a sub-query do not count, because factsOf does not enter it.
bool containsMark(Expr& expr)
{
    return !factsOf(expr).marked.empty();
}

} // namespace

void OuterJoinRewriter::rewrite(SelectCore& select)
{
    if (select.where && containsMark(*select.where))
        Rewrite(select).run();
}

} // namespace platform::db::sql
