/*
 * Enables a role by challenge and answer. challenge() stores a random value in the connection's
 * state, setRole() takes it back and compares the caller's answer with its own, and isEnabled()
 * compares against the role that setRole() stored. Each attempt therefore needs a new challenge
 * first.
 */
#include "RoleActivation.h"

#include "ConnectionState.h"
#include "FunctionCall.h"
#include "Statement.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <stdexcept>

namespace {

// Never names the role's password, whatever went wrong.
constexpr const char* invalidPassword = "ORA-01979: senha inválida ou ausente para a função";

} // namespace

void RoleActivation::challenge(FunctionCall& call)
{
    unsigned char random[16];
    sqlite3_randomness(int(sizeof random), random);
    // The 16 bytes become 32 hex digits, and the HMAC is taken over those digits as text, not over
    // the raw bytes.
    const std::string challenge = QByteArray(reinterpret_cast<const char*>(random), int(sizeof random)).toHex().toStdString();
    call.state().setChallenge(challenge);
    call.returnText(challenge);
}

void RoleActivation::setRole(FunctionCall& call)
{
    const auto role = call.text(0);
    const auto answer = call.text(1);
    // Taken before the checks, so a failed attempt uses up the challenge too.
    const auto challenge = call.state().takeChallenge();
    const auto digest = role ? storedDigest(call.database(), upper(*role)) : std::nullopt;
    // An unknown role, a NULL argument, a missing challenge and a wrong answer give the same
    // error, and a role enabled earlier stays enabled.
    if (!digest || !answer || !challenge || *answer != answerFor(*challenge, *digest))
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
    // The digest's hex text is the HMAC key, so its letter case changes the answer; lower() fixes
    // one form.
    Statement query(database, R"(SELECT lower(HASH) FROM "VELKO.ROLE_SENHA" WHERE ROLE = ?)");
    query.bind(1, role);
    if (!query.next())
        return std::nullopt;
    return query.text(0);
}

std::string RoleActivation::answerFor(const std::string& challenge, const std::string& digest)
{
    return QMessageAuthenticationCode::hash(QByteArray::fromStdString(challenge), QByteArray::fromStdString(digest),
                                            QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string RoleActivation::upper(const std::string& text)
{
    return QByteArray::fromStdString(text).toUpper().toStdString();
}
