#pragma once
// Stream sockets for the ports on the network: the same calls on both
// platforms. Each returns 0 or the system's error code (errno, or
// WSAGetLastError() on Windows).
#include "acquisition/serialdevice.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using SocketHandle = std::intptr_t;
constexpr SocketHandle NoSocket = -1;

// An address as the system's socket calls take it (a sockaddr's bytes).
using SocketAddress = std::vector<std::uint8_t>;

// The addresses host stands for, with port (decimal) filled in; UnknownHostError
// when no lookup knows the name.
using Resolver
    = std::function<int(const std::string& host, const std::string& port, std::vector<SocketAddress>& addresses)>;
int systemResolve(const std::string& host, const std::string& port, std::vector<SocketAddress>& addresses);

// Connects to the first of addresses that answers before deadline; the error
// of the last attempt, or ConnectTimedOutError, if none does.
int connectSocket(
    const std::vector<SocketAddress>& addresses, std::chrono::steady_clock::time_point deadline, SocketHandle& socket);
// Connects to one address before deadline.
int connectTo(const SocketAddress& address, std::chrono::steady_clock::time_point deadline, SocketHandle& socket);
int socketQueuedBytes(SocketHandle socket, std::size_t& count);
// Reads what has arrived, up to size; got is 0 when nothing has.
int socketRead(SocketHandle socket, std::uint8_t* buffer, std::size_t size, std::size_t& got);
// Sends what the socket takes now, without waiting; sent says how much.
int socketSend(SocketHandle socket, const std::uint8_t* data, std::size_t size, std::size_t& sent);
// Whether bytes arrive within timeout; an error when the wait fails.
int socketWaitReadable(SocketHandle socket, std::chrono::milliseconds timeout, bool& readable);
void closeSocket(SocketHandle socket);
// A non-blocking socket listening on address (port 0: one the system picks).
int listenOn(const SocketAddress& address, SocketHandle& socket);
// The port a socket is bound to.
int socketPort(SocketHandle socket, int& port);
// A connection waiting on listener, non-blocking; client stays NoSocket when none waits.
int acceptFrom(SocketHandle listener, SocketHandle& client, std::string& peer);
// Until bytes arrive, the stop event is set (it wins) or the peer closes or fails.
WaitResult waitForSocket(SocketHandle socket, const WakeEvent& stop);

extern const int UnknownHostError;
extern const int ConnectTimedOutError;
// The peer closed the connection.
extern const int ConnectionClosedError;
// An RFC 2217 peer that sent data but never answered the COM port option
// (one code on both platforms: bit 29 marks an application's own on Windows).
constexpr int ComPortUnansweredError = 0x20002217;
