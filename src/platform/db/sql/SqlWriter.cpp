#include "SqlWriter.h"

#include <algorithm>
#include <map>
#include <set>

#include "AsciiText.h"
#include "ExpressionKind.h"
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

bool isComparison(const std::string& op) { return binaryLevel(op) == ComparisonLevel; }

// SQLite keeps a number as a 64-bit integer or a double, which holds any decimal of up to 15
// digits. A literal that neither holds would silently become another number.
bool fitsSqlite(std::string_view literal)
{
    const std::string_view mantissa = literal.substr(0, literal.find_first_of("eE"));
    const bool integer = mantissa.size() == literal.size() && mantissa.find('.') == std::string_view::npos;
    std::string digits;
    for (char c : mantissa)
        digits += c == '.' ? "" : std::string(1, c);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    constexpr std::string_view largestInteger = "9223372036854775807";
    if (integer && (digits.size() < largestInteger.size() || (digits.size() == largestInteger.size() && digits <= largestInteger)))
        return true;
    digits.erase(std::min(digits.find_last_not_of('0') + 1, digits.size()));
    return digits.size() <= 15;
}

bool isArithmetic(const std::string& op) { return op == "+" || op == "-" || op == "*" || op == "/"; }

// A literal number format of the elements both databases format alike: FM, 9, 0, ',' and '.'.
bool isNumberFormat(const Expr& format)
{
    const auto* literal = std::get_if<StringLiteral>(&format.node);
    if (!literal)
        return false;
    std::string_view elements = literal->value;
    if (elements.size() >= 2 && asciiUpper(elements.substr(0, 2)) == "FM")
        elements.remove_prefix(2);
    return !elements.empty() && elements.find_first_not_of("90,.") == std::string_view::npos;
}

bool isNumber(const Expr& expr) { return ExpressionKind::of(expr) == ValueKind::Number; }
bool isText(const Expr& expr) { return ExpressionKind::of(expr) == ValueKind::Text; }

// Oracle compares text with a number as numbers, converting the text (or failing on it).
bool convertsToNumber(const Expr& operand, const Expr& other) { return isText(operand) && isNumber(other); }

} // namespace

SqlWriter::SqlWriter(Dialect dialect)
    : dialect_(dialect), parameters_(dialect)
{
}

Statement SqlWriter::write(const Command& command)
{
    std::vector<ValueKind> columnKinds;
    std::visit(Overloaded{
                   [&](const SelectStatement& s) {
                       writeQuery(*s.query);
                       columnKinds = kindsOfColumns(s.query->selects.front());
                   },
                   [&](const InsertStatement& s) { writeInsert(s); },
                   [&](const UpdateStatement& s) { writeUpdate(s); },
                   [&](const DeleteStatement& s) { writeDelete(s); },
                   [&](const ProcedureCall& s) {
                       out_ += "SELECT ";
                       writeNode(s.call);
                   },
               },
               command);
    return Statement{std::move(out_), parameters_.names(), std::move(columnKinds)};
}

std::vector<ValueKind> SqlWriter::kindsOfColumns(const SelectCore& select)
{
    std::vector<ValueKind> kinds;
    for (const SelectItem& item : select.items) {
        if (std::holds_alternative<Star>(item.expr->node))
            return {}; // the columns are known only to the database
        kinds.push_back(ExpressionKind::of(*item.expr));
    }
    return kinds;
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
                          [this](const Binary& n) -> int { return writesAsCall(n) ? AtomLevel : binaryLevel(n.op); },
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
    out_ += node.value.empty() ? "NULL" : literal(node.value); // Oracle's '' is NULL
}

// In Oracle a backslash is an ordinary character. PostgreSQL reads it as an escape in a plain
// literal when standard_conforming_strings is off, so such a literal is written in the E''
// form, whose meaning no setting changes.
std::string SqlWriter::literal(std::string_view value) const
{
    if (dialect_ == Dialect::SQLite || value.find('\\') == std::string_view::npos)
        return quoteString(value);
    std::string escaped;
    for (char c : value)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return "E" + quoteString(escaped);
}

void SqlWriter::writeNode(const NumberLiteral& node)
{
    if (dialect_ == Dialect::SQLite && !fitsSqlite(node.text))
        throwUnsupported("number " + node.text + " on SQLite, which keeps 15 significant digits");
    out_ += node.text;
}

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
        return writeToChar(node);
    if (node.name == "TO_DATE") // SQLite reads the text itself; PostgreSQL without a time zone's gaps
        return writeTextCall("\"ORA_TO_DATE\"", node.args);
    if (node.name == "TO_NUMBER")
        return writeToNumber(*node.args[0]);
    if (node.name == "SUBSTR") // Oracle's positions: 0 is 1, a negative one counts from the end
        return writeTextCall("\"ORA_SUBSTR\"", node.args);
    if (node.name == "TRIM")
        return writeEmptyAsNull([&] { writeTextCall("TRIM", node.args); });
    if (node.name == "REPLACE")
        return writeReplace(node);
    if (postgres && (node.name == "UPPER" || node.name == "LOWER" || node.name == "LENGTH"))
        return writeTextCall(node.name, node.args);
    writeCall(node.name, node.args, node.distinct);
}

