/*
 * Sends one statement to a PostgreSQL server through libpq and turns the rows that come back into
 * typed cells. The constructor packs the bind values, sends the statement in single-row mode and
 * takes the first result, from which it learns the columns and their decoding. After that fetch
 * decodes the row held in result_ and leaves it to the next call to move on with advance. Both
 * fail and the destructor drain the connection, because libpq takes no new statement while results
 * are left.
 */
#include "PostgresResult.h"

#include <libpq-fe.h>

#include <QByteArray>

#include <cstdlib>

#include "../DatabaseError.h"
#include "../DecimalVariant.h"
#include "../WallClock.h"
#include "ServerWait.h"

namespace platform::db {

namespace {

// Type identifiers of the server's catalogue.
enum Oid_ : Oid {
    BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, TextOid = 25,
    Float4Oid = 700, Float8Oid = 701, BpcharOid = 1042, VarcharOid = 1043, DateOid = 1082,
    TimestampOid = 1114, TimestamptzOid = 1184, NumericOid = 1700
};

ColumnInfo describe(const PGresult* result, int column)
{
    ColumnInfo info;
    info.name = PQfname(result, column);
    const int modifier = PQfmod(result, column);
    switch (PQftype(result, column)) {
    case Int2Oid: case Int4Oid: case Int8Oid: case Float4Oid: case Float8Oid: case NumericOid: case BoolOid:
        info.type = FieldType::Float;
        break;
    case DateOid: case TimestampOid: case TimestamptzOid: info.type = FieldType::DateTime; break;
    case ByteaOid: info.type = FieldType::Blob; break;
    case TextOid:
        // A CLOB column is TEXT; a computed text is what Oracle calls VARCHAR2, as on SQLite.
        info.type = PQftable(result, column) == InvalidOid ? FieldType::String : FieldType::Memo;
        break;
    case VarcharOid: case BpcharOid:
        info.type = FieldType::String;
        // The server gives the declared length plus four: VARCHAR(20) has modifier 24 and size 20,
        // while a column without a length has -1 and size 0.
        info.size = modifier > 4 ? modifier - 4 : 0;
        break;
    default: info.type = FieldType::String;
    }
    return info;
}

// The parallel arrays that PQsendQueryParams reads, one entry per bind value. The pointers in
// values lead into storage, so storage gets its full size first and the object must outlive the
// send. An entry left untouched is a null: null pointer, text format, and type 0, which lets the
// server infer the type.
struct Parameters {
    std::vector<QByteArray> storage;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;

    explicit Parameters(const BindValues& bind)
    {
        const std::size_t n = bind.size();
        storage.resize(n);
        values.resize(n, nullptr);
        lengths.resize(n, 0);
        formats.resize(n, 0);
        types.resize(n, 0);
        for (std::size_t i = 0; i < n; ++i)
            set(i, bind[i]);
    }

    void set(std::size_t i, const QVariant& v)
    {
        if (v.isNull())
            return;
        // Numbers travel as their exact decimal text, which reads back as the same value.
        if (const auto number = storableNumber(v)) {
            storage[i] = QByteArray::fromStdString(number->toString());
            values[i] = storage[i].constData();
            lengths[i] = int(storage[i].size());
            return;
        }
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            storage[i] = v.toByteArray();
            // Bytes go in binary format with their length, so zero bytes inside them survive; text
            // entries are read up to their terminating zero.
            formats[i] = 1;
            types[i] = ByteaOid;
            break;
        case QMetaType::QDateTime: case QMetaType::QDate: {
            const auto stored = WallClock::storedText(v);
            if (!stored)
                return; // no date: null
            storage[i] = stored->toUtf8();
            break;
        }
        case QMetaType::Bool:
            storage[i] = v.toBool() ? "1" : "0";
            break;
        default:
            storage[i] = v.toString().toUtf8();
            // Oracle stores an empty text as null.
            if (storage[i].isEmpty())
                return;
        }
        values[i] = storage[i].constData();
        lengths[i] = int(storage[i].size());
    }
};

} // namespace

