#pragma once

#include <optional>
#include <string>

/// What the extension remembers for one connection: current company, enabled role and the
/// role challenge it handed out last.
class ConnectionState {
public:
    /// The company set by PKG_VELKO.SET_EMPRESA; empty until set.
    std::optional<double> currentCompany() const;
    void setCurrentCompany(std::optional<double> company);

    /// The role enabled by the last successful ORA_SET_ROLE, in upper case.
    const std::optional<std::string>& enabledRole() const;
    void setEnabledRole(std::string role);

    /// The challenge handed out last, which answers once: taking it forgets it.
    std::optional<std::string> takeChallenge();
    void setChallenge(std::string challenge);

private:
    std::optional<double> m_currentCompany;
    std::optional<std::string> m_enabledRole;
    std::optional<std::string> m_challenge;
};
