#include "RoleActivation.h"

#include "ConnectionState.h"
#include "FunctionCall.h"
#include "Statement.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <stdexcept>

namespace {

// Never names the role's password, whatever went wrong.
constexpr const char* invalidPassword = "ORA-01979: senha inválida ou ausente para a função";

} // namespace

void RoleActivation::setRole(FunctionCall& call)
{
    const auto role = call.text(0);
    const auto password = call.text(1);
    const auto expected = role ? storedDigest(call.database(), upper(*role)) : std::nullopt;
    if (!expected || !password || *expected != digestOf(*password))
        throw std::runtime_error(invalidPassword);
    call.state().setEnabledRole(upper(*role));
}

void RoleActivation::isEnabled(FunctionCall& call)
{
    const auto role = call.text(0);
    const auto& enabled = call.state().enabledRole();
    call.returnNumber(role && enabled && *enabled == upper(*role) ? 1 : 0);
}

std::optional<std::string> RoleActivation::storedDigest(sqlite3* database, const std::string& role)
{
    Statement query(database, R"(SELECT lower(HASH) FROM "VELKO.ROLE_SENHA" WHERE ROLE = ?)");
    query.bind(1, role);
    if (!query.next())
        return std::nullopt;
    return query.text(0);
}

std::string RoleActivation::digestOf(const std::string& password)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(password), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

std::string RoleActivation::upper(const std::string& text)
{
    return QByteArray::fromStdString(text).toUpper().toStdString();
}
