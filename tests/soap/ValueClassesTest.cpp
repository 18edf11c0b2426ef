/*
 * Checks how the SOAP value classes turn text into values and back, and how XmlWriter escapes what
 * it writes. The value tests feed lexical forms in and compare the text that comes out, or expect
 * a refusal: TXSDecimal throws ESoapError from its constructor, while TXSDateTime::setText returns
 * false. The writer tests collect the output with take() and compare it byte by byte.
 */
#include "platform/soap/ESoapError.h"
#include "platform/soap/TXSDateTime.h"
#include "platform/soap/TXSDecimal.h"
#include "platform/soap/XmlWriter.h"

#include <gtest/gtest.h>

using namespace platform::soap;

TEST(TXSDecimal, TextIsKeptExactlyInCanonicalForm)
{
  struct Row {
    const char* text;
    const char* canonical;
    const char* why;
  } rows[] = {
      {"1250.50", "1250.5", "trailing fraction zeros dropped"},
      {"-0012.3400", "-12.34", "leading integer zeros dropped"},
      {"+7", "7", "plus sign dropped"},
      {".5", "0.5", "missing integer part is zero"},
      {"-0.000", "0", "negative zero is zero"},
      {"12345678901234567890.123456789", "12345678901234567890.123456789", "no binary rounding"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(TXSDecimal(QString::fromLatin1(row.text)).text(), row.canonical) << row.why;
}

TEST(TXSDecimal, NonDecimalTextIsRefused)
{
  for (const char* text : {"", "1,5", "1e3", "--1", "1.2.3", "NaN"})
    EXPECT_THROW(TXSDecimal(QString::fromLatin1(text)), ESoapError) << text;
}

TEST(TXSDateTime, LexicalFormsReadAndWriteBack)
{
  struct Row {
    const char* text;
    const char* written;
    const char* why;
  } rows[] = {
      {"2024-02-29T23:59:59", "2024-02-29T23:59:59", "no offset stays without offset"},
      {"2024-01-01T00:00:00Z", "2024-01-01T00:00:00Z", "UTC marker kept"},
      {"2024-01-01T08:00:00.1234567-03:00", "2024-01-01T08:00:00.1234567-03:00", ".NET ticks kept"},
      {"2024-01-01T08:00:00.500+00:00", "2024-01-01T08:00:00.5Z", "zero offset written as Z"},
  };
  for (const Row& row : rows) {
    TXSDateTime value;
    // Stops the test on a refused text, since the comparison below needs a value that was read.
    ASSERT_TRUE(value.setText(QString::fromLatin1(row.text))) << row.text;
    EXPECT_EQ(value.text(), row.written) << row.why;
  }
  EXPECT_EQ(TXSDateTime().text(), "0001-01-01T00:00:00");
}

TEST(TXSDateTime, InvalidDatesAreRefused)
{
  TXSDateTime value;
  // The offset +15:00 fails because XML Schema ends offsets at 14:00.
  for (const char* text : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01", "2024-01-01T25:00:00",
                           "2024-01-01T10:00:00+15:00", "2024-01-01T10:00:00x"})
    EXPECT_FALSE(value.setText(QString::fromLatin1(text))) << text;
}

TEST(XmlWriter, TextIsEscapedAndEncoded)
{
  XmlWriter xml;
  // A parser turns a literal carriage return into a line feed, so it must leave as &#xD; to
  // survive. The emoji is a surrogate pair in UTF-16 and must become one four-byte UTF-8 sequence.
  xml.text(QStringLiteral("a<b>&\"c\"\r\nç😀"));
  EXPECT_EQ(xml.take(), QByteArray("a&lt;b&gt;&amp;\"c\"&#xD;\n\xc3\xa7\xf0\x9f\x98\x80"));
}

TEST(XmlWriter, AttributeValuesKeepTheirWhitespace)
{
  XmlWriter xml;
  // Literal tabs and line feeds in an attribute would be read back as blanks, hence the character
  // references.
  xml.attribute("a", QStringView(u"x\"\t\n"));
  EXPECT_EQ(xml.take(), QByteArray(" a=\"x&quot;&#x9;&#xA;\""));
}

TEST(XmlWriter, CharactersXmlCannotCarryAreRefused)
{
  // A control character, a low surrogate without its partner, and a noncharacter.
  for (const QString& text : {QString(QChar(0x1)), QString(QChar(0xDC00)), QString(QChar(0xFFFE))}) {
    XmlWriter xml;
    EXPECT_THROW(xml.text(text), ESoapError);
  }
}
