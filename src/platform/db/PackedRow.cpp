/*
 * Packs the values of a row into one string and reads single cells back by offset. The constructor
 * first measures the row to choose the width of its sizes, then writes the width byte, the count,
 * the offsets and the cells, in that order. Readers take the width from the first byte and reach a
 * cell by its offset, without walking the cells before it. Numbers are stored in the machine's own
 * byte order, so the buffer is a form for memory, not for exchange.
 */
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
    // Cells follow each other without padding, so `p` may be unaligned; copying the bytes works
    // where reading through a cast pointer would be undefined.
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// A row starts with the width of its sizes: counts, offsets and lengths take two bytes in a row
// shorter than 64 KiB (nearly every row: most of a list row of mostly null cells is its offsets)
// and four bytes in a longer one.

std::size_t widthOf(const std::string& row) { return static_cast<std::size_t>(row[0]); }

void putSize(std::string& out, std::uint32_t value, std::size_t width)
{
    if (width == sizeof(std::uint16_t))
        put(out, static_cast<std::uint16_t>(value));
    else
        put(out, value);
}

std::uint32_t getSize(const char* p, std::size_t width)
{
    return width == sizeof(std::uint16_t) ? get<std::uint16_t>(p) : get<std::uint32_t>(p);
}

/// What a cell holds after its tag byte; a decimal is kept as its text, which is short and exact.
std::size_t payloadSize(const Value& v, const std::string* decimalText, std::size_t width)
{
    if (const auto* s = std::get_if<std::string>(&v))
        return width + s->size();
    if (decimalText)
        return width + decimalText->size();
    return isNull(v) ? 0 : sizeof(std::int64_t);
}

/// Calls `fn(value, text)` for each value, `text` being the decimal's text or null.
template <typename Fn> void forEachCell(const std::vector<Value>& values, const std::vector<std::string>& decimalTexts, Fn fn)
{
    // `decimalTexts` holds texts for the decimals alone, in row order, so `next` advances only on
    // a decimal.
    std::size_t next = 0;
    for (const Value& v : values)
        fn(v, std::holds_alternative<Decimal>(v) ? &decimalTexts[next++] : nullptr);
}

} // namespace

PackedRow::PackedRow(const std::vector<Value>& values)
{
    const auto count = static_cast<std::uint32_t>(values.size());
    std::vector<std::string> decimalTexts;
    for (const Value& v : values)
        if (const auto* d = std::get_if<Decimal>(&v))
            decimalTexts.push_back(d->toString());
    const auto sizeWith = [&](std::size_t width) {
        std::size_t total = 1 + width * (1 + count);
        forEachCell(values, decimalTexts, [&](const Value& v, const std::string* text) { total += 1 + payloadSize(v, text, width); });
        return total;
    };
    std::size_t width = sizeof(std::uint16_t);
    std::size_t total = sizeWith(width);
    // Count, offsets and lengths are all below the total, so a total that fits two bytes proves
    // that each of them fits.
    if (total > UINT16_MAX) {
        width = sizeof(std::uint32_t);
        total = sizeWith(width);
    }
    data_.reserve(total);
    // The width goes in first because appendBytes() reads it back from the buffer while the row is
    // still being built.
    data_ += char(width);
    putSize(data_, count, width);
    // The first cell starts after the width byte, the count and the offsets. For {5, null} with
    // two-byte sizes that is 1 + 2 * 3 = 7; the integer takes 9 bytes, so the null is at 16 and
    // the row is 17 bytes long.
    std::size_t offset = 1 + width * (1 + count);
    forEachCell(values, decimalTexts, [&](const Value& v, const std::string* text) {
        putSize(data_, static_cast<std::uint32_t>(offset), width);
        offset += 1 + payloadSize(v, text, width);
    });
    forEachCell(values, decimalTexts, [this](const Value& v, const std::string* text) {
        if (const auto* i = std::get_if<std::int64_t>(&v)) {
            data_ += char(Integer);
            put(data_, *i);
        } else if (text) {
            appendBytes(Number, *text);
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            appendBytes(Bytes, *s);
        } else {
            data_ += char(Null);
        }
    });
}

void PackedRow::appendBytes(Tag tag, const std::string& bytes)
{
    data_ += char(tag);
    putSize(data_, static_cast<std::uint32_t>(bytes.size()), widthOf(data_));
    data_ += bytes;
}

int PackedRow::size() const
{
    return data_.empty() ? 0 : static_cast<int>(getSize(data_.data() + 1, widthOf(data_)));
}

// Needs a packed row and a column from 0 to size() - 1; neither is checked here.
const char* PackedRow::cell(int column) const
{
    const char* base = data_.data();
    const std::size_t w = widthOf(data_);
    return base + getSize(base + 1 + w * (1 + std::size_t(column)), w);
}

bool PackedRow::isNull(int column) const { return *cell(column) == Null; }

Value PackedRow::value(int column) const
{
    const char* p = cell(column);
    const std::size_t w = widthOf(data_);
    // Only Number and Bytes cells have a length after the tag, so this is a lambda called in those
    // two cases alone.
    const auto bytes = [p, w] { return std::string(p + 1 + w, getSize(p + 1, w)); };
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
