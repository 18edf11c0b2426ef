#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform::soap {

// Copies of envelopes fit for a diagnostic log: the text of every element whose name marks
// a secret is replaced by "***". A name marks a secret when it contains "senha" or "password"
// (case-insensitive), or when, split into words at case changes, digits, '_' and '-', one word
// is passwd, pwd, secret, hash, token, aut or auth: Senha, SenhaCertificado, Password, pHashAut,
// SeacAut, token. Words that merely start alike (Autorizacao, Autenticar) do not count.
class EnvelopeMasker {
public:
  static bool isSecretName(QStringView name);
  // The masked envelope; a message that is not well-formed XML is replaced by a notice.
  static QByteArray mask(const QByteArray& envelope);
};

}  // namespace platform::soap
