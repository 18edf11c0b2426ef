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
