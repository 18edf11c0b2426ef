/*
 * Works out the Oracle type of an expression from its syntax tree alone, without asking the
 * database. ExpressionKind::of picks a rule by node type and recurses through its helpers into the
 * parts that decide the type. Unknown means that the text does not tell, as for a column or a
 * parameter.
 */
#include "ExpressionKind.h"

#include <set>

#include "Overloaded_p.h"

namespace platform::db::sql {

namespace {

/// The first known kind among `exprs`: NVL, DECODE and CASE give the type of their first result.
ValueKind firstKnown(const std::vector<const Expr*>& exprs)
{
    // Unknown entries are passed over, so NVL(name, 0) is a Number although the type of the column
    // is not known.
    for (const Expr* expr : exprs) {
        if (const ValueKind kind = ExpressionKind::of(*expr); kind != ValueKind::Unknown)
            return kind;
    }
    return ValueKind::Unknown;
}

ValueKind ofCall(const BuiltinCall& call)
{
    static const std::set<std::string> textFunctions = {"LOWER", "REPLACE", "SUBSTR", "TO_CHAR", "TRIM", "UPPER"};
    static const std::set<std::string> numberFunctions = {"ABS", "AVG", "COUNT", "LENGTH", "ROUND", "SUM", "TO_NUMBER"};
    if (call.name == "TO_DATE")
        return ValueKind::Date;
    if (textFunctions.count(call.name))
        return ValueKind::Text;
    if (numberFunctions.count(call.name))
        return ValueKind::Number;
    std::vector<const Expr*> results;
    if (call.name == "DECODE") { // DECODE(x, search, result, ..., default)
        // DECODE(x, 1, 'a', 2, 'b', 'c') has six arguments: the results stand at 2 and 4, and the
        // even count shows that the last one, at 5, is the default. With five arguments there is
        // no default.
        for (std::size_t i = 2; i < call.args.size(); i += 2)
            results.push_back(call.args[i].get());
        if (call.args.size() % 2 == 0)
            results.push_back(call.args.back().get());
    } else { // NVL, COALESCE, MAX, MIN
        for (const ExprPtr& arg : call.args)
            results.push_back(arg.get());
    }
    return firstKnown(results);
}

ValueKind ofArithmetic(const Binary& node)
{
    const ValueKind left = ExpressionKind::of(*node.left);
    const ValueKind right = ExpressionKind::of(*node.right);
    if (node.op == "*" || node.op == "/")
        return ValueKind::Number;
    if (node.op == "+") {
        if (left == ValueKind::Date || right == ValueKind::Date)
            return ValueKind::Date;
        return left == ValueKind::Number && right == ValueKind::Number ? ValueKind::Number : ValueKind::Unknown;
    }
    // Only the minus is left here, since of passes just the four arithmetic operators.
    if (right == ValueKind::Date) // date - date is a number of days
        return ValueKind::Number;
    // SYSDATE - 1 is a Date, but SYSDATE - :p may subtract days or another date, so it stays
    // Unknown.
    if (left == ValueKind::Date) // date - days, or an unknown right side
        return right == ValueKind::Number ? ValueKind::Date : ValueKind::Unknown;
    return left == ValueKind::Number && right == ValueKind::Number ? ValueKind::Number : ValueKind::Unknown;
}

} // namespace

// An empty string literal is Unknown because Oracle treats it as null. The last, generic handler
// takes the node types not listed before it, so a new node type is Unknown until it gets its own
// handler.
ValueKind ExpressionKind::of(const Expr& expr)
{
    return std::visit(
        Overloaded{
            [](const StringLiteral& n) { return n.value.empty() ? ValueKind::Unknown : ValueKind::Text; },
            [](const NumberLiteral&) { return ValueKind::Number; },
            [](const SequenceValue&) { return ValueKind::Number; },
            [](const PseudoColumn& n) { return n.name == "SYSDATE" ? ValueKind::Date : ValueKind::Text; },
            [](const BuiltinCall& n) { return ofCall(n); },
            [](const Unary& n) { return n.op == "NOT" ? ValueKind::Unknown : ValueKind::Number; },
            [](const Binary& n) {
                const bool arithmetic = n.op == "+" || n.op == "-" || n.op == "*" || n.op == "/";
                return arithmetic ? ofArithmetic(n) : ValueKind::Unknown;
            },
            [](const Concat&) { return ValueKind::Text; },
            [](const Case& n) {
                std::vector<const Expr*> results;
                for (const CaseWhen& when : n.whens)
                    results.push_back(when.result.get());
                if (n.otherwise)
                    results.push_back(n.otherwise.get());
                return firstKnown(results);
            },
            [](const ScalarQuery& n) { return ofQuery(*n.query); },
            [](const Parenthesized& n) { return of(*n.inner); },
            [](const auto&) { return ValueKind::Unknown; }, // names, parameters, conditions
        },
        expr.node);
}

ValueKind ExpressionKind::ofQuery(const Query& query)
{
    // The first SELECT speaks for a UNION too. The list of selects must not be empty; the parser
    // always puts one in.
    const std::vector<SelectItem>& items = query.selects.front().items;
    return items.empty() ? ValueKind::Unknown : of(*items.front().expr);
}

} // namespace platform::db::sql
