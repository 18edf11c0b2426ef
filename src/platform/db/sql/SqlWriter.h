/*
 * Turns a syntax tree into SQL text by walking it once and appending to the shared buffer `out_`.
 * `write` picks the statement writer, which reaches `writeQuery` and `writeExpr`; the latter sends
 * each node to its `writeNode` overload, and nested queries come back through `writeQuery`. The
 * call order is therefore the text order. `write` finally moves the buffer out, while the
 * parameter numbering and the noted sequences stay behind, so a second statement would start from
 * the first one's state.
 */
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ParameterNumbering.h"
#include "SyntaxTree.h"
#include "Translation.h"

namespace platform::db::sql {

/// Writes one normalized statement as native SQL of a dialect: every name quoted in Oracle's
/// case, Oracle functions and pseudo-columns in their native form, parameters numbered.
class SqlWriter {
public:
    explicit SqlWriter(Dialect dialect);

    /// The native statement of `command`; a writer writes one statement.
    Statement write(const Command& command);

private:
    void writeInsert(const InsertStatement& insert);
    void writeUpdate(const UpdateStatement& update);
    void writeDelete(const DeleteStatement& deletion);
    void writeTarget(const TableRef& target);

    void writeQuery(const Query& query);
    void writeSelect(const SelectCore& select);
    void writeSelectItem(const SelectItem& item);
    void writeFromEntry(const FromEntry& entry);
    void writeJoin(const Join& join);
    void writeFromItem(const TableRef& table);
    void writeTableName(const Path& table);
    void writeOrderItem(const OrderItem& item);
    void writeWhere(const ExprPtr& condition);

    void writeExpr(const Expr& expr);
    // Adds parentheses only where the operand binds looser than required: an OR (10) under an AND
    // (20) gets them. Non-associative operators ask one level more on the right, so 8 - (3 - 2)
    // keeps its grouping.
    void writeOperand(const Expr& expr, int minimumPrecedence);
    void writeList(const std::vector<ExprPtr>& list);
    // Rates the text that will be written, not the node: SQLite's || chain with a non-empty
    // literal is 70, but one wrapped in NULLIF is an atom.
    int precedence(const Expr& expr) const;

    void writeNode(const StringLiteral& node);
    void writeNode(const NumberLiteral& node);
    void writeNode(const NullLiteral& node);
    void writeNode(const Parameter& node);
    void writeNode(const ColumnRef& node);
    void writeNode(const Star& node);
    void writeNode(const BuiltinCall& node);
    void writeNode(const SchemaCall& node);
    void writeNode(const SequenceValue& node);
    void writeNode(const PseudoColumn& node);
    void writeNode(const Unary& node);
    void writeNode(const Binary& node);
    void writeNode(const Concat& node);
    void writeNode(const IsNull& node);
    void writeNode(const Like& node);
    void writeNode(const Between& node);
    void writeNode(const InList& node);
    void writeNode(const InQuery& node);
    void writeNode(const Exists& node);
    void writeNode(const ScalarQuery& node);
    void writeNode(const Case& node);
    void writeNode(const Parenthesized& node);

    void writeDecode(const BuiltinCall& call);
    void writeToChar(const BuiltinCall& call);
    void writeToNumber(const Expr& expr);
    void writeReplace(const BuiltinCall& call);
    // `writeText` returns nothing; it must append exactly one complete expression to `out_`.
    void writeEmptyAsNull(const std::function<void()>& writeText);
    void writeTextCall(const std::string& name, const std::vector<ExprPtr>& args);
    void writeTextArgument(const Expr& expr);
    void writeSqliteArithmetic(const Binary& node);
    void writeDivision(const Binary& node);
    void writeDateArithmetic(const Binary& node);
    void writeDayOperand(const Expr& operand, bool difference, int minimumPrecedence);
    static bool mayBeDateArithmetic(const Binary& node);
    // Must agree with `writeNode(const Binary&)`: a form counted as a call here gets no
    // parentheses around it.
    bool writesAsCall(const Binary& node) const;
    // A null `other` turns the number conversion off.
    void writeComparand(const Expr& operand, const Expr* other, int minimumPrecedence);
    void writeFunction(const std::string& name, const std::vector<const Expr*>& args);
    std::string literal(std::string_view value) const;
    // One kind per select item, in order; a single star empties the whole list, since later
    // positions are then unknown.
    static std::vector<ValueKind> kindsOfColumns(const SelectCore& select);
    void writeConcatOperand(const Expr& operand);
    void writeCall(const std::string& name, const std::vector<ExprPtr>& args, bool distinct = false);
    void writeAsText(const Expr& expr);
    void writeOracleText(const Expr& expr);
    void writeName(const Identifier& name);
    std::string functionName(const Path& path) const; ///< also the SQLite table name

    Dialect dialect_;
    ParameterNumbering parameters_;
    std::set<std::string> advancedSequences_; ///< sequences whose NEXTVAL is already written
    std::string out_;
};

} // namespace platform::db::sql
