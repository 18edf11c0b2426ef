/*
 * Checks which names EnvelopeMasker treats as secret and what its mask function leaves of a
 * message. The name rule is tested directly; the other tests pass whole messages through mask and
 * look for fragments of the secrets that must be gone and of ordinary data that must stay. They
 * cover elements, attributes, values reached by reference, XML carried as text, and malformed
 * input.
 */
#include "platform/soap/EnvelopeMasker.h"

#include <gtest/gtest.h>

using platform::soap::EnvelopeMasker;

TEST(EnvelopeMasker, SecretNamesAreRecognisedByTheirWords)
{
  struct Row {
    const char* name;
    bool secret;
    const char* why;
  } rows[] = {
      {"Senha", true, "password in Portuguese"},
      {"senha", true, "lower case"},
      {"SenhaCertificado", true, "certificate password"},
      {"SenhaAgendamentoEntrega", true, "delivery-booking password"},
      {"Password", true, "English"},
      {"pHashAut", true, "authorisation hash"},
      {"SeacAut", true, "authorisation token word Aut"},
      {"token", true, "access token"},
      {"Autorizacao", false, "a word that merely starts like Aut"},
      {"IdAutorizacao", false, "an identifier"},
      {"Login", false, "the user name is not secret"},
      {"Hashtag", false, "hash only as part of a word"},
  };
  // The rows pin whole words inside a name: Aut counts at the end of "pHashAut" but not as the
  // start of "Autorizacao", and Hash does not count in "Hashtag".
  for (const Row& row : rows)
    EXPECT_EQ(EnvelopeMasker::isSecretName(QString::fromLatin1(row.name)), row.secret) << row.name << ": " << row.why;
}

TEST(EnvelopeMasker, SecretValuesAreReplacedAndTheRestKept)
{
  const QByteArray masked = EnvelopeMasker::mask(
      "<e><usuario>joao</usuario><senha>abc</senha><dados><Password>p<b>x</b></Password></dados></e>");
  EXPECT_TRUE(masked.contains("<usuario>joao</usuario>"));
  EXPECT_FALSE(masked.contains("abc"));
  // Both fragments occur in the input, so these checks fail if the text of Password or that of its
  // child b survives.
  EXPECT_FALSE(masked.contains(">p<"));
  EXPECT_FALSE(masked.contains(">x<"));
  EXPECT_TRUE(masked.contains("<senha>***</senha>"));
}

TEST(EnvelopeMasker, SecretNamedAttributesAreMasked)
{
  // The element name Login is not secret, so its usuario must stay while senha is masked. The
  // prefixed p:token shows that a prefix does not hide a secret name.
  const QByteArray masked = EnvelopeMasker::mask("<e><Login usuario=\"joao\" senha=\"abc\" p:token=\"t0k\" xmlns:p=\"urn:p\"/></e>");
  EXPECT_TRUE(masked.contains("usuario=\"joao\"")) << masked.constData();
  EXPECT_TRUE(masked.contains("senha=\"***\""));
  EXPECT_FALSE(masked.contains("abc"));
  EXPECT_FALSE(masked.contains("t0k"));
}

// In SOAP encoding a secret-named element may only point at its value, which may point further.
TEST(EnvelopeMasker, ValuesThatSecretElementsPointAtAreMasked)
{
  // senha points to #1, whose resto points on to #3, so both "abc" and "def" must go although
  // valor and resto are not secret names. login points to #2, which must stay readable.
  const QByteArray masked = EnvelopeMasker::mask(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
      "<m:Autenticar xmlns:m=\"urn:m\"><senha href=\"#1\"/><login href=\"#2\"/></m:Autenticar>"
      "<multiRef id=\"2\">joao</multiRef>"
      "<multiRef id=\"1\"><valor>abc</valor><resto href=\"#3\"/></multiRef>"
      "<multiRef id=\"3\">def</multiRef></s:Body></s:Envelope>");
  EXPECT_TRUE(masked.contains(">joao<")) << masked.constData();
  EXPECT_FALSE(masked.contains("abc"));
  EXPECT_FALSE(masked.contains("def"));
}

// An NF-e or CT-e travels as text inside a parameter such as xmlCTe; its secrets are masked as
// the envelope's are, and text that looks like XML but cannot be read is hidden whole.
TEST(EnvelopeMasker, SecretsInsideXmlCarriedAsTextAreMasked)
{
  struct Row {
    const char* name;
    QByteArray text;                      // the content of xmlCTe as written in the envelope
    // Whether the name beside the secret must still be found after masking.
    bool readable;
  } rows[] = {
      {"escaped", "&lt;CTe&gt;&lt;senha&gt;abc&lt;/senha&gt;&lt;nome&gt;Jos\xc3\xa9 Silva&lt;/nome&gt;&lt;/CTe&gt;", true},
      {"in a CDATA section", "<![CDATA[<CTe><senha>abc</senha><nome>Jos\xc3\xa9 Silva</nome></CTe>]]>", true},
      {"with a declaration of another encoding",
       "&lt;?xml version=\"1.0\" encoding=\"ISO-8859-1\"?&gt;&lt;CTe&gt;&lt;senha&gt;abc&lt;/senha&gt;"
       "&lt;nome&gt;Jos\xc3\xa9 Silva&lt;/nome&gt;&lt;/CTe&gt;",
       true},
      {"nested one level deeper",
       "&lt;CTe&gt;&lt;xml&gt;&amp;lt;senha&amp;gt;abc&amp;lt;/senha&amp;gt;&lt;/xml&gt;&lt;nome&gt;Jos\xc3\xa9 Silva"
       "&lt;/nome&gt;&lt;/CTe&gt;",
       true},
      {"not well formed", "&lt;CTe&gt;&lt;senha&gt;abc&lt;/CTe&gt;", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The Obs elements on both sides hold an escaped "<" that is not markup. They must come
    // through unchanged, whatever happens to xmlCTe between them.
    const QByteArray masked =
        EnvelopeMasker::mask("<e><Obs>a &lt; b</Obs><xmlCTe>" + row.text + "</xmlCTe><Obs>a &lt; b</Obs></e>");
    EXPECT_FALSE(masked.contains("abc")) << masked.constData();
    // The name is compared as UTF-8 bytes, so it must also survive in the row whose inner
    // declaration names ISO-8859-1.
    EXPECT_EQ(masked.contains("Jos\xc3\xa9 Silva"), row.readable) << masked.constData();
    EXPECT_TRUE(masked.contains("<Obs>a &lt; b</Obs>"));
  }
}

TEST(EnvelopeMasker, MalformedMessageIsNotLoggedAtAll)
{
  // The message breaks off inside the closing tag, after the secret value is already complete, so
  // the value must not appear even though the reader has seen it.
  EXPECT_FALSE(EnvelopeMasker::mask("<e><senha>abc</senha").contains("abc"));
}
