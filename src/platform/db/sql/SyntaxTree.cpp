/*
 * Gives names the spelling Oracle resolves them by and hands out the direct children of an
 * expression. The name functions build on one another: dotted paths and exposed table names both
 * go through `Identifier::name`, so case folding is decided in one place. `forEachChild` works in
 * place and leaves any deeper descent to its callbacks.
 */
#include "SyntaxTree.h"

#include "AsciiText.h"
#include "Overloaded_p.h"

namespace platform::db::sql {

// Unquoted emp becomes EMP; quoted "emp" keeps its case.
std::string Identifier::name() const { return quoted ? text : asciiUpper(text); }

// An empty path gives an empty text.
std::string dottedName(const Path& path)
{
    std::string text;
    for (const Identifier& part : path)
        text += (text.empty() ? "" : ".") + part.name();
    return text;
}

// The alias hides the table name; without one, HR.EMP is exposed as EMP, and a table with no path
// gives an empty text.
std::string TableRef::exposedName() const
{
    if (alias)
        return alias->name();
    return table.empty() ? std::string() : table.back().name();
}

// Goes one level down, in the order the parts are written; a callback recurses itself if it needs
// the whole tree. Nested queries go to `onQuery`, as they are no expressions.
void forEachChild(Expr& expr, const std::function<void(Expr&)>& onExpr, const std::function<void(Query&)>& onQuery)
{
    auto visitAll = [&](std::vector<ExprPtr>& list) {
        for (ExprPtr& item : list)
            onExpr(*item);
    };
    auto visitOptional = [&](ExprPtr& child) {
        if (child)
            onExpr(*child);
    };
    // The generic last handler takes every node type not named before it, so a new type with
    // children compiles without a handler but its children are skipped.
    std::visit(Overloaded{
                   [&](BuiltinCall& n) { visitAll(n.args); },
                   [&](SchemaCall& n) { visitAll(n.args); },
                   [&](Unary& n) { onExpr(*n.operand); },
                   [&](Binary& n) { onExpr(*n.left); onExpr(*n.right); },
                   [&](Concat& n) { visitAll(n.operands); },
                   [&](IsNull& n) { onExpr(*n.operand); },
                   [&](Like& n) { onExpr(*n.operand); onExpr(*n.pattern); visitOptional(n.escape); },
                   [&](Between& n) { onExpr(*n.operand); onExpr(*n.low); onExpr(*n.high); },
                   [&](InList& n) { onExpr(*n.operand); visitAll(n.items); },
                   [&](InQuery& n) { onExpr(*n.operand); onQuery(*n.query); },
                   [&](Exists& n) { onQuery(*n.query); },
                   [&](ScalarQuery& n) { onQuery(*n.query); },
                   [&](Case& n) {
                       // Absent in a CASE whose WHENs hold full conditions.
                       visitOptional(n.operand);
                       for (CaseWhen& when : n.whens) {
                           onExpr(*when.condition);
                           onExpr(*when.result);
                       }
                       visitOptional(n.otherwise);
                   },
                   [&](Parenthesized& n) { onExpr(*n.inner); },
                   [](auto&) {}, // literals, parameters, names: no children
               },
               expr.node);
}

} // namespace platform::db::sql
