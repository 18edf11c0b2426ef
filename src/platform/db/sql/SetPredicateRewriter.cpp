/*
 * Replaces a matching comparison by an EXISTS query built from its parts. A match needs the
 * literal 1 on one side and a one-argument call to a listed function on the other; anything else
 * is left untouched. The functions set is kept by reference and must outlive the rewriter.
 */
#include "SetPredicateRewriter.h"

namespace platform::db::sql {

SetPredicateRewriter::SetPredicateRewriter(const std::set<std::string>& functions)
    : functions_(functions)
{
}

bool SetPredicateRewriter::rewrite(Expr& expr)
{
    auto* comparison = std::get_if<Binary>(&expr.node);
    if (!comparison || comparison->op != "=")
        return false;
    SchemaCall* call = isOne(*comparison->right) ? setCall(*comparison->left)
                       : isOne(*comparison->left) ? setCall(*comparison->right)
                                                  : nullptr;
    if (!call)
        return false;

    // A fresh number per rewrite keeps nested sets apart when the argument holds another such
    // comparison.
    const Identifier alias{"CONJUNTO_" + std::to_string(++count_), true};
    TableRef set;
    set.table = setName(call->path);
    set.alias = alias;

    SelectCore select;
    select.items.push_back(SelectItem{std::make_unique<Expr>(Expr{NumberLiteral{"1"}}), std::nullopt});
    select.from.push_back(FromEntry{std::move(set), {}});
    auto member = std::make_unique<Expr>(Expr{ColumnRef{Path{alias, Identifier{setColumn, true}}}});
    select.where = std::make_unique<Expr>(Expr{Binary{"=", std::move(member), std::move(call->args.front())}});

    auto query = std::make_unique<Query>();
    query->selects.push_back(std::move(select));
    // Destroys the comparison that `call` points into, so its path and argument have to be taken
    // out before this.
    expr.node = Exists{std::move(query)};
    return true;
}

// Named like the function: "SCHEMA"."PACKAGE.FUNCTION_CONJUNTO" on PostgreSQL, one name on SQLite.
Path SetPredicateRewriter::setName(const Path& function)
{
    if (function.size() == 1)
        return Path{Identifier{function.front().name() + setSuffix, true}};
    // For A.B.C this gives "A"."B.C_CONJUNTO": all parts after the first merge into one name.
    const Path rest(function.begin() + 1, function.end());
    return Path{Identifier{function.front().name(), true}, Identifier{dottedName(rest) + setSuffix, true}};
}

SchemaCall* SetPredicateRewriter::setCall(Expr& side) const
{
    auto* call = std::get_if<SchemaCall>(&side.node);
    if (!call || call->args.size() != 1 || !functions_.count(dottedName(call->path)))
        return nullptr;
    return call;
}

bool SetPredicateRewriter::isOne(const Expr& side)
{
    const auto* number = std::get_if<NumberLiteral>(&side.node);
    // Compares the text, so 1.0 does not match.
    return number && number->text == "1";
}

} // namespace platform::db::sql
