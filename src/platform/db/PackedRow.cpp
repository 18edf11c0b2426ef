#include "PackedRow.h"

#include <cstring>

namespace platform::db {

namespace {

template <typename T> void put(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T> T get(const char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

/// What a cell holds after its tag byte; a decimal is kept as its text, which is short and exact.
std::size_t payloadSize(const Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v))
        return sizeof(std::uint32_t) + s->size();
    if (const auto* d = std::get_if<Decimal>(&v))
        return sizeof(std::uint32_t) + d->toString().size();
    return isNull(v) ? 0 : sizeof(std::int64_t);
}

} // namespace

PackedRow::PackedRow(const std::vector<Value>& values)
{
    const auto count = static_cast<std::uint32_t>(values.size());
    std::size_t total = sizeof count + count * sizeof(std::uint32_t);
    for (const Value& v : values)
        total += 1 + payloadSize(v);
    data_.reserve(total);
    put(data_, count);
    std::uint32_t offset = sizeof count + count * sizeof(std::uint32_t);
    for (const Value& v : values) {
        put(data_, offset);
        offset += static_cast<std::uint32_t>(1 + payloadSize(v));
    }
    for (const Value& v : values) {
        if (const auto* i = std::get_if<std::int64_t>(&v)) {
            data_ += char(Integer);
            put(data_, *i);
        } else if (const auto* d = std::get_if<Decimal>(&v)) {
            appendBytes(Number, d->toString());
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            appendBytes(Bytes, *s);
        } else {
            data_ += char(Null);
        }
    }
}

void PackedRow::appendBytes(Tag tag, const std::string& bytes)
{
    data_ += char(tag);
    put(data_, static_cast<std::uint32_t>(bytes.size()));
    data_ += bytes;
}

int PackedRow::size() const
{
    return data_.empty() ? 0 : static_cast<int>(get<std::uint32_t>(data_.data()));
}

const char* PackedRow::cell(int column) const
{
    const char* base = data_.data();
    return base + get<std::uint32_t>(base + sizeof(std::uint32_t) * (1 + column));
}

bool PackedRow::isNull(int column) const { return *cell(column) == Null; }

Value PackedRow::value(int column) const
{
    const char* p = cell(column);
    const auto bytes = [p] { return std::string(p + 1 + sizeof(std::uint32_t), get<std::uint32_t>(p + 1)); };
    switch (*p) {
    case Integer: return get<std::int64_t>(p + 1);
    case Number: return Decimal::parse(bytes()).value_or(Decimal());
    case Bytes: return bytes();
    default: return std::monostate{};
    }
}

std::vector<Value> PackedRow::unpack() const
{
    std::vector<Value> values;
    values.reserve(size());
    for (int i = 0; i < size(); ++i)
        values.push_back(value(i));
    return values;
}

} // namespace platform::db