// PostgreSQL's TO_CHAR knows Oracle's formats, but marks a number too wide for a number format
// digit by digit where Oracle fills the whole width with #.
void SqlWriter::writeToChar(const BuiltinCall& call)
{
    if (call.args.size() == 1)
        return writeOracleText(*call.args[0]);
    if (dialect_ == Dialect::SQLite)
        return writeCall("\"ORA_TO_CHAR\"", call.args);
    if (!isNumberFormat(*call.args[1]))
        return writeCall("TO_CHAR", call.args);
    out_ += "\"ORA_TO_CHAR\"(";
    writeToNumber(*call.args[0]);
    out_ += ", ";
    writeExpr(*call.args[1]);
    out_ += ")";
}

// Oracle's implicit conversion of text to a number: an error where the text is no number.
void SqlWriter::writeToNumber(const Expr& expr)
{
    out_ += dialect_ == Dialect::PostgreSQL ? "CAST(" : "\"ORA_TO_NUMBER\"(";
    writeExpr(expr);
    out_ += dialect_ == Dialect::PostgreSQL ? " AS NUMERIC)" : ")";
}

// Oracle's REPLACE: a null search text replaces nothing, a null replacement removes.
void SqlWriter::writeReplace(const BuiltinCall& call)
{
    writeEmptyAsNull([&] {
        out_ += "REPLACE(";
        writeTextArgument(*call.args[0]);
        for (std::size_t i = 1; i < 3; ++i) {
            out_ += ", COALESCE(";
            if (i < call.args.size())
                writeTextArgument(*call.args[i]);
            else
                out_ += "NULL";
            out_ += ", '')";
        }
        out_ += ")";
    });
}

// An empty text is NULL in Oracle, also when a function gives one.
void SqlWriter::writeEmptyAsNull(const std::function<void()>& writeText)
{
    out_ += "NULLIF(";
    writeText();
    out_ += ", '')";
}

// A call whose first argument is text: PostgreSQL must be told to convert a number or date.
void SqlWriter::writeTextCall(const std::string& name, const std::vector<ExprPtr>& args)
{
    out_ += name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        out_ += i ? ", " : "";
        if (i == 0)
            writeTextArgument(*args[i]);
        else
            writeExpr(*args[i]);
    }
    out_ += ")";
}

void SqlWriter::writeTextArgument(const Expr& expr)
{
    if (dialect_ == Dialect::PostgreSQL)
        writeAsText(expr);
    else
        writeExpr(expr);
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
    // The first NEXTVAL advances the sequence; the others of the statement read that value.
    const bool advanced = !advancedSequences_.insert(dottedName(node.sequence)).second;
    const std::string operation = node.operation == "NEXTVAL" && advanced ? "CURRVAL" : node.operation;
    if (dialect_ == Dialect::SQLite) {
        out_ += "\"ORA_" + operation + "\"(" + literal(dottedName(node.sequence)) + ")";
        return;
    }
    std::string regclass;
    for (const Identifier& part : node.sequence)
        regclass += (regclass.empty() ? "" : ".") + quoteIdentifier(part.name());
    out_ += operation + "(" + literal(regclass) + ")";
}

