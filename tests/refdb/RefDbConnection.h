#pragma once

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

/// A connection to a reference database file as the layer's driver opens it: extension loaded, ORA_USER() registered.
class RefDbConnection {
public:
    RefDbConnection(const std::string& path, const std::string& user);
    RefDbConnection(const RefDbConnection&) = delete;
    RefDbConnection& operator=(const RefDbConnection&) = delete;

    /// Changes what ORA_USER() answers from now on.
    void setUser(const std::string& user);
    /// Runs statements; throws with SQLite's message.
    void execute(const std::string& sql);
    /// First column of the first row as text (empty for NULL or no row); argument is bound to ?1.
    std::optional<std::string> scalar(const std::string& sql, const std::optional<std::string>& argument = std::nullopt);
    /// SQLite's message for a statement that fails; empty when it succeeds.
    std::string failureOf(const std::string& sql);

private:
    struct Closer {
        void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
    };

    std::unique_ptr<sqlite3, Closer> m_connection;
    sqlite3* m_handle = nullptr;
    std::unique_ptr<std::string> m_user;
};
