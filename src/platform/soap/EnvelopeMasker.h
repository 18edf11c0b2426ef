#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform::soap {

// Copies of envelopes fit for a diagnostic log. Hidden as "***": the text of every element and
// the value of every attribute whose name marks a secret, the multi-reference values that such
// an element points at (href), and the same inside XML documents carried as text (an xmlCTe
// parameter). A name marks a secret when it contains "senha" or "password" (case-insensitive),
// or when, split into words at case changes, digits, '_' and '-', one word is passwd, pwd,
// secret, hash, token, aut or auth: Senha, SenhaCertificado, Password, pHashAut, SeacAut,
// token. Words that merely start alike (Autorizacao, Autenticar) do not count. The copy is
// UTF-8, without comments; its memory is that of the copy itself.
class EnvelopeMasker {
public:
  static bool isSecretName(QStringView name);
  // The masked envelope; a message that is not well-formed XML is replaced by a notice. Text
  // that looks like XML but is not well formed is hidden.
  static QByteArray mask(const QByteArray& envelope);
};

}  // namespace platform::soap
