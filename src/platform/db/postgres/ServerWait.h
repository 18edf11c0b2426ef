#pragma once

#include <string>

struct pg_conn;

namespace platform::db {

/// Bounded waits for a PostgreSQL server's answer. A backend that stalls (stopped, swapped
/// out, behind a cut network) would otherwise hold the caller, and its window, for as long as
/// it stalls: after the limit the link is cut, so that the connection reports itself lost and
/// the next statement opens a new one.
class ServerWait {
public:
    /// Waits at most `limitMs` until the connection's next result can be taken without
    /// blocking. False when the server did not answer in time; the link is cut then.
    static bool forResult(pg_conn* conn, int limitMs);
    /// The driver's words for a server that did not answer in time.
    static std::string noAnswer(int limitMs);

private:
    static void cut(pg_conn* conn);
};

} // namespace platform::db
