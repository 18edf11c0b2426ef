/*
 * Keeps each value in an optional, so that "not set" stays distinct from a real value; the
 * challenge is the only one that reading also clears.
 */
#include "ConnectionState.h"

#include <utility>

std::optional<double> ConnectionState::currentCompany() const
{
    return m_currentCompany;
}

void ConnectionState::setCurrentCompany(std::optional<double> company)
{
    m_currentCompany = company;
}

const std::optional<std::string>& ConnectionState::enabledRole() const
{
    return m_enabledRole;
}

void ConnectionState::setEnabledRole(std::string role)
{
    m_enabledRole = std::move(role);
}

std::optional<std::string> ConnectionState::takeChallenge()
{
    // The slot is emptied in the same step, so a second take without a new setChallenge() yields
    // nullopt.
    return std::exchange(m_challenge, std::nullopt);
}

void ConnectionState::setChallenge(std::string challenge)
{
    m_challenge = std::move(challenge);
}
