#pragma once

#include <optional>
#include <string>

/// What the extension remembers for one connection: current company and enabled role.
class ConnectionState {
public:
    /// The company set by PKG_VELKO.SET_EMPRESA; empty until set.
    std::optional<double> currentCompany() const;
    void setCurrentCompany(std::optional<double> company);

    /// The role enabled by the last successful ORA_SET_ROLE, in upper case.
    const std::optional<std::string>& enabledRole() const;
    void setEnabledRole(std::string role);

private:
    std::optional<double> m_currentCompany;
    std::optional<std::string> m_enabledRole;
};
