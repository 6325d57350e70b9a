#pragma once
// A port on the network behind the serial device's interface: tcp://HOST:PORT
// is a raw byte stream, rfc2217://HOST:PORT a remote serial port whose bit
// rate and line settings are put through RFC 2217's telnet option. The
// connect takes at most ConnectLimit and keeps the window drawn meanwhile (it
// runs on a thread of its own; user input waits, as during any open). A peer
// that closes is a device that has gone.
#include "acquisition/netsocket.h"
#include "acquisition/serialdevice.h"
#include "acquisition/telnetstream.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

class NetworkDevice final : public SerialDevice {
public:
    static constexpr std::chrono::seconds ConnectLimit {5};
    // What is kept of the data that comes before the COM port option's
    // answer; more is dropped and counted as the driver's loss.
    static constexpr std::size_t EarlyLimit = std::size_t(64) * 1024;
    // What waits to be sent to a peer that does not read; more is dropped.
    static constexpr std::size_t SendLimit = std::size_t(64) * 1024;

    // resolve looks host names up (tests put their own in); pump runs while
    // the connect waits (by default, pending events but the user's input).
    explicit NetworkDevice(Resolver resolve = systemResolve, std::function<void()> pump = {});
    ~NetworkDevice() override;

    int open(const std::string& path) override;
    int setupQueues(int, int) override { return 0; }
    int applySettings(std::int32_t baudRate) override;
    int setTimeouts() override { return 0; }
    int modemStatus(ModemLines& lines) override;
    int abortTransfers() override { return 0; }
    int discardQueues() override { return 0; }
    int queuedBytes(std::size_t& count) override;
    int read(std::uint8_t* buffer, std::size_t size, std::size_t& got) override;
    int lineErrors(LineErrorCounters&) override;
    void close() override;
    WaitResult waitForBytes(const WakeEvent& stop) override;

private:
    int connect(const std::string& host, const std::string& port, std::chrono::steady_clock::time_point deadline);
    int greet(std::chrono::steady_clock::time_point deadline);
    void keepEarly(const std::uint8_t* data, std::size_t size);
    // Queues bytes for the peer (ConnectTimedOutError when the queue is full:
    // the peer reads nothing) and sends what the socket takes now, with
    // whatever waited before.
    int send(const std::vector<std::uint8_t>& bytes);
    // What the socket takes now of the queue.
    int flushQueue();
    // send() of m_replies, which are gone after it either way.
    int sendReplies();

    Resolver m_resolve;
    std::function<void()> m_pump;
    SocketHandle m_socket = NoSocket;
    bool m_rfc2217 = false;
    TelnetStream m_telnet;
    std::vector<std::uint8_t> m_replies;
    // Sent from the GUI thread's calls, never by waiting there.
    std::vector<std::uint8_t> m_sendQueue;
    // Data that came during the greeting, before the first read.
    std::vector<std::uint8_t> m_early;
    std::uint64_t m_earlyDropped = 0;
    std::atomic<bool> m_earlyWaiting {false};
};
