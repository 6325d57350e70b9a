// Ports on the network: the address forms, the telnet stream of RFC 2217,
// and the port against Debian's ser2net serving a pseudo-terminal (raw and
// RFC 2217), a refused port, a peer that closes, and the lookup's failures
// through a stand-in resolver. Loopback addresses only.
#include "acquisition/networkaddress.h"
#include "acquisition/networkdevice.h"
#include "acquisition/portlistener.h"
#include "acquisition/serialerror.h"
#include "acquisition/serialport.h"
#include "acquisition/telnetstream.h"
#include "tests/support/childprocess.h"
#include "tests/support/testapp.h"
#include "tools/pty.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <asm/termbits.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace {
using Bytes = std::vector<std::uint8_t>;

TEST(NetworkAddress, Forms)
{
    struct Case {
        const char* path;
        bool valid;
        bool rfc2217;
        const char* host;
        const char* port;
    };
    const Case cases[] = {
        {"tcp://127.0.0.1:4001", true, false, "127.0.0.1", "4001"},
        {"TCP://board.local:23", true, false, "board.local", "23"},
        {"rfc2217://lab-pc:7000", true, true, "lab-pc", "7000"},
        {"tcp://[::1]:65535", true, false, "::1", "65535"},
        {"tcp://::1:4001", false, false, "", ""}, // IPv6 needs brackets
        {"tcp://host:0", false, false, "", ""},
        {"tcp://host:65536", false, false, "", ""},
        {"tcp://host:04001", false, false, "", ""},
        {"tcp://host", false, false, "", ""},
        {"tcp://:4001", false, false, "", ""},
        {"tcp://a b:4001", false, false, "", ""},
        {"tcp://host;rm:4001", false, false, "", ""},
        {"udp://host:4001", false, false, "", ""},
        {"/dev/ttyACM0", false, false, "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<NetworkAddress> address = networkAddressOf(c.path);
        ASSERT_EQ(address.has_value(), c.valid) << c.path;
        if (!c.valid)
            continue;
        EXPECT_EQ(address->rfc2217, c.rfc2217) << c.path;
        EXPECT_EQ(address->host, c.host) << c.path;
        EXPECT_EQ(address->port, c.port) << c.path;
    }
}

TEST(TelnetStream, DataPassesCommandsAreAnsweredOnce)
{
    TelnetStream telnet;
    EXPECT_EQ(telnet.greeting(), (Bytes {255, 251, 44, 255, 251, 0, 255, 253, 0}));
    // What ser2net sends first, split in the middle of commands; then data
    // with a doubled 255 and a subnegotiation.
    Bytes first {255, 251, 3, 255, 253, 3, 255, 251, 1, 255, 254, 1, 255, 253, 0, 255};
    Bytes second {251, 0, 255, 253, 44, 'a', 255, 255, 0, 255, 250, 44, 101, 0, 255, 255, 225, 0, 255, 240, 'b'};
    Bytes replies;
    EXPECT_EQ(telnet.filter(first.data(), first.size(), replies), 0u);
    EXPECT_FALSE(telnet.comPortAnswered());
    const std::size_t kept = telnet.filter(second.data(), second.size(), replies);
    EXPECT_EQ(Bytes(second.begin(), second.begin() + std::ptrdiff_t(kept)), (Bytes {'a', 255, 0, 'b'}));
    EXPECT_TRUE(telnet.comPortAccepted());
    // Go-ahead suppressed both ways, no echo; binary was agreed: no answer to it.
    EXPECT_EQ(replies, (Bytes {255, 253, 3, 255, 251, 3, 255, 254, 1}));
    // The server withdraws the COM port option.
    Bytes refusal {255, 254, 44};
    replies.clear();
    telnet.filter(refusal.data(), refusal.size(), replies);
    EXPECT_FALSE(telnet.comPortAccepted());
    EXPECT_EQ(replies, (Bytes {255, 252, 44}));
}

TEST(TelnetStream, PortSettingsEscapeA255)
{
    const Bytes settings = TelnetStream::portSettings(0x0001FFFF);
    const Bytes baud {255, 250, 44, 1, 0, 1, 255, 255, 255, 255, 255, 240};
    ASSERT_GE(settings.size(), baud.size());
    EXPECT_EQ(Bytes(settings.begin(), settings.begin() + std::ptrdiff_t(baud.size())), baud);
    // 8 data bits, no parity, one stop bit, no flow control, DTR and RTS off.
    EXPECT_EQ(Bytes(settings.begin() + std::ptrdiff_t(baud.size()), settings.end()),
        (Bytes {255, 250, 44, 2, 8, 255, 240, 255, 250, 44, 3, 1, 255, 240, 255, 250, 44, 4, 1, 255, 240, 255, 250, 44,
            5, 1, 255, 240, 255, 250, 44, 5, 9, 255, 240, 255, 250, 44, 5, 12, 255, 240}));
}

// A socket bound to a loopback port the system picks, and the port.
int boundSocket(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    port = ntohs(address.sin_port);
    return fd;
}

// A loopback port nothing listens on (at the moment of asking).
int freePort()
{
    int port = 0;
    ::close(boundSocket(port));
    return port;
}

// Whether something listens at the loopback port, asked of the kernel: a
// probing connection would keep ser2net's board busy for a moment.
bool listening(int port)
{
    std::ifstream table("/proc/net/tcp");
    char local[32];
    std::snprintf(local, sizeof local, "0100007F:%04X", port);
    for (std::string line; std::getline(table, line);)
        if (line.find(local) != std::string::npos && line.find(" 0A ") != std::string::npos)
            return true;
    return false;
}

struct Recorder : PortListener {
    Bytes received;
    void bytesReceived(const std::uint8_t* data, std::size_t size) override
    {
        received.insert(received.end(), data, data + size);
    }
};

// ser2net serving a pseudo-terminal at a raw and an RFC 2217 port.
struct Ser2NetTest : ::testing::Test {
    Pty board;
    QTemporaryDir folder;
    int rawPort = freePort();
    int telnetPort = freePort();
    std::unique_ptr<ChildProcess> server;
    SerialPort port;
    Recorder recorder;

    void SetUp() override
    {
        const std::string config = folder.filePath("ser2net.yaml").toStdString();
        std::ofstream(config) << "%YAML 1.1\n---\n"
                              << "connection: &raw\n  accepter: tcp,127.0.0.1," << rawPort
                              << "\n  connector: serialdev," << board.slavePath() << ",9600n81,local\n"
                              << "connection: &telnet\n  accepter: telnet(rfc2217),tcp,127.0.0.1," << telnetPort
                              << "\n  connector: serialdev," << board.slavePath() << ",9600n81,local\n";
        server = std::make_unique<ChildProcess>("/usr/sbin/ser2net",
            std::vector<std::string> {"-n", "-c", config, "-P", folder.filePath("pid").toStdString()});
        ASSERT_TRUE(pumpUntil([&] { return listening(rawPort) && listening(telnetPort); })) << server->readErrors();
        port.setErrorSink(recordingSink());
        recorder.listenTo(&port);
    }
    void TearDown() override
    {
        recorder.listenTo(nullptr);
        port.close();
        takeRecordedErrors();
    }
    void open(const char* scheme, int at)
    {
        port.setPortName(std::string("Com") + scheme + "://127.0.0.1:" + std::to_string(at));
        port.setOpen(true);
    }
    // Every byte value, twice: 255 among them.
    static Bytes everyByte()
    {
        Bytes all;
        for (int round = 0; round < 2; ++round)
            for (int v = 0; v < 256; ++v)
                all.push_back(std::uint8_t(v));
        return all;
    }
    speed_t boardRate() const
    {
        const int fd = ::open(board.slavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        termios2 t {};
        ::ioctl(fd, TCGETS2, &t);
        ::close(fd);
        return t.c_ospeed;
    }
};

TEST_F(Ser2NetTest, ARawStreamArrivesUnchanged)
{
    open("tcp", rawPort);
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(port.devicePath(), "tcp://127.0.0.1:" + std::to_string(rawPort));
    pumpFor(std::chrono::milliseconds(200)); // ser2net opens the board once connected
    board.write(everyByte());
    ASSERT_TRUE(pumpUntil([&] { return recorder.received.size() >= 512; }));
    EXPECT_EQ(recorder.received, everyByte());
    EXPECT_FALSE(port.lineErrors());
}

TEST_F(Ser2NetTest, Rfc2217SetsTheBoardsRateAndPassesEveryByte)
{
    port.setBaudRate(57600);
    open("rfc2217", telnetPort);
    ASSERT_TRUE(port.isOpen());
    ASSERT_TRUE(pumpUntil([&] { return boardRate() == 57600; })) << boardRate();
    EXPECT_TRUE(port.isOpen());
    port.setBaudRate(230400); // while open, as locally
    ASSERT_TRUE(pumpUntil([&] { return boardRate() == 230400; })) << boardRate();
    board.write(everyByte());
    ASSERT_TRUE(pumpUntil([&] { return recorder.received.size() >= 512; }));
    EXPECT_EQ(recorder.received, everyByte());
}

TEST_F(Ser2NetTest, APeerThatClosesIsADeviceThatHasGone)
{
    bool lost = false;
    QObject::connect(&port, &SerialPort::deviceLost, [&lost] { lost = true; });
    open("tcp", rawPort);
    pumpFor(std::chrono::milliseconds(200));
    board.write(Bytes(100, 7));
    ASSERT_TRUE(pumpUntil([&] { return recorder.received.size() >= 100; }));
    server.reset(); // ser2net ends
    ASSERT_TRUE(pumpUntil([&] { return !port.isOpen(); }));
    EXPECT_TRUE(lost);
    EXPECT_EQ(takeRecordedErrors().size(), 1u);
    EXPECT_EQ(recorder.received, Bytes(100, 7)); // all that came before the end
}

// What the port's open raises, as the error box would show it.
std::optional<SerialError> openError(SerialPort& port, const std::string& path)
{
    port.setPortName("Com" + path);
    try {
        port.setOpen(true);
    } catch (const SerialError& e) {
        return e;
    }
    return std::nullopt;
}

TEST(NetworkPort, RefusedUnknownNoRouteAndTimedOutNameTheReason)
{
    SerialPort refused;
    const std::optional<SerialError> nobody = openError(refused, "tcp://127.0.0.1:" + std::to_string(freePort()));
    ASSERT_TRUE(nobody);
    EXPECT_EQ(classifyDeviceError(nobody->systemCode()), DeviceError::ConnectionRefused);
    EXPECT_FALSE(refused.isOpen());

    // The lookup's failures, through a stand-in resolver: no query leaves the machine.
    struct Case {
        int lookupError;
        DeviceError kind;
    };
    for (const Case& c :
        {Case {UnknownHostError, DeviceError::UnknownHost}, Case {EHOSTUNREACH, DeviceError::NoRoute}}) {
        auto resolve
            = [c](const std::string&, const std::string&, std::vector<SocketAddress>&) { return c.lookupError; };
        SerialPort port(std::make_unique<NetworkDevice>(resolve));
        const std::optional<SerialError> error = openError(port, "tcp://board.example:4001");
        ASSERT_TRUE(error);
        EXPECT_EQ(classifyDeviceError(error->systemCode()), c.kind);
        EXPECT_EQ(error->context().devicePath, "tcp://board.example:4001");
    }
}

TEST(NetworkPort, AServerThatNeverAnswersTimesOutWhileTheLoopRuns)
{
    // Listens, and says nothing to the telnet greeting.
    int silentPort = 0;
    const int listener = boundSocket(silentPort);
    ASSERT_EQ(::listen(listener, 1), 0);
    int pumps = 0;
    SerialPort port(std::make_unique<NetworkDevice>(systemResolve, [&pumps] { ++pumps; }));
    const auto begin = std::chrono::steady_clock::now();
    const std::optional<SerialError> error = openError(port, "rfc2217://127.0.0.1:" + std::to_string(silentPort));
    const auto took = std::chrono::steady_clock::now() - begin;
    ::close(listener);
    ASSERT_TRUE(error);
    EXPECT_EQ(classifyDeviceError(error->systemCode()), DeviceError::TimedOut);
    EXPECT_GE(took, NetworkDevice::ConnectLimit - std::chrono::milliseconds(100));
    EXPECT_LT(took, NetworkDevice::ConnectLimit + std::chrono::seconds(2));
    EXPECT_GT(pumps, 50); // the window is drawn meanwhile
}

// A hostile RFC 2217 peer on loopback: accepts one client and runs behave on
// it until the client goes or the test ends; bounded in time.
struct HostilePeer {
    int port = 0;
    int listener = boundSocket(port);
    std::atomic<bool> done {false};
    std::thread thread;

    explicit HostilePeer(std::function<void(int client, const std::atomic<bool>& done)> behave)
    {
        EXPECT_EQ(::listen(listener, 1), 0);
        thread = std::thread([this, behave = std::move(behave)] {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0)
                return;
            behave(client, done);
            ::close(client);
        });
    }
    ~HostilePeer()
    {
        done = true;
        ::shutdown(listener, SHUT_RDWR);
        thread.join();
        ::close(listener);
    }
    std::string address() const { return "rfc2217://127.0.0.1:" + std::to_string(port); }
};

// Sends bytes again and again until done, the client goes or limit passes,
// resting pause after each send.
void flood(int client, const std::atomic<bool>& done, const Bytes& bytes, std::chrono::seconds limit,
    std::size_t total = SIZE_MAX, std::chrono::milliseconds pause = {})
{
    const auto end = std::chrono::steady_clock::now() + limit;
    std::size_t sent = 0;
    while (!done && sent < total && std::chrono::steady_clock::now() < end) {
        const ssize_t r
            = ::send(client, bytes.data(), std::min(bytes.size(), total - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r < 0 && errno != EAGAIN)
            return;
        if (r < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            sent += std::size_t(r);
        std::this_thread::sleep_for(pause);
    }
}

constexpr std::uint8_t DoComPort[] = {255, 253, 44};

TEST(NetworkPort, APeerThatFloodsBeforeAnsweringIsNamedAndKeepsTheLoopRunning)
{
    // Data and no answer, for longer than the connect's limit.
    HostilePeer peer([](int client, const std::atomic<bool>& done) {
        flood(client, done, Bytes(4096, 0x55), std::chrono::seconds(8));
    });
    int pumps = 0;
    SerialPort port(std::make_unique<NetworkDevice>(systemResolve, [&pumps] { ++pumps; }));
    const std::optional<SerialError> error = openError(port, peer.address());
    ASSERT_TRUE(error);
    EXPECT_EQ(classifyDeviceError(error->systemCode()), DeviceError::ComPortUnanswered);
    EXPECT_GT(pumps, 50); // drawn throughout, flood or not
}

TEST(NetworkPort, WhatComesBeforeTheAnswerIsKeptUpToItsBoundAndTheRestCounted)
{
    constexpr std::size_t Flooded = 1 << 20;
    HostilePeer peer([](int client, const std::atomic<bool>& done) {
        flood(client, done, Bytes(4096, 0x55), std::chrono::seconds(4), Flooded);
        ::send(client, DoComPort, sizeof DoComPort, MSG_NOSIGNAL);
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    SerialPort port;
    Recorder recorder;
    recorder.listenTo(&port);
    EXPECT_FALSE(openError(port, peer.address()));
    ASSERT_TRUE(pumpUntil([&] { return recorder.received.size() >= NetworkDevice::EarlyLimit; }));
    pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(recorder.received.size(), NetworkDevice::EarlyLimit);
    const std::optional<LineErrorCounters> losses = port.lineErrors();
    ASSERT_TRUE(losses);
    EXPECT_EQ(losses->bufferOverrun, Flooded - NetworkDevice::EarlyLimit);
    recorder.listenTo(nullptr);
    port.close();
}

TEST(NetworkPort, APeerThatNeverReadsCannotStallTheLoop)
{
    // Answers, then asks for an option that is refused again and again (each
    // asks for a reply) and reads nothing, into a small buffer: the replies
    // soon find every buffer on the way full. About 4 MB/s, a pace that no
    // event of a loaded machine's loop takes long over.
    HostilePeer peer([](int client, const std::atomic<bool>& done) {
        const int small = 4096;
        ::setsockopt(client, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        ::send(client, DoComPort, sizeof DoComPort, MSG_NOSIGNAL);
        Bytes asks;
        for (int i = 0; i < 1000; ++i)
            asks.insert(asks.end(), {255, 251, 1, 'x'});
        flood(client, done, asks, std::chrono::seconds(6), SIZE_MAX, std::chrono::milliseconds(1));
    });
    SerialPort port;
    Recorder recorder;
    recorder.listenTo(&port);
    EXPECT_FALSE(openError(port, peer.address()));
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    beat.start(10);
    pumpFor(std::chrono::seconds(3));
    EXPECT_LT(longestGap, 500);
    EXPECT_GT(recorder.received.size(), 100000u); // the data between the commands kept coming
    EXPECT_TRUE(port.isOpen());
    recorder.listenTo(nullptr);
    port.close();
}
}
