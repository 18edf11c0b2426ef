#include "ServerWait.h"

#include <libpq-fe.h>

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>

namespace platform::db {

bool ServerWait::forResult(PGconn* conn, int limitMs)
{
    if (!PQisBusy(conn))
        return true; // the common case of a row already read: no clock to ask
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    do {
        const int socket = PQsocket(conn);
        if (socket < 0)
            return true; // a broken link: the result reports it at once
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd watched{socket, POLLIN, 0};
        const int ready = left > 0 ? poll(&watched, 1, int(left)) : 0;
        if (ready == 0) {
            cut(conn);
            return false;
        }
        if (ready < 0 && errno != EINTR)
            return true;
        if (ready > 0 && !PQconsumeInput(conn))
            return true;
    } while (PQisBusy(conn));
    return true;
}

std::string ServerWait::noAnswer(int limitMs)
{
    return "no answer from the server within " + std::to_string(limitMs) + " ms: the connection was closed";
}

void ServerWait::cut(PGconn* conn)
{
    // Reading the end of the shut socket makes libpq drop the link and mark it broken; the
    // stalled backend finds it closed when it runs again and rolls back its transaction.
    shutdown(PQsocket(conn), SHUT_RDWR);
    PQconsumeInput(conn);
}

} // namespace platform::db
