#include "SqlWriter.h"

#include <set>

#include "AsciiText.h"
#include "Overloaded_p.h"
#include "TranslationErrors.h"

namespace platform::db::sql {

namespace {

// Binding strength, loosest first, as Oracle parses; the writer adds parentheses where a
// rewritten operand would otherwise bind differently.
enum Precedence : int {
    OrLevel = 10,
    AndLevel = 20,
    NotLevel = 30,
    ComparisonLevel = 40, // also IS NULL, LIKE, BETWEEN, IN
    AdditiveLevel = 50,
    MultiplicativeLevel = 60,
    SqliteConcatLevel = 70, // SQLite's || binds tighter than * and /
    UnaryLevel = 80,
    AtomLevel = 100,
};

int binaryLevel(const std::string& op)
{
    if (op == "OR")
        return OrLevel;
    if (op == "AND")
        return AndLevel;
    if (op == "+" || op == "-")
        return AdditiveLevel;
    if (op == "*" || op == "/")
        return MultiplicativeLevel;
    return ComparisonLevel;
}

bool isNonEmptyString(const Expr& expr)
{
    const auto* literal = std::get_if<StringLiteral>(&expr.node);
    return literal && !literal->value.empty();
}

// Oracle's concatenation is never null unless all of it is: with a non-empty literal it cannot be.
bool canBeNull(const Concat& concat)
{
    for (const ExprPtr& operand : concat.operands) {
        if (isNonEmptyString(*operand))
            return false;
    }
    return true;
}

} // namespace

SqlWriter::SqlWriter(Dialect dialect)
    : dialect_(dialect), parameters_(dialect)
{
}

Statement SqlWriter::write(const Command& command)
{
    std::visit(Overloaded{
                   [&](const SelectStatement& s) { writeQuery(*s.query); },
                   [&](const InsertStatement& s) { writeInsert(s); },
                   [&](const UpdateStatement& s) { writeUpdate(s); },
                   [&](const DeleteStatement& s) { writeDelete(s); },
                   [&](const ProcedureCall& s) {
                       out_ += "SELECT ";
                       writeNode(s.call);
                   },
               },
               command);
    return Statement{std::move(out_), parameters_.names()};
}

// ---- statements ----

void SqlWriter::writeInsert(const InsertStatement& insert)
{
    out_ += "INSERT INTO ";
    writeTableName(insert.target.table);
    if (!insert.columns.empty()) {
        out_ += " (";
        for (std::size_t i = 0; i < insert.columns.size(); ++i) {
            out_ += i ? ", " : "";
            writeName(insert.columns[i]);
        }
        out_ += ")";
    }
    if (insert.query) {
        out_ += " ";
        writeQuery(*insert.query);
        return;
    }
    out_ += " VALUES (";
    writeList(insert.values);
    out_ += ")";
}

void SqlWriter::writeUpdate(const UpdateStatement& update)
{
    out_ += "UPDATE ";
    writeTarget(update.target);
    out_ += " SET ";
    for (std::size_t i = 0; i < update.assignments.size(); ++i) {
        out_ += i ? ", " : "";
        writeName(update.assignments[i].column); // PostgreSQL refuses a qualified SET column
        out_ += " = ";
        writeExpr(*update.assignments[i].value);
    }
    writeWhere(update.where);
}

void SqlWriter::writeDelete(const DeleteStatement& deletion)
{
    out_ += "DELETE FROM ";
    writeTarget(deletion.target);
    writeWhere(deletion.where);
}

void SqlWriter::writeTarget(const TableRef& target)
{
    writeTableName(target.table);
    if (target.alias) {
        out_ += " AS "; // SQLite takes a DML alias only after AS
        writeName(*target.alias);
    }
}

// ---- queries ----

void SqlWriter::writeQuery(const Query& query)
{
    for (std::size_t i = 0; i < query.selects.size(); ++i) {
        if (i)
            out_ += " " + query.setOperators[i - 1] + " ";
        writeSelect(query.selects[i]);
    }
    if (query.orderBy.empty())
        return;
    out_ += " ORDER BY ";
    for (std::size_t i = 0; i < query.orderBy.size(); ++i) {
        out_ += i ? ", " : "";
        writeOrderItem(query.orderBy[i]);
    }
}

void SqlWriter::writeSelect(const SelectCore& select)
{
    out_ += select.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (std::size_t i = 0; i < select.items.size(); ++i) {
        out_ += i ? ", " : "";
        writeSelectItem(select.items[i]);
    }
    for (std::size_t i = 0; i < select.from.size(); ++i) {
        out_ += i ? ", " : " FROM ";
        writeFromEntry(select.from[i]);
    }
    writeWhere(select.where);
    if (!select.groupBy.empty()) {
        out_ += " GROUP BY ";
        writeList(select.groupBy);
    }
    if (select.having) {
        out_ += " HAVING ";
        writeExpr(*select.having);
    }
}

void SqlWriter::writeSelectItem(const SelectItem& item)
{
    writeExpr(*item.expr);
    if (item.alias) {
        out_ += " AS ";
        writeName(*item.alias);
    }
}

void SqlWriter::writeFromEntry(const FromEntry& entry)
{
    writeFromItem(entry.first);
    for (const Join& join : entry.joins)
        writeJoin(join);
}

void SqlWriter::writeJoin(const Join& join)
{
    static constexpr const char* keywords[] = {" JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
    out_ += keywords[static_cast<int>(join.type)];
    writeFromItem(join.table);
    if (join.condition) {
        out_ += " ON ";
        writeExpr(*join.condition);
    }
}

void SqlWriter::writeFromItem(const TableRef& table)
{
    if (table.subquery) {
        out_ += "(";
        writeQuery(*table.subquery);
        out_ += ")";
    } else {
        writeTableName(table.table);
    }
    if (table.alias) {
        out_ += " ";
        writeName(*table.alias);
    } else if (dialect_ == Dialect::SQLite && table.table.size() == 2) {
        // The SQLite table is named "SCHEMA.TABLE"; TABLE.column must still find it.
        out_ += " " + quoteIdentifier(table.table.back().name());
    }
}

void SqlWriter::writeTableName(const Path& table)
{
    if (dialect_ == Dialect::SQLite) {
        out_ += functionName(table);
        return;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        out_ += i ? "." : "";
        writeName(table[i]);
    }
}

void SqlWriter::writeOrderItem(const OrderItem& item)
{
    writeExpr(*item.expr);
    if (!item.direction.empty())
        out_ += " " + item.direction;
    if (!item.nulls.empty())
        out_ += " NULLS " + item.nulls;
    else if (dialect_ == Dialect::SQLite)
        out_ += item.direction == "DESC" ? " NULLS FIRST" : " NULLS LAST"; // Oracle sorts nulls as the largest value
}

void SqlWriter::writeWhere(const ExprPtr& condition)
{
    if (!condition)
        return;
    out_ += " WHERE ";
    writeExpr(*condition);
}

// ---- expressions ----

void SqlWriter::writeExpr(const Expr& expr)
{
    std::visit([this](const auto& node) { writeNode(node); }, expr.node);
}

void SqlWriter::writeOperand(const Expr& expr, int minimumPrecedence)
{
    const bool group = precedence(expr) < minimumPrecedence;
    out_ += group ? "(" : "";
    writeExpr(expr);
    out_ += group ? ")" : "";
}

void SqlWriter::writeList(const std::vector<ExprPtr>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        out_ += i ? ", " : "";
        writeExpr(*list[i]);
    }
}

int SqlWriter::precedence(const Expr& expr) const
{
    return std::visit(Overloaded{
                          [](const Binary& n) -> int { return binaryLevel(n.op); },
                          [](const Unary& n) -> int { return n.op == "NOT" ? NotLevel : UnaryLevel; },
                          [this](const Concat& n) -> int {
                              const bool chain = dialect_ == Dialect::SQLite && !canBeNull(n);
                              return chain ? SqliteConcatLevel : AtomLevel;
                          },
                          [](const IsNull&) -> int { return ComparisonLevel; },
                          [](const Like&) -> int { return ComparisonLevel; },
                          [](const Between&) -> int { return ComparisonLevel; },
                          [](const InList&) -> int { return ComparisonLevel; },
                          [](const InQuery&) -> int { return ComparisonLevel; },
                          [](const auto&) -> int { return AtomLevel; },
                      },
                      expr.node);
}

void SqlWriter::writeNode(const StringLiteral& node)
{
    out_ += node.value.empty() ? "NULL" : quoteString(node.value); // Oracle's '' is NULL
}

void SqlWriter::writeNode(const NumberLiteral& node) { out_ += node.text; }

void SqlWriter::writeNode(const NullLiteral&) { out_ += "NULL"; }

void SqlWriter::writeNode(const Parameter& node) { out_ += parameters_.placeholder(node.name); }

void SqlWriter::writeNode(const ColumnRef& node)
{
    if (node.outerJoin)
        throwOuterJoin("(+) on " + dottedName(node.path) + " outside the WHERE of a comma-separated FROM list");
    for (std::size_t i = 0; i < node.path.size(); ++i) {
        out_ += i ? "." : "";
        writeName(node.path[i]);
    }
}

void SqlWriter::writeNode(const Star& node)
{
    if (node.qualifier) {
        writeName(*node.qualifier);
        out_ += ".";
    }
    out_ += "*";
}

void SqlWriter::writeNode(const BuiltinCall& node)
{
    const bool postgres = dialect_ == Dialect::PostgreSQL;
    if (node.name == "NVL")
        return writeCall("COALESCE", node.args);
    if (node.name == "DECODE")
        return writeDecode(node);
    if (node.name == "TO_CHAR")
        return writeCall(postgres ? "TO_CHAR" : "\"ORA_TO_CHAR\"", node.args); // PostgreSQL knows Oracle's formats
    if (node.name == "TO_DATE" && !postgres)
        return writeCall("\"ORA_TO_DATE\"", node.args);
    if ((node.name == "UPPER" || node.name == "LOWER") && postgres && node.args.size() == 1) {
        out_ += node.name + "(";
        writeAsText(*node.args[0]);
        out_ += ")";
        return;
    }
    if (node.name == "TO_DATE") {
        out_ += "CAST(";
        writeCall("TO_TIMESTAMP", node.args);
        out_ += " AS TIMESTAMP(0))"; // an Oracle DATE has whole seconds and no time zone
        return;
    }
    writeCall(node.name, node.args, node.distinct);
}

// Oracle's DECODE takes a null search value to match a null.
void SqlWriter::writeDecode(const BuiltinCall& call)
{
    const char* matches = dialect_ == Dialect::PostgreSQL ? ") IS NOT DISTINCT FROM (" : ") IS (";
    const std::vector<ExprPtr>& args = call.args;
    out_ += "CASE";
    std::size_t i = 1;
    for (; i + 1 < args.size(); i += 2) {
        out_ += " WHEN (";
        writeExpr(*args[0]);
        out_ += matches;
        writeExpr(*args[i]);
        out_ += ") THEN ";
        writeExpr(*args[i + 1]);
    }
    if (i < args.size()) {
        out_ += " ELSE ";
        writeExpr(*args[i]);
    }
    out_ += " END";
}

void SqlWriter::writeNode(const SchemaCall& node) { writeCall(functionName(node.path), node.args); }

void SqlWriter::writeNode(const SequenceValue& node)
{
    if (dialect_ == Dialect::SQLite) {
        out_ += "\"ORA_" + node.operation + "\"(" + quoteString(dottedName(node.sequence)) + ")";
        return;
    }
    std::string regclass;
    for (const Identifier& part : node.sequence)
        regclass += (regclass.empty() ? "" : ".") + quoteIdentifier(part.name());
    out_ += node.operation + "(" + quoteString(regclass) + ")";
}

void SqlWriter::writeNode(const PseudoColumn& node)
{
    const bool postgres = dialect_ == Dialect::PostgreSQL;
    if (node.name == "SYSDATE")
        out_ += postgres ? "LOCALTIMESTAMP(0)" : "\"ORA_SYSDATE\"()";
    else
        out_ += postgres ? "UPPER(SESSION_USER)" : "\"ORA_USER\"()";
}

void SqlWriter::writeNode(const Unary& node)
{
    if (node.op == "NOT") {
        out_ += "NOT ";
        writeOperand(*node.operand, NotLevel);
        return;
    }
    out_ += node.op;
    writeOperand(*node.operand, UnaryLevel + 1); // "- -x" would start a comment
}

void SqlWriter::writeNode(const Binary& node)
{
    const int level = binaryLevel(node.op);
    const bool associative = node.op == "AND" || node.op == "OR";
    writeOperand(*node.left, level == ComparisonLevel ? level + 1 : level);
    out_ += " " + node.op + " ";
    writeOperand(*node.right, associative ? level : level + 1);
}

// Oracle's || skips null operands; both databases would make the whole text null.
void SqlWriter::writeNode(const Concat& node)
{
    const bool nullable = canBeNull(node);
    out_ += nullable ? "NULLIF(" : "";
    if (dialect_ == Dialect::PostgreSQL) {
        out_ += "CONCAT(";
        for (std::size_t i = 0; i < node.operands.size(); ++i) {
            out_ += i ? ", " : "";
            writeConcatOperand(*node.operands[i]);
        }
        out_ += ")";
    } else {
        for (std::size_t i = 0; i < node.operands.size(); ++i) {
            out_ += i ? " || " : "";
            writeConcatOperand(*node.operands[i]);
        }
    }
    out_ += nullable ? ", '')" : "";
}

void SqlWriter::writeConcatOperand(const Expr& operand)
{
    if (isNonEmptyString(operand))
        return writeExpr(operand);
    if (dialect_ == Dialect::PostgreSQL) {
        // CONCAT takes any type, so PostgreSQL cannot infer a bare parameter's type.
        const bool parameter = std::holds_alternative<Parameter>(operand.node);
        out_ += parameter ? "CAST(" : "";
        writeExpr(operand);
        out_ += parameter ? " AS TEXT)" : "";
        return;
    }
    out_ += "COALESCE(";
    writeExpr(operand);
    out_ += ", '')";
}

void SqlWriter::writeNode(const IsNull& node)
{
    writeOperand(*node.operand, ComparisonLevel + 1);
    out_ += node.negated ? " IS NOT NULL" : " IS NULL";
}

void SqlWriter::writeNode(const Like& node)
{
    if (dialect_ == Dialect::PostgreSQL)
        writeAsText(*node.operand);
    else
        writeOperand(*node.operand, ComparisonLevel + 1);
    out_ += node.negated ? " NOT LIKE " : " LIKE ";
    writeOperand(*node.pattern, ComparisonLevel + 1);
    if (node.escape) {
        out_ += " ESCAPE ";
        writeOperand(*node.escape, ComparisonLevel + 1);
    }
}

void SqlWriter::writeNode(const Between& node)
{
    writeOperand(*node.operand, ComparisonLevel + 1);
    out_ += node.negated ? " NOT BETWEEN " : " BETWEEN ";
    writeOperand(*node.low, ComparisonLevel + 1);
    out_ += " AND ";
    writeOperand(*node.high, ComparisonLevel + 1);
}

void SqlWriter::writeNode(const InList& node)
{
    writeOperand(*node.operand, ComparisonLevel + 1);
    out_ += node.negated ? " NOT IN (" : " IN (";
    writeList(node.items);
    out_ += ")";
}

void SqlWriter::writeNode(const InQuery& node)
{
    writeOperand(*node.operand, ComparisonLevel + 1);
    out_ += node.negated ? " NOT IN (" : " IN (";
    writeQuery(*node.query);
    out_ += ")";
}

void SqlWriter::writeNode(const Exists& node)
{
    out_ += "EXISTS (";
    writeQuery(*node.query);
    out_ += ")";
}

void SqlWriter::writeNode(const ScalarQuery& node)
{
    out_ += "(";
    writeQuery(*node.query);
    out_ += ")";
}

void SqlWriter::writeNode(const Case& node)
{
    out_ += "CASE";
    if (node.operand) {
        out_ += " ";
        writeExpr(*node.operand);
    }
    for (const CaseWhen& when : node.whens) {
        out_ += " WHEN ";
        writeExpr(*when.condition);
        out_ += " THEN ";
        writeExpr(*when.result);
    }
    if (node.otherwise) {
        out_ += " ELSE ";
        writeExpr(*node.otherwise);
    }
    out_ += " END";
}

void SqlWriter::writeNode(const Parenthesized& node)
{
    out_ += "(";
    writeExpr(*node.inner);
    out_ += ")";
}

// ---- names ----

void SqlWriter::writeCall(const std::string& name, const std::vector<ExprPtr>& args, bool distinct)
{
    out_ += name + (distinct ? "(DISTINCT " : "(");
    writeList(args);
    out_ += ")";
}

namespace {

bool yieldsText(const Expr& expr)
{
    static const std::set<std::string> textFunctions = {"UPPER", "LOWER", "TO_CHAR", "SUBSTR", "TRIM",
                                                        "LTRIM", "RTRIM", "REPLACE", "LPAD", "RPAD"};
    if (std::holds_alternative<StringLiteral>(expr.node) || std::holds_alternative<Concat>(expr.node))
        return true;
    const auto* call = std::get_if<BuiltinCall>(&expr.node);
    return call && textFunctions.count(call->name);
}

} // namespace

// Oracle converts a number or date to text where text is expected; PostgreSQL must be told.
void SqlWriter::writeAsText(const Expr& expr)
{
    if (yieldsText(expr))
        return writeOperand(expr, ComparisonLevel + 1);
    out_ += "CAST(";
    writeExpr(expr);
    out_ += " AS TEXT)";
}

void SqlWriter::writeName(const Identifier& name) { out_ += quoteIdentifier(name.name()); }

// PostgreSQL: "SCHEMA"."PACKAGE.FUNCTION"; SQLite, which has no schemas here: "SCHEMA.PACKAGE.FUNCTION".
std::string SqlWriter::functionName(const Path& path) const
{
    if (dialect_ == Dialect::SQLite || path.size() == 1)
        return quoteIdentifier(dottedName(path));
    return quoteIdentifier(path[0].name()) + "." + quoteIdentifier(dottedName(Path(path.begin() + 1, path.end())));
}

} // namespace platform::db::sql
