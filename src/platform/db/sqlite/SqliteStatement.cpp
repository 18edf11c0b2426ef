/*
 * Carries one prepared SQLite statement from its text to its rows. The constructor compiles the
 * text and describes the result columns, bind fills the parameters, and then either run steps to
 * the end or fetch delivers one row per call. Both advance through step, which records the end in
 * done_. Numbers are checked for exactness on the way in and cut to Decimal::doubleDigits on the
 * way out. A failing SQLite call ends in fail, which throws with the connection's message.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>

#include "../DatabaseError.h"
#include "../EInexactNumber.h"
#include "../WallClock.h"
#include "../DecimalVariant.h"

namespace platform::db {

namespace {

/// The field kind of a computed column whose Oracle type the statement's text tells.
bool describeKind(ColumnInfo& info, sql::ValueKind kind)
{
    switch (kind) {
    case sql::ValueKind::Number: info.type = FieldType::Float; return true;
    case sql::ValueKind::Text: info.type = FieldType::String; return true;
    case sql::ValueKind::Date: info.type = FieldType::DateTime; return true;
    case sql::ValueKind::Unknown: return false;
    }
    return false;
}

/// The field kind of a declared column type, as Oracle's types map to fields; a computed
/// column has the kind its expression tells, or the driver decides from its first value.
ColumnInfo describe(const char* name, const char* declared, sql::ValueKind kind)
{
    ColumnInfo info;
    info.name = name ? name : "";
    // SQLite reports a declared type only for a result column taken straight from a table column,
    // so an expression such as a sum arrives here with null.
    if (!declared) {
        info.typeKnown = describeKind(info, kind);
        return info;
    }
    const QString type = QString::fromLatin1(declared).toUpper();
    if (type.contains("BLOB"))
        info.type = FieldType::Blob;
    else if (type.contains("CLOB"))
        info.type = FieldType::Memo;
    else if (type.contains("CHAR") || type.contains("TEXT")) {
        info.type = FieldType::String;
        static const QRegularExpression width(QStringLiteral("\\((\\d+)"));
        // Only the first number after the parenthesis counts: VARCHAR2(30 CHAR) gives 30, while a
        // plain TEXT gives 0.
        const auto match = width.match(type);
        info.size = match.hasMatch() ? match.captured(1).toInt() : 0;
    } else if (type.contains("DATE") || type.contains("TIME"))
        info.type = FieldType::DateTime;
    else
        info.type = FieldType::Float;
    return info;
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql, const std::vector<sql::ValueKind>& kinds)
    : db_(db)
{
    // On an error SQLite leaves stmt_ null, so nothing leaks although the destructor does not run
    // for a constructor that throws.
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail();
    const int count = sqlite3_column_count(stmt_);
    columns_.reserve(count);
    for (int i = 0; i < count; ++i) {
        // `kinds` may be shorter than the column list, or empty; columns beyond its end count as
        // Unknown.
        const sql::ValueKind kind = i < int(kinds.size()) ? kinds[std::size_t(i)] : sql::ValueKind::Unknown;
        columns_.push_back(describe(sqlite3_column_name(stmt_, i), sqlite3_column_decltype(stmt_, i), kind));
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// The message belongs to the connection, not to the statement, so this must run before another
// SQLite call on db_ replaces it.
void SqliteStatement::fail() const { throw EDatabaseError(sqlite3_errmsg(db_)); }

// Must come before the first step: SQLite refuses to bind on a statement that has been stepped and
// not reset, and nothing here resets it.
void SqliteStatement::bind(const BindValues& values)
{
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant& v = values[i];
        // SQLite counts parameters from 1, so values[0] goes to parameter 1.
        const int at = i + 1;
        if (v.isNull()) {
            check(sqlite3_bind_null(stmt_, at));
            continue;
        }
        // Doubles are bound as they are and skip bindNumber, whose digit limit applies to
        // decimals.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            storableNumber(v); // refuses nan and the infinities
            check(sqlite3_bind_double(stmt_, at, v.toDouble()));
            continue;
        }
        if (const auto number = storableNumber(v)) {
            bindNumber(at, *number);
            continue;
        }
        int rc;
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int64(stmt_, at, v.toLongLong()); break;
        case QMetaType::QDateTime:
        case QMetaType::QDate: {
            const auto stored = WallClock::storedText(v);
            const QByteArray text = stored ? stored->toUtf8() : QByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; `text` is gone before
            // the statement is stepped.
            rc = stored ? sqlite3_bind_text(stmt_, at, text.constData(), int(text.size()), SQLITE_TRANSIENT)
                        : sqlite3_bind_null(stmt_, at);
            break;
        }
        case QMetaType::QByteArray: {
            // Unlike an empty text, an empty byte array stays a blob of length zero, because
            // constData() is not null even then.
            const QByteArray bytes = v.toByteArray();
            rc = sqlite3_bind_blob(stmt_, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Oracle stores an empty text as null.
            const QByteArray text = v.toString().toUtf8();
            rc = text.isEmpty()
                     ? sqlite3_bind_null(stmt_, at)
                     : sqlite3_bind_text(stmt_, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
        check(rc);
    }
}

// Whole numbers are tried first because 64-bit integers keep digits a double would lose:
// 9007199254740993 is stored exactly as an integer. 12.5 goes in as a double, and
// 0.1234567890123456, with 16 digits, throws.
void SqliteStatement::bindNumber(int at, const Decimal& number)
{
    // SQLite holds whole numbers of 64 bits and doubles; a double reads back exactly only the
    // decimals of up to 15 digits. Anything else would come back changed, so it is refused.
    if (const auto whole = number.toInt64())
        return check(sqlite3_bind_int64(stmt_, at, *whole));
    if (number.significantDigits() > Decimal::doubleDigits)
        throw EInexactNumber(number.toString(), Decimal::doubleDigits);
    check(sqlite3_bind_double(stmt_, at, number.toDouble()));
}

void SqliteStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        fail();
}

bool SqliteStatement::step()
{
    // Stepping a finished statement again would make SQLite restart it, so an INSERT would be
    // carried out twice.
    if (done_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    // Set before the error check, so that after a failure later calls return false instead of
    // retrying.
    done_ = true;
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

// For example, 0.30000000000000004 comes back as 0.3.
Value SqliteStatement::number(double value)
{
    // What was stored had at most 15 digits; more are the noise of binary arithmetic.
    const auto number = Decimal::fromDouble(value, Decimal::doubleDigits);
    if (!number)
        throw EDatabaseError("ORA-01426: numeric overflow");
    return *number;
}

bool SqliteStatement::fetch(std::vector<Value>& row)
{
    // At the end the caller's row is left untouched.
    if (!step())
        return false;
    const int count = int(columns_.size());
    row.resize(count);
    for (int i = 0; i < count; ++i) {
        // SQLite types each value, not the column, so the variant chosen here can differ from the
        // type in columns_ and from row to row.
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER: row[i] = std::int64_t(sqlite3_column_int64(stmt_, i)); break;
        case SQLITE_FLOAT: row[i] = number(sqlite3_column_double(stmt_, i)); break;
        case SQLITE_NULL: row[i] = std::monostate{}; break;
        default: {
            // Text and blobs both arrive as raw bytes. The pointer is null for a blob of length
            // zero, hence the empty literal.
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
            const int size = sqlite3_column_bytes(stmt_, i);
            // A row vector passed again keeps its strings, so assigning into them reuses their
            // buffers.
            if (auto* s = std::get_if<std::string>(&row[i]))
                s->assign(data ? data : "", std::size_t(size));
            else
                row[i] = std::string(data ? data : "", std::size_t(size));
        }
        }
    }
    return true;
}

} // namespace platform::db
