#pragma once

// The parsed form of the Oracle subset: plain data, written out again by SqlWriter.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::db::sql {

/// A name as written: quoted names keep their spelling, unquoted ones mean their upper case.
struct Identifier {
    std::string text;
    bool quoted = false;

    std::string name() const; ///< Oracle's meaning of the name
};
using Path = std::vector<Identifier>; ///< a dotted name

struct Expr;
struct Query;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

struct StringLiteral { std::string value; };
struct NumberLiteral { std::string text; };
struct NullLiteral {};
struct Parameter { std::string name; };
struct ColumnRef { Path path; bool outerJoin = false; };        ///< [qualifier.]column, maybe marked (+)
struct Star { std::optional<Identifier> qualifier; };          ///< * or q.*
struct BuiltinCall { std::string name; bool distinct = false; std::vector<ExprPtr> args; }; ///< name in upper case
struct SchemaCall { Path path; std::vector<ExprPtr> args; };   ///< schema[.package].function[(args)]
struct SequenceValue { Path sequence; std::string operation; }; ///< operation NEXTVAL or CURRVAL
struct PseudoColumn { std::string name; };                     ///< SYSDATE or USER
struct Unary { std::string op; ExprPtr operand; };             ///< NOT, - or +
struct Binary { std::string op; ExprPtr left; ExprPtr right; }; ///< AND, OR, comparison, arithmetic
struct Concat { std::vector<ExprPtr> operands; };              ///< a || b || ...
struct IsNull { ExprPtr operand; bool negated = false; };
struct Like { ExprPtr operand; ExprPtr pattern; ExprPtr escape; bool negated = false; };
struct Between { ExprPtr operand; ExprPtr low; ExprPtr high; bool negated = false; };
struct InList { ExprPtr operand; std::vector<ExprPtr> items; bool negated = false; };
struct InQuery { ExprPtr operand; QueryPtr query; bool negated = false; };
struct Exists { QueryPtr query; };
struct ScalarQuery { QueryPtr query; };
struct CaseWhen { ExprPtr condition; ExprPtr result; };
struct Case { ExprPtr operand; std::vector<CaseWhen> whens; ExprPtr otherwise; };
struct Parenthesized { ExprPtr inner; };

struct Expr {
    std::variant<StringLiteral, NumberLiteral, NullLiteral, Parameter, ColumnRef, Star, BuiltinCall, SchemaCall,
                 SequenceValue, PseudoColumn, Unary, Binary, Concat, IsNull, Like, Between, InList, InQuery, Exists,
                 ScalarQuery, Case, Parenthesized>
        node;
};

/// A table or a sub-query in FROM, or the target of a DML statement.
struct TableRef {
    Path table; ///< [schema.]table; empty for a sub-query
    QueryPtr subquery;
    std::optional<Identifier> alias;

    std::string exposedName() const; ///< the name columns are qualified with
};

enum class JoinType { Inner, Left, Right, Full, Cross };

struct Join {
    JoinType type = JoinType::Inner;
    TableRef table;
    ExprPtr condition; ///< none for CROSS JOIN
};

/// One comma-separated item of FROM with the ANSI joins that follow it.
struct FromEntry {
    TableRef first;
    std::vector<Join> joins;
};

struct SelectItem {
    ExprPtr expr;
    std::optional<Identifier> alias;
};

struct SelectCore {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromEntry> from; ///< empty for FROM DUAL
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct OrderItem {
    ExprPtr expr;
    std::string direction; ///< "", ASC or DESC
    std::string nulls;     ///< "", FIRST or LAST
};

/// SELECTs joined by UNION [ALL] / INTERSECT, with the ORDER BY of the whole.
struct Query {
    std::vector<SelectCore> selects;
    std::vector<std::string> setOperators; ///< setOperators[i] joins selects[i] and selects[i + 1]
    std::vector<OrderItem> orderBy;
};

struct SelectStatement { QueryPtr query; };
struct InsertStatement {
    TableRef target;
    std::vector<Identifier> columns;
    std::vector<ExprPtr> values;
    QueryPtr query; ///< INSERT ... SELECT
};
struct Assignment { Identifier column; ExprPtr value; };
struct UpdateStatement { TableRef target; std::vector<Assignment> assignments; ExprPtr where; };
struct DeleteStatement { TableRef target; ExprPtr where; };
struct ProcedureCall { SchemaCall call; };

/// One statement that becomes one native statement.
using Command = std::variant<SelectStatement, InsertStatement, UpdateStatement, DeleteStatement, ProcedureCall>;

/// The Oracle names of a dotted name joined by dots ("VELKO_PEC.SQ_X").
std::string dottedName(const Path& path);

/// Calls `onExpr` for every direct sub-expression and `onQuery` for every direct sub-query of `expr`.
void forEachChild(Expr& expr, const std::function<void(Expr&)>& onExpr, const std::function<void(Query&)>& onQuery);

} // namespace platform::db::sql
