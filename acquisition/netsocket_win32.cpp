/*
 * Implements the stream sockets on Winsock 2. systemResolve, connectTo and listenOn start Winsock
 * themselves; the other calls work on a handle that came from an earlier one and rely on that
 * start. connectTo, listenOn and acceptFrom put their sockets in non-blocking mode, which reading,
 * sending and accepting need in order to return at once. waitForSocket waits on a Winsock event
 * next to the stop event, since select takes sockets and no event handles.
 */
#include "acquisition/netsocket.h"

#include "acquisition/wakeevent.h"

#include <windows.h>

#include <winsock2.h>
#include <ws2tcpip.h>

const int UnknownHostError = WSAHOST_NOT_FOUND;
const int ConnectTimedOutError = WSAETIMEDOUT;
const int ConnectionClosedError = WSAECONNRESET;

namespace {
// Winsock is started once, on first use, and left to the process's end.
int startWinsock()
{
    // The initialiser of a local static runs once even if several threads arrive together. Its
    // result is kept, so a failed start is reported again to each later caller.
    static const int started = [] {
        WSADATA data {};
        return ::WSAStartup(MAKEWORD(2, 2), &data);
    }();
    return started;
}

int lastError()
{
    return ::WSAGetLastError();
}

SOCKET native(SocketHandle socket)
{
    return static_cast<SOCKET>(socket);
}
}

// Starts a non-blocking connect, waits for its outcome in select until the deadline, then reads
// the result from the socket.
int connectTo(const SocketAddress& address, std::chrono::steady_clock::time_point deadline, SocketHandle& socket)
{
    if (const int e = startWinsock())
        return e;
    if (address.size() < sizeof(sockaddr))
        return WSAEINVAL;
    const auto* target = reinterpret_cast<const sockaddr*>(address.data());
    // The flag keeps child processes from inheriting the handle; a copy held there would keep the
    // connection open after closesocket here.
    const SOCKET s = ::WSASocketW(target->sa_family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET)
        return lastError();
    u_long nonBlocking = 1;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    int error = 0;
    if (::connect(s, target, static_cast<int>(address.size())) != 0) {
        error = lastError();
        // Winsock's sign that the connect is under way; any other code is a final failure and
        // skips the wait.
        if (error == WSAEWOULDBLOCK) {
            // On Windows select reports a failed connect in the third set, not as writable.
            // Without it a refused connection would look like a timeout.
            fd_set writable, failed;
            FD_ZERO(&writable);
            FD_ZERO(&failed);
            FD_SET(s, &writable);
            FD_SET(s, &failed);
            const auto left
                = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
            // Stays zero once the deadline has passed, so select looks once without waiting. With
            // 2.5 seconds left it becomes 2 s and 500000 us.
            timeval timeout {};
            if (left.count() > 0) {
                timeout.tv_sec = static_cast<long>(left.count() / 1000000);
                timeout.tv_usec = static_cast<long>(left.count() % 1000000);
            }
            const int ready = ::select(0, nullptr, &writable, &failed, &timeout);
            // getsockopt replaces WSAEWOULDBLOCK in error with the outcome of the attempt, 0 when
            // it connected.
            int length = sizeof error;
            if (ready == 0)
                error = ConnectTimedOutError;
            else if (ready == SOCKET_ERROR
                || ::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
                error = lastError();
        }
    }
    // Every failure after the socket was made passes here, and socket is left as the caller had
    // it.
    if (error != 0) {
        ::closesocket(s);
        return error;
    }
    const BOOL on = TRUE;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    socket = static_cast<SocketHandle>(s);
    return 0;
}

int systemResolve(const std::string& host, const std::string& port, std::vector<SocketAddress>& addresses)
{
    if (const int e = startWinsock())
        return e;
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    // Winsock's getaddrinfo returns Windows socket error codes, so they can go out as they are. A
    // name that exists without an address counts as unknown too.
    if (const int e = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found))
        return e == WSANO_DATA ? UnknownHostError : e;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        // Copied before freeaddrinfo releases the list.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(a->ai_addr);
        addresses.emplace_back(bytes, bytes + a->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return addresses.empty() ? UnknownHostError : 0;
}

int socketQueuedBytes(SocketHandle socket, std::size_t& count)
{
    u_long n = 0;
    if (::ioctlsocket(native(socket), FIONREAD, &n) != 0)
        return lastError();
    count = n;
    return 0;
}

int socketRead(SocketHandle socket, std::uint8_t* buffer, std::size_t size, std::size_t& got)
{
    got = 0;
    // recv is given no flag against blocking: it returns at once because the socket itself is
    // non-blocking.
    const int r = ::recv(native(socket), reinterpret_cast<char*>(buffer), static_cast<int>(size), 0);
    if (r >= 0) {
        got = static_cast<std::size_t>(r);
        return 0;
    }
    const int e = lastError();
    // Nothing queued is a success with got 0. An orderly close also reads as 0 bytes;
    // waitForSocket reports it as ConnectionClosedError.
    return e == WSAEWOULDBLOCK ? 0 : e;
}

// Sends until all is taken or the socket would block; in the second case the result is 0 and sent
// tells the caller where to go on.
int socketSend(SocketHandle socket, const std::uint8_t* data, std::size_t size, std::size_t& sent)
{
    sent = 0;
    while (sent < size) {
        const int r
            = ::send(native(socket), reinterpret_cast<const char*>(data + sent), static_cast<int>(size - sent), 0);
        if (r == SOCKET_ERROR)
            return lastError() == WSAEWOULDBLOCK ? 0 : lastError();
        sent += static_cast<std::size_t>(r);
    }
    return 0;
}

int socketWaitReadable(SocketHandle socket, std::chrono::milliseconds timeout, bool& readable)
{
    fd_set readSet;
    FD_ZERO(&readSet);
    FD_SET(native(socket), &readSet);
    // select wants seconds and microseconds: 1500 ms becomes 1 s and 500000 us.
    timeval wait {static_cast<long>(timeout.count() / 1000), static_cast<long>(timeout.count() % 1000 * 1000)};
    const int r = ::select(0, &readSet, nullptr, nullptr, &wait);
    if (r == SOCKET_ERROR)
        return lastError();
    readable = r > 0;
    return 0;
}

void closeSocket(SocketHandle socket)
{
    if (socket != NoSocket)
        ::closesocket(native(socket));
}

// Ties the socket's arrival and close notices to a temporary event and sleeps on that and the stop
// event together, without a timeout.
WaitResult waitForSocket(SocketHandle socket, const WakeEvent& stop)
{
    // A stop already set returns before any event is created.
    if (stop.wait(std::chrono::milliseconds(0)))
        return {true, 0};
    const WSAEVENT arrived = ::WSACreateEvent();
    if (arrived == WSA_INVALID_EVENT)
        return {false, lastError()};
    // Left at its default when bytes arrive; the branches below fill it in for a stop, a close or
    // a failure.
    WaitResult result;
    // Data that was queued before this call signals the event as well, so bytes that came between
    // the last read and this wait are not missed.
    if (::WSAEventSelect(native(socket), arrived, FD_READ | FD_CLOSE) != 0) {
        result = {false, lastError()};
    } else {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): a HANDLE kept in the shared header's integer
        const HANDLE waitFor[2] = {reinterpret_cast<HANDLE>(stop.handle()), arrived};
        // If both are signalled, the lowest index is returned, so the stop event has to stay first
        // in the array.
        const DWORD woken = ::WaitForMultipleObjects(2, waitFor, FALSE, INFINITE);
        // The event says only that something happened; WSAEnumNetworkEvents tells a close from
        // arriving bytes.
        WSANETWORKEVENTS events {};
        if (woken == WAIT_OBJECT_0)
            result = {true, 0};
        else if (woken != WAIT_OBJECT_0 + 1)
            result = {false, static_cast<int>(::GetLastError())};
        else if (::WSAEnumNetworkEvents(native(socket), arrived, &events) != 0)
            result = {false, lastError()};
        else if (events.lNetworkEvents & FD_CLOSE)
            result = {false, ConnectionClosedError}; // what came before is read first
        // Off again: the socket stays non-blocking, which the reads want.
        ::WSAEventSelect(native(socket), nullptr, 0);
    }
    ::WSACloseEvent(arrived);
    return result;
}

