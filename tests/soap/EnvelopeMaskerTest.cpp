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
  for (const Row& row : rows)
    EXPECT_EQ(EnvelopeMasker::isSecretName(QString::fromLatin1(row.name)), row.secret) << row.name << ": " << row.why;
}

TEST(EnvelopeMasker, SecretValuesAreReplacedAndTheRestKept)
{
  const QByteArray masked = EnvelopeMasker::mask(
      "<e><usuario>joao</usuario><senha>abc</senha><dados><Password>p<b>x</b></Password></dados></e>");
  EXPECT_TRUE(masked.contains("<usuario>joao</usuario>"));
  EXPECT_FALSE(masked.contains("abc"));
  EXPECT_FALSE(masked.contains(">p<"));
  EXPECT_FALSE(masked.contains(">x<"));
  EXPECT_TRUE(masked.contains("<senha>***</senha>"));
}

TEST(EnvelopeMasker, MalformedMessageIsNotLoggedAtAll)
{
  EXPECT_FALSE(EnvelopeMasker::mask("<e><senha>abc</senha").contains("abc"));
}
