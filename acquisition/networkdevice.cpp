/*
 * Runs a TCP connection as a serial device. open() parses the name, lets a detached thread resolve
 * and connect while the caller pumps events, and for RFC 2217 exchanges telnet options until the
 * peer has answered. Data arriving during that exchange is kept, up to a limit, in m_early, which
 * read() delivers before anything from the socket. Outgoing bytes pass through m_sendQueue, which
 * moves on only when something calls send(). Of the members, waitForBytes() reads just m_socket
 * and the atomic m_earlyWaiting, as it runs on the receive thread.
 */
#include "acquisition/networkdevice.h"

#include "acquisition/networkaddress.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {
constexpr std::chrono::milliseconds PumpInterval {20};

void pumpOutput()
{
    QCoreApplication* application = QCoreApplication::instance();
    // Only the application's own thread may draw its windows; on another thread, or with no
    // application, this does nothing.
    if (application && QThread::currentThread() == application->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The connect's result, shared with its thread, which may outlive the wait
// (a name lookup cannot be cut short).
struct ConnectJob {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    int error = 0;
    SocketHandle socket = NoSocket;
};
}

int connectSocket(
    const std::vector<SocketAddress>& addresses, std::chrono::steady_clock::time_point deadline, SocketHandle& socket)
{
    // Stays the result when the list of addresses is empty.
    int error = ConnectTimedOutError;
    for (const SocketAddress& address : addresses) {
        error = connectTo(address, deadline, socket);
        // Out of time, the next address would be too.
        if (error == 0 || error == ConnectTimedOutError)
            break;
    }
    return error;
}

NetworkDevice::NetworkDevice(Resolver resolve, std::function<void()> pump)
    : m_resolve(std::move(resolve)),
      m_pump(pump ? std::move(pump) : pumpOutput)
{
}

NetworkDevice::~NetworkDevice()
{
    close();
}

int NetworkDevice::open(const std::string& path)
{
    const std::optional<NetworkAddress> address = networkAddressOf(path);
    if (!address)
        return NoSuchDeviceError;
    // Only after the name has parsed: a malformed one leaves the present connection as it is.
    close();
    m_rfc2217 = address->rfc2217;
    m_telnet = TelnetStream();
    // Connect and greeting share these five seconds: if connecting takes 3 s, 2 s are left for the
    // option's answer.
    const auto deadline = std::chrono::steady_clock::now() + ConnectLimit;
    if (const int e = connect(address->host, address->port, deadline))
        return e;
    if (m_rfc2217) {
        if (const int e = greet(deadline)) {
            close();
            return e;
        }
    }
    return 0;
}

int NetworkDevice::connect(
    const std::string& host, const std::string& port, std::chrono::steady_clock::time_point deadline)
{
    auto job = std::make_shared<ConnectJob>();
    // Captures copies and the shared job, never this, so the thread can finish after the device
    // has been destroyed.
    std::thread([job, host, port, deadline, resolve = m_resolve] {
        std::vector<SocketAddress> addresses;
        SocketHandle socket = NoSocket;
        int error = resolve(host, port, addresses);
        if (error == 0)
            error = connectSocket(addresses, deadline, socket);
        const std::lock_guard<std::mutex> lock(job->mutex);
        // The waiter has given up and will not look at the job again, so the socket is closed here
        // or it would leak.
        if (job->abandoned) {
            closeSocket(socket);
            return;
        }
        job->error = error;
        job->socket = socket;
        job->finished = true;
        job->done.notify_all();
    }).detach();

    std::unique_lock<std::mutex> lock(job->mutex);
    // The predicate catches a result published before the wait began or while the lock was
    // released for pumping.
    while (!job->done.wait_for(lock, PumpInterval, [&job] { return job->finished; })) {
        if (std::chrono::steady_clock::now() >= deadline) {
            job->abandoned = true;
            return ConnectTimedOutError;
        }
        // Released while pumping, so the thread can publish its result and event handlers do not
        // run under the mutex.
        lock.unlock();
        m_pump();
        lock.lock();
    }
    m_socket = job->socket;
    return job->error;
}

int NetworkDevice::greet(std::chrono::steady_clock::time_point deadline)
{
    if (const int e = send(m_telnet.greeting()))
        return e;
    std::vector<std::uint8_t> buffer(4096);
    auto pumped = std::chrono::steady_clock::now();
    while (!m_telnet.comPortAnswered()) {
        const auto now = std::chrono::steady_clock::now();
        // Data without an answer means the peer is there but ignores the option; silence is an
        // ordinary timeout.
        if (now >= deadline)
            return m_early.empty() && m_earlyDropped == 0 ? ConnectTimedOutError : ComPortUnansweredError;
        // A peer that floods keeps the socket readable: the window is drawn all the same.
        if (now - pumped >= PumpInterval) {
            m_pump();
            pumped = now;
        }
        bool readable = false;
        if (const int e = socketWaitReadable(m_socket, PumpInterval, readable))
            return e;
        if (!readable)
            continue;
        std::size_t got = 0;
        if (const int e = socketRead(m_socket, buffer.data(), buffer.size(), got))
            return e;
        if (got == 0)
            return ConnectionClosedError; // readable and empty: the peer closed
        keepEarly(buffer.data(), m_telnet.filter(buffer.data(), got, m_replies));
        if (const int e = sendReplies())
            return e;
    }
    m_earlyWaiting = !m_early.empty();
    // A telnet server that is no COM port server has no bit rate to set.
    return m_telnet.comPortAccepted() ? 0 : NotSerialError;
}

void NetworkDevice::keepEarly(const std::uint8_t* data, std::size_t size)
{
    // m_early never exceeds EarlyLimit, so the subtraction cannot wrap. With 65,000 bytes held and
    // 1,000 arriving, 536 are kept and 464 counted as dropped.
    const std::size_t kept = std::min(size, EarlyLimit - m_early.size());
    m_early.insert(m_early.end(), data, data + kept);
    m_earlyDropped += size - kept;
}

int NetworkDevice::send(const std::vector<std::uint8_t>& bytes)
{
    // What waited goes first, so that a peer that reads again frees the queue.
    if (const int e = flushQueue(); e || bytes.empty())
        return e;
    // All or nothing: a message is never queued in part, so no telnet command is cut short.
    if (m_sendQueue.size() + bytes.size() > SendLimit)
        return ConnectTimedOutError;
    m_sendQueue.insert(m_sendQueue.end(), bytes.begin(), bytes.end());
    return flushQueue();
}

int NetworkDevice::flushQueue()
{
    std::size_t sent = 0;
    const int e = socketSend(m_socket, m_sendQueue.data(), m_sendQueue.size(), sent);
    // Even on an error the bytes already sent leave the queue, lest they go out twice.
    m_sendQueue.erase(m_sendQueue.begin(), m_sendQueue.begin() + std::ptrdiff_t(sent));
    return e;
}

int NetworkDevice::sendReplies()
{
    const int e = send(m_replies);
    m_replies.clear();
    return e;
}

int NetworkDevice::applySettings(std::int32_t baudRate)
{
    if (baudRate <= 0)
        return RefusedSettingError;
    if (!m_rfc2217)
        return 0; // a raw stream has no line to set
    return send(TelnetStream::portSettings(baudRate));
}

int NetworkDevice::modemStatus(ModemLines& lines)
{
    lines = {};
    return 0;
}

int NetworkDevice::queuedBytes(std::size_t& count)
{
    std::size_t arrived = 0;
    if (const int e = socketQueuedBytes(m_socket, arrived))
        return e;
    count = m_early.size() + arrived;
    return 0;
}

int NetworkDevice::read(std::uint8_t* buffer, std::size_t size, std::size_t& got)
{
    const std::size_t early = std::min(size, m_early.size());
    std::copy(m_early.begin(), m_early.begin() + std::ptrdiff_t(early), buffer);
    m_early.erase(m_early.begin(), m_early.begin() + std::ptrdiff_t(early));
    m_earlyWaiting = !m_early.empty();
    std::size_t raw = 0;
    if (const int e = socketRead(m_socket, buffer + early, size - early, raw))
        return e;
    // The early bytes went through filter() in greet(), so filtering starts behind them; a second
    // pass could take a data byte of 255 for telnet's escape.
    got = early + (m_rfc2217 ? m_telnet.filter(buffer + early, raw, m_replies) : raw);
    // A failed answer shows as the connection's end at the next wait; a peer
    // that reads nothing gets no more answers.
    sendReplies();
    return 0;
}

int NetworkDevice::lineErrors(LineErrorCounters& counters)
{
    // A socket counts no line errors; what the greeting dropped is a loss all the same.
    if (m_earlyDropped == 0)
        return NotSerialError;
    counters = {};
    counters.bufferOverrun = m_earlyDropped;
    return 0;
}

void NetworkDevice::close()
{
    closeSocket(m_socket);
    m_socket = NoSocket;
    m_sendQueue.clear();
    m_replies.clear();
    m_early.clear();
    m_earlyDropped = 0;
    m_earlyWaiting = false;
}

WaitResult NetworkDevice::waitForBytes(const WakeEvent& stop)
{
    // The kept bytes no longer show on the socket, so waiting there could block with data at hand.
    // An empty result reports bytes ready.
    if (m_earlyWaiting)
        return {};
    return waitForSocket(m_socket, stop);
}
