/*
 * Builds XML in one growing byte buffer until take() hands it over. Markup and names pass through
 * put() unchanged, while text and attribute values go through escape(), which splits them into
 * chunks that escapeChunkOf() checks, escapes and encodes in the writer's charset. No stack of
 * open elements is kept, so the caller must nest them correctly: openStart(), then declarations
 * and attributes, then closeStart() or closeEmpty().
 */
#include "XmlWriter.h"

#include "ESoapError.h"

#include <cstring>

namespace platform::soap {

namespace {

// Longest output of one UTF-16 unit: a character reference such as "&#x10FFFF;".
constexpr qsizetype maxBytesPerUnit = 10;
// Units escaped at a time, so that a long text never reserves ten times its size at once.
constexpr qsizetype escapeChunk = 64 * 1024;

bool allowedInXml(char32_t c)
{
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
      || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

[[noreturn]] void refuse(char32_t c)
{
  throw ESoapError(QStringLiteral("text holds the character U+%1, which XML cannot carry")
                       .arg(uint(c), 4, 16, QLatin1Char('0')));
}

char* putLiteral(char* out, const char* literal)
{
  const size_t length = std::strlen(literal);
  std::memcpy(out, literal, length);
  return out + length;
}

char* putCharRef(char* out, char32_t c)
{
  static const char hex[] = "0123456789ABCDEF";
  char digits[8];
  int count = 0;
  // The loop yields the lowest digit first, so the digits are written out in reverse: 0x20AC is
  // collected as C, A, 0, 2 and becomes "&#x20AC;".
  do {
    digits[count++] = hex[c & 0xF];
    c >>= 4;
  } while (c);
  out = putLiteral(out, "&#x");
  while (count)
    *out++ = digits[--count];
  *out++ = ';';
  return out;
}

char* putUtf8(char* out, char32_t c)
{
  // Expects c to be at least 0x80, as the caller handles ASCII itself. The branches write all but
  // the last byte, which they share: U+20AC gives E2 82 here and AC below.
  if (c < 0x800) {
    *out++ = char(0xC0 | (c >> 6));
  } else if (c < 0x10000) {
    *out++ = char(0xE0 | (c >> 12));
    *out++ = char(0x80 | ((c >> 6) & 0x3F));
  } else {
    *out++ = char(0xF0 | (c >> 18));
    *out++ = char(0x80 | ((c >> 12) & 0x3F));
    *out++ = char(0x80 | ((c >> 6) & 0x3F));
  }
  *out++ = char(0x80 | (c & 0x3F));
  return out;
}

}  // namespace

XmlWriter::XmlWriter(Charset charset, qsizetype reserve) : charset_(charset)
{
  buffer_.reserve(reserve);
}

void XmlWriter::declaration()
{
  put(charset_ == Charset::Latin1 ? QByteArrayView("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
                                  : QByteArrayView("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
}

void XmlWriter::openStart(QByteArrayView qualifiedName)
{
  put('<');
  put(qualifiedName);
}

void XmlWriter::attribute(QByteArrayView name, QByteArrayView value)
{
  attribute(name, QString::fromUtf8(value));
}

void XmlWriter::attribute(QByteArrayView name, QStringView value)
{
  put(' ');
  put(name);
  put("=\"");
  escape(value, true);
  put('"');
}

void XmlWriter::namespaceDeclaration(QByteArrayView prefix, QByteArrayView uri)
{
  put(" xmlns");
  if (!prefix.isEmpty()) {
    put(':');
    put(prefix);
  }
  put("=\"");
  escape(QString::fromUtf8(uri), true);
  put('"');
}

void XmlWriter::endElement(QByteArrayView qualifiedName)
{
  put("</");
  put(qualifiedName);
  put('>');
}

void XmlWriter::text(QStringView value)
{
  escape(value, false);
}

void XmlWriter::text(QByteArrayView utf8)
{
  // Printable ASCII without markup characters has the same bytes in both charsets, so it is copied
  // without the detour through UTF-16.
  bool plain = true;
  for (char c : utf8)
    plain = plain && uchar(c) >= 0x20 && uchar(c) < 0x80 && c != '&' && c != '<' && c != '>';
  if (plain)
    put(utf8);
  else
    escape(QString::fromUtf8(utf8), false);
}

QByteArray XmlWriter::take()
{
  return std::exchange(buffer_, QByteArray());
}

void XmlWriter::put(char c)
{
  *reserveTail(1) = c;
}

void XmlWriter::put(QByteArrayView bytes)
{
  if (!bytes.isEmpty())   // an empty view may hold no pointer, which memcpy must not get
    std::memcpy(reserveTail(bytes.size()), bytes.data(), bytes.size());
}

// Grows the buffer by extra bytes and returns where they start.
char* XmlWriter::reserveTail(qsizetype extra)
{
  const qsizetype size = buffer_.size();
  // Doubling keeps many small appends cheap: with 4000 bytes used of 4096, 200 more ask for 8192
  // rather than 4200. The returned pointer holds only until the buffer next grows.
  if (buffer_.capacity() < size + extra)
    buffer_.reserve(qMax(size + extra, 2 * buffer_.capacity()));
  buffer_.resize(size + extra);
  return buffer_.data() + size;
}

void XmlWriter::escape(QStringView value, bool inAttribute)
{
  while (value.size() > escapeChunk) {
    // A surrogate pair must stay in one chunk, or its halves would be refused as lone surrogates.
    // The extra unit exists because the value is longer than escapeChunk here.
    const qsizetype length = value[escapeChunk - 1].isHighSurrogate() ? escapeChunk + 1 : escapeChunk;
    escapeChunkOf(value.first(length), inAttribute);
    value = value.sliced(length);
  }
  escapeChunkOf(value, inAttribute);
}

void XmlWriter::escapeChunkOf(QStringView value, bool inAttribute)
{
  const qsizetype start = buffer_.size();
  // Room for the worst case is taken up front, so the loop can write through a bare pointer
  // without checking space; the resize at the end drops what was not used.
  char* const begin = reserveTail(value.size() * maxBytesPerUnit);
  char* out = begin;
  const char16_t* p = value.utf16();
  const char16_t* const end = p + value.size();
  while (p < end) {
    char32_t c = *p++;
    if (c < 0x80) {
      switch (c) {
      case '&': out = putLiteral(out, "&amp;"); continue;
      case '<': out = putLiteral(out, "&lt;"); continue;
      case '>': out = putLiteral(out, "&gt;"); continue;
      // XML parsers turn a literal carriage return into a line feed, so only a reference brings it
      // through.
      case '\r': out = putLiteral(out, "&#xD;"); continue;
      case '"':
        out = inAttribute ? putLiteral(out, "&quot;") : (*out++ = '"', out);
        continue;
      // Parsers normalise a literal tab or line feed in an attribute value to a space, hence the
      // reference there; in text both survive as they are.
      case '\t':
      case '\n':
        out = inAttribute ? putCharRef(out, c) : (*out++ = char(c), out);
        continue;
      default:
        if (c < 0x20)
          refuse(c);
        *out++ = char(c);
        continue;
      }
    }
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A lone surrogate
    // stays as it is and is refused by the check below.
    if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
    if (!allowedInXml(c))
      refuse(c);
    // In Latin-1, U+00E9 is the single byte E9, while U+20AC has no byte and goes out as a
    // reference.
    if (charset_ == Charset::Utf8)
      out = putUtf8(out, c);
    else if (c <= 0xFF)
      *out++ = char(c);
    else
      out = putCharRef(out, c);
  }
  buffer_.resize(start + (out - begin));
}

}  // namespace platform::soap
