/*
 * Activates a role in two round trips over one driver: the first statement fetches a challenge,
 * and the second sends the role's name with an answer computed here from challenge and password.
 */
#include "RoleActivation.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include "DatabaseError.h"

namespace platform::db {

namespace {

std::string challengeFrom(DriverConnection& driver, const sql::Statement& statement)
{
    const auto rows = driver.query(statement, {});
    std::vector<Value> row;
    // No row, a null or a cell that is not text all end in the exception below.
    const auto* challenge = rows->fetch(row) ? std::get_if<std::string>(&row.at(0)) : nullptr;
    if (!challenge)
        throw EDatabaseError("The database gave no challenge for the role");
    return *challenge;
}

} // namespace

void RoleActivation::run(DriverConnection& driver, const sql::Translation& translation,
                         const sql::RoleStatement::Request& request)
{
    const std::string challenge = challengeFrom(driver, translation.statements.at(0));
    const BindValues values{QString::fromStdString(request.role),
                            QString::fromStdString(answer(challenge, request.password))};
    driver.execute(translation.statements.at(1), values);
}

std::string RoleActivation::answer(const std::string& challenge, const std::string& password)
{
    // The key is the 64 lowercase hex characters as bytes, not the 32 raw bytes of the digest; the
    // database must use the same form or the answers differ.
    const QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(password), QCryptographicHash::Sha256).toHex();
    return QMessageAuthenticationCode::hash(QByteArray::fromStdString(challenge), key, QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace platform::db