void SqlWriter::writeNode(const PseudoColumn& node)
{
    const bool postgres = dialect_ == Dialect::PostgreSQL;
    if (node.name == "SYSDATE") // the clock when the statement started, also inside a transaction
        out_ += postgres ? "CAST(STATEMENT_TIMESTAMP() AS TIMESTAMP(0))" : "\"ORA_SYSDATE\"()";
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

// + and - of operands that may be dates: see writeDateArithmetic.
bool SqlWriter::mayBeDateArithmetic(const Binary& node)
{
    return (node.op == "+" || node.op == "-") && !(isNumber(*node.left) && isNumber(*node.right));
}

bool SqlWriter::writesAsCall(const Binary& node) const
{
    if (dialect_ == Dialect::SQLite)
        return isArithmetic(node.op);
    return node.op == "-" && mayBeDateArithmetic(node);
}

void SqlWriter::writeNode(const Binary& node)
{
    if (dialect_ == Dialect::SQLite && isArithmetic(node.op))
        return writeSqliteArithmetic(node);
    if (node.op == "/")
        return writeDivision(node);
    if (mayBeDateArithmetic(node))
        return writeDateArithmetic(node);
    const int level = binaryLevel(node.op);
    const bool associative = node.op == "AND" || node.op == "OR";
    const bool comparison = isComparison(node.op);
    writeComparand(*node.left, comparison ? node.right.get() : nullptr, level == ComparisonLevel ? level + 1 : level);
    out_ += " " + node.op + " ";
    writeComparand(*node.right, comparison ? node.left.get() : nullptr, associative ? level : level + 1);
}

// SQLite computes in binary floating point, and 7/2 is 3 there. Its arithmetic goes through
// functions that compute with Oracle's exact decimals and know dates: date + days, date - days,
// date - date in days, decided by the values.
void SqlWriter::writeSqliteArithmetic(const Binary& node)
{
    static const std::map<std::string, std::string> functions = {
        {"+", "\"ORA_ADD\""}, {"-", "\"ORA_SUB\""}, {"*", "\"ORA_MUL\""}, {"/", "\"ORA_DIV\""}};
    writeFunction(functions.at(node.op), {node.left.get(), node.right.get()});
}

// Oracle divides exactly: 7/2 is 3.5, not PostgreSQL's integer division; a zero divisor is an error.
void SqlWriter::writeDivision(const Binary& node)
{
    out_ += "CAST(";
    writeExpr(*node.left);
    out_ += " AS NUMERIC) / ";
    writeOperand(*node.right, MultiplicativeLevel + 1);
}

// Where an operand may be a date, + and - follow Oracle's date arithmetic: date + days,
// date - days, date - date in days. PostgreSQL's own operators and those of the reference
// database decide by type, and a difference of two dates, an interval there, becomes days.
void SqlWriter::writeDateArithmetic(const Binary& node)
{
    const bool difference = node.op == "-";
    out_ += difference ? "\"ORA_DIFFERENCE\"(" : "";
    writeDayOperand(*node.left, difference, AdditiveLevel);
    out_ += " " + node.op + " ";
    writeDayOperand(*node.right, difference, AdditiveLevel + 1);
    out_ += difference ? ")" : "";
}

// A parameter added to a date is a number of days; PostgreSQL cannot tell that by itself.
void SqlWriter::writeDayOperand(const Expr& operand, bool difference, int minimumPrecedence)
{
    if (!difference && std::holds_alternative<Parameter>(operand.node))
        return writeToNumber(operand);
    writeOperand(operand, minimumPrecedence);
}

// An operand compared with `other`: text compared with a number is converted, as Oracle does.
void SqlWriter::writeComparand(const Expr& operand, const Expr* other, int minimumPrecedence)
{
    if (other && convertsToNumber(operand, *other))
        writeToNumber(operand);
    else
        writeOperand(operand, minimumPrecedence);
}

void SqlWriter::writeFunction(const std::string& name, const std::vector<const Expr*>& args)
{
    out_ += name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        out_ += i ? ", " : "";
        writeExpr(*args[i]);
    }
    out_ += ")";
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
    if (dialect_ == Dialect::PostgreSQL)
        return writeAsText(operand);
    out_ += "COALESCE(";
    if (isText(operand) || std::holds_alternative<Parameter>(operand.node)) // a parameter as bound, as on PostgreSQL
        writeExpr(operand);
    else
        writeOracleText(operand);
    out_ += ", '')";
}

// A value as Oracle writes it where it converts it to text: a number in its shortest form
// (12.50 as 12.5, 0.5 as .5), whatever the column's scale or the database's own writing.
void SqlWriter::writeOracleText(const Expr& expr)
{
    out_ += "\"ORA_TEXT\"(";
    writeExpr(expr);
    out_ += ")";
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
    } else if (dialect_ == Dialect::PostgreSQL) {
        out_ += " ESCAPE ''"; // Oracle's LIKE has no escape character unless one is named
    }
}

void SqlWriter::writeNode(const Between& node)
{
    const Expr* bound = isNumber(*node.low) ? node.low.get() : node.high.get();
    writeComparand(*node.operand, bound, ComparisonLevel + 1);
    out_ += node.negated ? " NOT BETWEEN " : " BETWEEN ";
    writeComparand(*node.low, node.operand.get(), ComparisonLevel + 1);
    out_ += " AND ";
    writeComparand(*node.high, node.operand.get(), ComparisonLevel + 1);
}

void SqlWriter::writeNode(const InList& node)
{
    const auto number = std::find_if(node.items.begin(), node.items.end(), [](const ExprPtr& item) { return isNumber(*item); });
    writeComparand(*node.operand, number == node.items.end() ? nullptr : number->get(), ComparisonLevel + 1);
    out_ += node.negated ? " NOT IN (" : " IN (";
    for (std::size_t i = 0; i < node.items.size(); ++i) {
        out_ += i ? ", " : "";
        writeComparand(*node.items[i], node.operand.get(), 0);
    }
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
    // A bare parameter is text already, and PostgreSQL cannot infer its type where any type goes.
    if (std::holds_alternative<Parameter>(expr.node)) {
        out_ += "CAST(";
        writeExpr(expr);
        out_ += " AS TEXT)";
        return;
    }
    writeOracleText(expr);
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
