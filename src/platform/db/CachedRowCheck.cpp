/*
 * Detects, before a cached change is written, that another user has altered or removed the row
 * since it was read. The constructor works out from the parameter names of the update statements
 * which fields form the key and which ones matter. The check then locks the rows the statement
 * would write, reads the row again through the original query by that key, and compares the fields
 * that matter. A missing row or a differing value raises ERecordChanged.
 */
#include "CachedRowCheck.h"

#include <algorithm>

#include "DatabaseError.h"
#include "Field.h"
#include "Query.h"
#include "sql/Tokenizer.h"
#include "sql/Translator.h"

namespace platform::db {

namespace {

const QString oldPrefix = QStringLiteral("OLD_");
const QString keyPrefix = QStringLiteral("CACHED_ROW_KEY_");
const char* const rowGoneMessage = "Record not found or changed by another user";

/// "SELECT 1 FROM <target> WHERE <condition>" of an UPDATE or DELETE statement: the rows it
/// would write. Empty for a statement without a WHERE clause.
std::optional<QString> rowsWrittenBy(const QString& updateOrDelete)
{
    // Token offsets count bytes of this UTF-8 string, so the pieces are cut from it and not from
    // the QString.
    const std::string text = updateOrDelete.toStdString();
    const std::vector<sql::Token> tokens = sql::Tokenizer::tokenize(text);
    std::size_t i = 0;
    if (tokens[i].isWord("UPDATE")) {
        ++i;
    } else if (tokens[i].isWord("DELETE")) {
        ++i;
        if (tokens[i].isWord("FROM"))
            ++i;
    } else {
        return std::nullopt;
    }
    const std::size_t targetStart = tokens[i].offset;
    std::size_t targetEnd = text.size();
    int depth = 0;
    for (; tokens[i].kind != sql::TokenKind::End; ++i) {
        const sql::Token& token = tokens[i];
        // A SET or WHERE inside parentheses belongs to a subquery and must not end the target or
        // start the condition.
        depth += token.isSymbol("(") ? 1 : token.isSymbol(")") ? -1 : 0;
        if (depth != 0)
            continue;
        if (token.isWord("SET"))
            targetEnd = std::min(targetEnd, token.offset);
        if (token.isWord("WHERE")) {
            // For an UPDATE the target already ended at SET; a DELETE has none, so it ends here.
            // UPDATE T SET A = :A WHERE ID = :OLD_ID gives SELECT 1 FROM T WHERE ID = :OLD_ID,
            // which keeps the parameter names, so the statement's own lookup can fill them.
            targetEnd = std::min(targetEnd, token.offset);
            const std::string target = text.substr(targetStart, targetEnd - targetStart);
            return QString::fromStdString("SELECT 1 FROM " + target + " WHERE " + text.substr(token.offset + token.text.size()));
        }
    }
    return std::nullopt;
}

/// Equal as the field reads them: a cached value the user set and the driver's form of the
/// same stored value compare equal.
bool sameValue(const Value& a, const Value& b, FieldType type)
{
    return Field::toVariant(a, type) == Field::toVariant(b, type);
}

void addOnce(std::vector<int>& fields, int field)
{
    if (std::find(fields.begin(), fields.end(), field) == fields.end())
        fields.push_back(field);
}

} // namespace

CachedRowCheck::CachedRowCheck(const Query& query, const UpdateSql& update, Connection::ParamLookup queryParams)
    : query_(query), queryParams_(std::move(queryParams)), update_(update)
{
    // The key comes from the OLD_ parameters of the modify statement; the delete statement is
    // consulted just when that one names none.
    keyFields_ = fieldsNamedIn(update.modifySql, true);
    if (keyFields_.empty())
        keyFields_ = fieldsNamedIn(update.deleteSql, true);
    // Fields of all three statements are gathered whichever kind is written later, so a delete is
    // also refused when a field used only by the modify statement has changed.
    for (const QStringList* statement : {&update.modifySql, &update.insertSql, &update.deleteSql})
        for (int field : fieldsNamedIn(*statement, false))
            addOnce(usedFields_, field);
}

std::vector<int> CachedRowCheck::fieldsNamedIn(const QStringList& statement, bool keysOnly) const
{
    // Resolved as the statements' parameters are: a field of the name, else OLD_ and a field.
    std::vector<int> fields;
    // With a field ID and no field OLD_ID, the parameter OLD_ID yields the index of ID. A field
    // really called OLD_ID would win and would not count as a key. Parameters matching no field
    // are skipped.
    for (const std::string& parameter : sql::parameterNames(statement.join('\n').toStdString())) {
        const QString name = QString::fromStdString(parameter);
        if (const Field* field = query_.findField(name)) {
            if (!keysOnly)
                addOnce(fields, field->index());
        } else if (name.startsWith(oldPrefix, Qt::CaseInsensitive)) {
            if (const Field* field = query_.findField(name.mid(oldPrefix.size())))
                addOnce(fields, field->index());
        }
    }
    return fields;
}

std::optional<std::vector<Value>> CachedRowCheck::read(Connection& connection, const PackedRow& row) const
{
    if (keyFields_.empty())
        throw EDatabaseError("Cannot find the row again: the update statements name no OLD_ key field");
    QStringList conditions;
    // A null key needs IS NULL, since "= NULL" matches no row. The number in the parameter name is
    // the position in keyFields_, not the field index: keys A = 7 and B null give "A" =
    // :CACHED_ROW_KEY_0 AND "B" IS NULL.
    for (std::size_t i = 0; i < keyFields_.size(); ++i) {
        const QString column = '"' + query_.field(keyFields_[i]).name() + '"';
        conditions << (row.isNull(keyFields_[i]) ? column + QStringLiteral(" IS NULL")
                                                 : column + QStringLiteral(" = :") + keyPrefix + QString::number(i));
    }
    // The line breaks around the inner query keep a trailing line comment in it from swallowing
    // the closing parenthesis. SELECT * keeps the query's column order, which lets the caller
    // index the result by field index.
    const QString statement = QStringLiteral("SELECT * FROM (\n") + query_.sqlText() + QStringLiteral("\n) WHERE ")
                              + conditions.join(QStringLiteral(" AND "));
    const auto rows = connection.query(statement, [&](const QString& name) { return keyValue(name, row); });
    std::vector<Value> current;
    if (!rows->fetch(current))
        return std::nullopt;
    return current;
}

// Serves both parameter sources of the wrapped statement: CACHED_ROW_KEY_1 takes the row's value
// of the second key field, while other names go to the query's own parameters.
QVariant CachedRowCheck::keyValue(const QString& parameter, const PackedRow& row) const
{
    if (!parameter.startsWith(keyPrefix, Qt::CaseInsensitive))
        return queryParams_(parameter);
    const Field& field = query_.field(keyFields_.at(parameter.mid(keyPrefix.size()).toUInt()));
    return Field::toVariant(row.value(field.index()), field.type());
}

// The lock must come before the read; otherwise another session could change the row between the
// comparison and the write. `original` has to hold the values as first read, because they supply
// both the key and the side to compare against.
void CachedRowCheck::requireUnchanged(Connection& connection, UpdateSql::Kind kind, const PackedRow& original,
                                      const Connection::ParamLookup& statementParams) const
{
    if (const auto lock = rowsWrittenBy(update_.sql(kind).join('\n')))
        if (connection.lockRows(*lock, statementParams) == 0)
            throw ERecordChanged(rowGoneMessage);
    // Without a key the row cannot be read again; the lock alone still serialises the writers.
    if (keyFields_.empty())
        return;
    const auto current = read(connection, original);
    // A row can be locked and still be missing here, when a change made it fail the query's own
    // conditions.
    if (!current)
        throw ERecordChanged(rowGoneMessage);
    // Changes to columns that no update statement names pass unnoticed. If a used field was read
    // as 10 and is now 12, the error names that field.
    for (int column : usedFields_) {
        const Field& field = query_.field(column);
        if (!sameValue(original.value(column), current->at(column), field.type()))
            throw ERecordChanged("Record changed by another user since it was read (field " + field.name().toStdString() + ")");
    }
}

} // namespace platform::db