// Makes a non-blocking listener, so that acceptFrom can return at once when nobody waits.
int listenOn(const SocketAddress& address, SocketHandle& socket)
{
    if (const int e = startWinsock())
        return e;
    if (address.size() < sizeof(sockaddr))
        return WSAEINVAL;
    const auto* local = reinterpret_cast<const sockaddr*>(address.data());
    const SOCKET s = ::WSASocketW(local->sa_family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET)
        return lastError();
    // Another program cannot take the port over while it is ours.
    const BOOL on = TRUE;
    ::setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on);
    u_long nonBlocking = 1;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    // Exclusive use has to be set before bind, as it is above, to have effect on the address.
    if (::bind(s, local, static_cast<int>(address.size())) != 0 || ::listen(s, 16) != 0) {
        // Read before closesocket, which may replace the thread's last error.
        const int error = lastError();
        ::closesocket(s);
        return error;
    }
    socket = static_cast<SocketHandle>(s);
    return 0;
}

int socketPort(SocketHandle socket, int& port)
{
    // Room for an IPv4 or an IPv6 address; the family decides where the port is read, and ntohs
    // turns it into host order.
    sockaddr_storage local {};
    int length = sizeof local;
    if (::getsockname(native(socket), reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return lastError();
    port = local.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port)
                                       : ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
    return 0;
}

int acceptFrom(SocketHandle listener, SocketHandle& client, std::string& peer)
{
    sockaddr_storage from {};
    int length = sizeof from;
    const SOCKET s = ::accept(native(listener), reinterpret_cast<sockaddr*>(&from), &length);
    if (s == INVALID_SOCKET) {
        const int e = lastError();
        // No connection waiting, or one that the peer reset before it was taken: both return 0
        // with client unchanged, so the caller can go on listening.
        return e == WSAEWOULDBLOCK || e == WSAECONNRESET ? 0 : e;
    }
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    // Numeric host and port, so no name lookup delays the accept; on failure peer is left
    // unchanged.
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&from), length, host, sizeof host, port, sizeof port,
            NI_NUMERICHOST | NI_NUMERICSERV)
        == 0)
        peer = std::string(host) + ':' + port;
    // socketRead and socketSend depend on this mode, as they pass no flag of their own against
    // blocking.
    u_long nonBlocking = 1;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    const BOOL on = TRUE;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    client = static_cast<SocketHandle>(s);
    return 0;
}