PostgresResult::PostgresResult(pg_conn* conn, const sql::Statement& statement, const BindValues& values,
                               int serverTimeoutMs)
    : conn_(conn), serverTimeoutMs_(serverTimeoutMs)
{
    const Parameters p(values);
    if (!PQsendQueryParams(conn, statement.text.c_str(), int(values.size()), p.types.data(), p.values.data(),
                           p.lengths.data(), p.formats.data(), 0))
        fail(PQerrorMessage(conn));
    // Single-row mode must be chosen after the send and before the first PQgetResult, which
    // advance calls.
    PQsetSingleRowMode(conn);
    advance();
    const int count = result_ ? PQnfields(result_) : 0;
    columns_.reserve(count);
    for (int i = 0; i < count; ++i) {
        columns_.push_back(describe(result_, i));
        decodings_.push_back(decodingOf(PQftype(result_, i)));
    }
}

PostgresResult::~PostgresResult() { drain(); }

void PostgresResult::advance()
{
    // The old result is freed and the pointer reset before the wait, because a timeout leads to
    // fail and drain, which would free it again.
    PQclear(result_);
    result_ = nullptr;
    taken_ = false;
    if (!ServerWait::forResult(conn_, serverTimeoutMs_))
        fail(ServerWait::noAnswer(serverTimeoutMs_));
    result_ = PQgetResult(conn_);
    const ExecStatusType status = PQresultStatus(result_);
    // A null result means that the statement has no more to give; PQresultStatus calls that a
    // fatal error, hence the test of the pointer.
    if (result_ && status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        std::string message = PQresultErrorMessage(result_);
        fail(message.empty() ? PQerrorMessage(conn_) : message);
    }
}

void PostgresResult::drain()
{
    PQclear(result_);
    result_ = nullptr;
    while (ServerWait::forResult(conn_, serverTimeoutMs_)) {
        PGresult* rest = PQgetResult(conn_);
        if (!rest)
            break;
        PQclear(rest);
    }
}

// The message is taken by value because drain may overwrite the connection's error text it came
// from. Draining also frees result_, which the destructor would not do when the constructor
// throws.
void PostgresResult::fail(std::string message)
{
    drain(); // the connection is ready for the next statement
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    throw EDatabaseError(message);
}

bool PostgresResult::fetch(std::vector<Value>& row)
{
    if (taken_)
        advance();
    // The rows end with a result of zero rows or a command status. It stays in result_ with taken_
    // false, so further calls return false again and rowsChanged can read its count.
    if (PQresultStatus(result_) != PGRES_SINGLE_TUPLE)
        return false;
    taken_ = true;
    const int count = int(columns_.size());
    row.resize(count);
    for (int i = 0; i < count; ++i) {
        if (PQgetisnull(result_, 0, i)) {
            row[i] = std::monostate{};
            continue;
        }
        const char* text = PQgetvalue(result_, 0, i);
        std::size_t size = std::size_t(PQgetlength(result_, 0, i));
        switch (decodings_[i]) {
        case Decoding::Number: row[i] = number(std::string_view(text, size)); break;
        case Decoding::Boolean: row[i] = std::int64_t(*text == 't'); break;
        case Decoding::Bytes: {
            // size comes back as the unescaped length: the text \x4142 is six characters and gives
            // two bytes. The buffer is allocated by libpq and needs PQfreemem.
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            row[i] = std::string(reinterpret_cast<const char*>(bytes), size);
            PQfreemem(bytes);
            break;
        }
        case Decoding::Text:
            if (auto* s = std::get_if<std::string>(&row[i]))
                s->assign(text, size);
            else
                row[i] = std::string(text, size);
        }
    }
    return true;
}

PostgresResult::Decoding PostgresResult::decodingOf(unsigned int type)
{
    switch (type) {
    case Int2Oid: case Int4Oid: case Int8Oid: case Float4Oid: case Float8Oid: case NumericOid: return Decoding::Number;
    case BoolOid: return Decoding::Boolean;
    case ByteaOid: return Decoding::Bytes;
    default: return Decoding::Text;
    }
}

Value PostgresResult::number(std::string_view text)
{
    // NaN and the infinities of floating-point and numeric columns have no Oracle number.
    const auto number = Decimal::parse(text);
    if (!number)
        throw EDatabaseError("The database returned " + std::string(text) + ", which is not a number Oracle can hold");
    if (const auto whole = number->toInt64())
        return *whole;
    return *number;
}

long long PostgresResult::rowsChanged() const
{
    // An UPDATE of three rows gives the text 3; a statement without a count gives an empty text,
    // which becomes 0.
    const char* tuples = result_ ? PQcmdTuples(result_) : nullptr;
    return tuples && *tuples ? std::atoll(tuples) : 0;
}

} // namespace platform::db
