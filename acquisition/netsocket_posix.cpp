/*
 * Implements the stream sockets on POSIX calls. A client goes from systemResolve, which copies out
 * the addresses found, to connectTo, and then waits, reads and sends; a server goes from listenOn
 * to acceptFrom, whose clients are used the same way. Socket handles are handed out on success
 * alone, so a failed call leaves the caller nothing to close. The functions share no state of
 * their own, and closeSocket ends a socket's life.
 */
#include "acquisition/netsocket.h"

#include "acquisition/wakeevent.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// No errno says "no such host": the value Windows has for it.
const int UnknownHostError = 11001;
const int ConnectTimedOutError = ETIMEDOUT;
const int ConnectionClosedError = ECONNRESET;

int systemResolve(const std::string& host, const std::string& port, std::vector<SocketAddress>& addresses)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the lookup could list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    const int e = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    // For this one code the cause is in errno; the other getaddrinfo codes are not errno values
    // and would be misread as such.
    if (e == EAI_SYSTEM)
        return errno;
    if (e != 0)
        return UnknownHostError;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        // The bytes are copied because freeaddrinfo releases the list; the system's order of
        // addresses is kept.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(a->ai_addr);
        addresses.emplace_back(bytes, bytes + a->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return addresses.empty() ? UnknownHostError : 0;
}

// Starts a non-blocking connect, waits until the socket turns writable or the deadline passes,
// then asks the socket how the attempt ended.
int connectTo(const SocketAddress& address, std::chrono::steady_clock::time_point deadline, SocketHandle& socket)
{
    // The family is read through a sockaddr below, so a shorter buffer must not get that far.
    if (address.size() < sizeof(sockaddr))
        return EINVAL;
    const auto* target = reinterpret_cast<const sockaddr*>(address.data());
    const int fd = ::socket(target->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    int error = 0;
    if (::connect(fd, target, static_cast<socklen_t>(address.size())) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd p {fd, POLLOUT, 0};
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // With less than a whole millisecond left the poll is skipped, and ready = 0 counts as
            // timed out.
            const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
            // Writable only means that the attempt is over. getsockopt overwrites error with its
            // outcome: 0 when connected, or a cause such as ECONNREFUSED.
            socklen_t length = sizeof error;
            if (ready == 0)
                error = ConnectTimedOutError;
            else if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
        }
    }
    // The failures after the socket was made meet here, so the descriptor is closed in one place.
    if (error != 0) {
        ::close(fd);
        return error;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on); // the settings go out at once
    socket = fd;
    return 0;
}

int socketQueuedBytes(SocketHandle socket, std::size_t& count)
{
    int n = 0;
    if (::ioctl(static_cast<int>(socket), FIONREAD, &n) != 0)
        return errno;
    count = n > 0 ? static_cast<std::size_t>(n) : 0;
    return 0;
}

// Finding nothing to read is a success with got 0. An orderly close by the peer gives the same
// result, so callers learn of it from waitForSocket and not from here.
int socketRead(SocketHandle socket, std::uint8_t* buffer, std::size_t size, std::size_t& got)
{
    got = 0;
    for (;;) {
        const ssize_t r = ::recv(static_cast<int>(socket), buffer, size, MSG_DONTWAIT);
        if (r >= 0) {
            got = static_cast<std::size_t>(r);
            return 0;
        }
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : errno;
    }
}

// Repeats until all is sent or the socket's buffer is full. If it takes 60 of 100 bytes and then
// would block, the result is 0 with sent at 60, and the caller keeps the other 40.
int socketSend(SocketHandle socket, const std::uint8_t* data, std::size_t size, std::size_t& sent)
{
    sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
        // could end the process.
        const ssize_t r = ::send(static_cast<int>(socket), data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return 0;
        if (r < 0)
            return errno;
        sent += static_cast<std::size_t>(r);
    }
    return 0;
}

int socketWaitReadable(SocketHandle socket, std::chrono::milliseconds timeout, bool& readable)
{
    pollfd p {static_cast<int>(socket), POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (r < 0)
        return errno == EINTR ? 0 : errno;
    readable = r > 0;
    return 0;
}

void closeSocket(SocketHandle socket)
{
    if (socket != NoSocket)
        ::close(static_cast<int>(socket));
}

WaitResult waitForSocket(SocketHandle socket, const WakeEvent& stop)
{
    // POLLRDHUP reports that the peer has shut down its sending side, which POLLIN alone would
    // show as mere readability.
    pollfd fds[2] = {{static_cast<int>(stop.handle()), POLLIN, 0}, {static_cast<int>(socket), POLLIN | POLLRDHUP, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return {false, errno};
        }
        // Tested before the socket, so a stop that coincides with arriving bytes still wins.
        if (fds[0].revents)
            return {true, 0};
        // What came before the close is read first; then the peer has gone.
        if (fds[1].revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL))
            return {false, ConnectionClosedError};
        if (fds[1].revents)
            return {};
    }
}

int listenOn(const SocketAddress& address, SocketHandle& socket)
{
    if (address.size() < sizeof(sockaddr))
        return EINVAL;
    const auto* local = reinterpret_cast<const sockaddr*>(address.data());
    const int fd = ::socket(local->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on); // a restart need not wait out TIME_WAIT
    if (::bind(fd, local, static_cast<socklen_t>(address.size())) != 0 || ::listen(fd, 16) != 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        ::close(fd);
        return error;
    }
    socket = fd;
    return 0;
}

int socketPort(SocketHandle socket, int& port)
{
    // Large enough for either address family; ss_family then tells which layout holds the port,
    // stored in network byte order.
    sockaddr_storage local {};
    socklen_t length = sizeof local;
    if (::getsockname(static_cast<int>(socket), reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return errno;
    port = local.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port)
                                       : ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
    return 0;
}

// Returns 0 both for a new client and for none, so the caller sets client to NoSocket beforehand
// and tests it afterwards.
int acceptFrom(SocketHandle listener, SocketHandle& client, std::string& peer)
{
    sockaddr_storage from {};
    socklen_t length = sizeof from;
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags
    // are given again.
    const int fd = ::accept4(
        static_cast<int>(listener), reinterpret_cast<sockaddr*>(&from), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // An empty queue, a connection dropped before it was taken and an interrupting signal all
    // count as nobody waiting, not as a failed listener.
    if (fd < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED || errno == EINTR ? 0 : errno;
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    // Numeric output avoids a reverse name lookup, which could block. If the call fails, peer
    // keeps its old text and the client is still accepted.
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&from), length, host, sizeof host, port, sizeof port,
            NI_NUMERICHOST | NI_NUMERICSERV)
        == 0)
        peer = std::string(host) + ':' + port;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on); // answers go out at once
    client = fd;
    return 0;
}
