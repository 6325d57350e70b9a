// The serial port, its receive thread and hand-over, and the packet splitter
// on real pseudo-terminals: the master end plays the microcontroller.
#include "acquisition/packetsplitter.h"
#include "acquisition/portlistener.h"
#include "acquisition/serialerror.h"
#include "acquisition/serialport.h"
#include "tests/support/childprocess.h"
#include "tests/support/forwardingdevice.h"
#include "tests/support/testapp.h"
#include "tools/pty.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {
using Bytes = std::vector<std::uint8_t>;

// Threads the test tools start on first use (ThreadSanitizer's own, say) are
// counted before a baseline is taken.
void warmUp()
{
    Pty pty;
    SerialPort port;
    port.setPortName("Com" + pty.slavePath());
    port.setOpen(true);
    port.setOpen(false);
}

// Gives the message of the Exception the action throws, or an empty string when it throws none, so
// a table of cases can write "no error" as "". Exceptions of other types pass through to the test
// framework.
std::string errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

// What a lamp beside the port shows: lit while the port says it is open.
struct Lamp : PortListener {
    bool lit = false;
    bool isLit() const { return lit; }
    void connectionChanged(bool open) override { lit = open; }
};

// A port on a pseudo-terminal with a splitter that records every packet.
struct Link {
    // Members are destroyed in reverse order, so the port goes while its pseudo-terminal still
    // exists.
    Pty pty;
    SerialPort port;
    PacketSplitter splitter;
    Lamp lamp;
    Bytes received; // the packets' bytes, in order

    // Sets everything up but leaves the port closed; each test opens it when it is ready. A test
    // can hand in a device of its own to make chosen steps fail. Errors raised outside a call go
    // to the recording sink, where takeRecordedErrors finds them.
    explicit Link(std::unique_ptr<SerialDevice> device = makeSystemSerialDevice())
        : port(std::move(device))
    {
        port.setErrorSink(recordingSink());
        port.setPortName("Com" + pty.slavePath());
        port.setBaudRate(115200);
        splitter.onPacket = [this](std::string_view str) { received.insert(received.end(), str.begin(), str.end()); };
        splitter.listenTo(&port);
        lamp.listenTo(&port);
    }
    // Pumps events until that many bytes have come out of the splitter. Packets are pairs, so an
    // odd last byte stays in the splitter and does not count: after five bytes sent, wait for
    // four.
    bool waitFor(std::size_t bytes)
    {
        return pumpUntil([&] { return received.size() >= bytes; });
    }
};

// Each run of 251 bytes starts one higher than the run before: byte 250 is 250, byte 251 is 0 + 1
// = 1, byte 502 is 0 + 2 = 2. A piece lost, doubled or swapped therefore shows, even where its
// length is a multiple of 251 or 256. Sums above 255 wrap in the cast.
Bytes pattern(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i % 251 + i / 251);
    return b;
}

TEST(SerialPort, EveryByteValueArrivesUnchangedAndInPairs)
{
    Link link;
    link.port.setOpen(true);
    EXPECT_TRUE(link.lamp.isLit());
    // Four rounds of 256 values make 1024 bytes, an even count, so no byte is left over in the
    // splitter. Among them are values such as 3, 13, 17 and 19, which a terminal outside raw mode
    // would act on or change.
    Bytes all;
    for (int round = 0; round < 4; ++round)
        for (int v = 0; v < 256; ++v)
            all.push_back(static_cast<std::uint8_t>(v));
    link.pty.write(all);
    ASSERT_TRUE(link.waitFor(all.size()));
    EXPECT_EQ(link.received, all);
    link.port.setOpen(false);
    EXPECT_FALSE(link.lamp.isLit());
}

TEST(SerialPort, ChunkingDoesNotChangeThePackets)
{
    // 12289 is three times 4096 plus one. The odd length leaves one byte in the splitter, and the
    // chunk sizes end differently: 4096 leaves a last write of 1 byte, 4095 one of 4 bytes, and
    // 4097 takes two full writes and one of 4095.
    const Bytes stream = pattern(12289);
    for (std::size_t chunk : {1u, 2u, 3u, 7u, 4095u, 4096u, 4097u}) {
        Link link;
        link.port.setOpen(true);
        std::thread writer([&] {
            for (std::size_t at = 0; at < stream.size(); at += chunk)
                link.pty.write(
                    Bytes(stream.begin() + long(at), stream.begin() + long(std::min(stream.size(), at + chunk))));
        });
        // The odd last byte may come in a later arrival than the last packet.
        const bool all = pumpUntil(
            [&] { return link.received.size() >= stream.size() - 1 && link.splitter.bufferedBytes() == 1; });
        // Joined before the assertion: a failed ASSERT returns from the test, and destroying a
        // thread that is still joinable ends the whole program.
        writer.join();
        ASSERT_TRUE(all) << chunk;
        EXPECT_EQ(link.received, Bytes(stream.begin(), stream.end() - 1)) << chunk;
        EXPECT_EQ(link.splitter.bufferedBytes(), 1u);
    }
}

TEST(SerialPort, OddByteSurvivesStopAndStart)
{
    Link link;
    link.port.setOpen(true);
    link.pty.write({1, 2, 3});
    // Bytes 1 and 2 have gone out as a packet and 3 waits for its partner. It must find it in the
    // 4 sent after the restart, while 5 waits in turn. Were the splitter emptied by the stop, the
    // packets would read 1, 2, 4, 5.
    ASSERT_TRUE(pumpUntil([&] { return link.splitter.bufferedBytes() == 1 && link.received.size() == 2; }));
    link.port.setOpen(false);
    link.port.setOpen(true);
    link.pty.write({4, 5});
    ASSERT_TRUE(link.waitFor(4));
    EXPECT_EQ(link.received, (Bytes {1, 2, 3, 4}));
}

TEST(SerialPort, BacklogWhileTheGuiIsBusyArrivesOnceInOrder)
{
    Link link;
    link.port.setOpen(true);
    const Bytes stream = pattern(std::size_t(64) * 1024);
    std::thread writer([&] { link.pty.write(stream); });
    QThread::msleep(300); // the GUI thread is busy: bytes pile up at the device
    ASSERT_TRUE(link.waitFor(stream.size()));
    writer.join();
    // The wait above ends as soon as enough bytes are there; this extra time lets any delivered
    // twice turn up before the comparison.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(link.received, stream);
}

// A steady stream as an adapter brings it (a chunk every 10 ms) comes in
// fewer, longer blocks while nobody watches, and whole either way; the two
// rates are a slow line's, whose gathering the frames alone hold short, and
// the fastest, which fills half the driver's queue in 22 ms.
TEST(SerialPort, UnwatchedStreamsComeInFewerBlocksAndWhole)
{
    struct Blocks : PortListener {
        int count = 0;
        void bytesReceived(const std::uint8_t*, std::size_t) override { ++count; }
    };
    // Sends 150 chunks over about 1.5 s and returns in how many calls the listener got them. The
    // splitter listens to the same port, so the content is checked in the same run as the count.
    auto blocksOf = [](std::size_t chunk, bool watched) {
        Link link;
        Blocks blocks;
        blocks.listenTo(&link.port);
        // A frame time stands for a watched display, no value for an unwatched one. It is set
        // before the port opens, so the whole stream runs under one pace.
        link.port.setFramePace(watched ? std::optional<double>(SerialPort::FrameSeconds) : std::nullopt);
        link.port.setOpen(true);
        const Bytes stream = pattern(150 * chunk);
        std::thread writer([&] {
            auto due = std::chrono::steady_clock::now();
            for (std::size_t at = 0; at < stream.size(); at += chunk) {
                // The due time moves on from the last due time, not from now, so a late wake-up is
                // made good by the next chunk and the average rate holds.
                std::this_thread::sleep_until(due += std::chrono::milliseconds(10));
                link.pty.write(Bytes(stream.begin() + long(at), stream.begin() + long(at + chunk)));
            }
        });
        const bool all = link.waitFor(stream.size());
        writer.join();
        EXPECT_TRUE(all && link.received == stream) << chunk << (watched ? " watched" : " unwatched");
        return blocks.count;
    };
    for (std::size_t chunk : {116u, 922u}) {
        const int watched = blocksOf(chunk, true), unwatched = blocksOf(chunk, false);
        // The slow line must come in under half the blocks, the fast one under 85 %: with 100
        // watched blocks, fewer than 50 and fewer than 85. The fast limit is looser because 922
        // bytes every 10 ms bring about 2030 in 22 ms, which leaves less room to gather.
        EXPECT_LT(unwatched, watched * (chunk < 200 ? 0.5 : 0.85)) << chunk << ": " << unwatched << " for " << watched;
    }
}

TEST(SerialPort, StartWhileOpenChangesNothing)
{
    Link link;
    link.port.setOpen(true);
    link.pty.write({9});
    ASSERT_TRUE(pumpUntil([&] { return link.splitter.bufferedBytes() == 1; }));
    // The 9 already waits in the splitter; a second start that dropped it or the connection would
    // keep the pair 9, 8 from forming.
    link.port.setOpen(true);
    link.pty.write({8});
    ASSERT_TRUE(link.waitFor(2));
    EXPECT_EQ(link.received, (Bytes {9, 8}));
}

TEST(SerialPort, StopWithAHandOverPendingServesItOnceAndReturns)
{
    const Bytes sent = pattern(100);
    // How far the hand-over has come after 5 ms depends on the scheduler, so the test is repeated
    // to meet different moments.
    for (int round = 0; round < 20; ++round) {
        Link link;
        link.port.setOpen(true);
        link.pty.write(sent);
        QThread::msleep(5); // the thread now waits for the GUI to accept
        link.port.setOpen(false);
        // At most the one waiting arrival was delivered, in order; the rest was discarded.
        ASSERT_LE(link.received.size(), sent.size());
        EXPECT_EQ(link.received, Bytes(sent.begin(), sent.begin() + long(link.received.size())));
        // Counts what has been delivered, in packets or still waiting for a partner. After the
        // restart the sum must grow by the two new bytes: from 100 to 102 if everything had
        // arrived, from 0 to 2 if nothing had. A remainder from before the stop would add to it.
        const std::size_t atStop = link.received.size() + link.splitter.bufferedBytes();
        link.port.setOpen(true);
        link.pty.write({200, 201});
        ASSERT_TRUE(pumpUntil([&] { return link.received.size() + link.splitter.bufferedBytes() == atStop + 2; }));
        link.port.setOpen(false);
    }
}

TEST(SerialPort, ManyCyclesLeaveNoDescriptorsOrThreadsBehind)
{
    Pty pty;
    SerialPort port;
    port.setPortName("Com" + pty.slavePath());
    port.setBaudRate(115200);
    PacketSplitter splitter;
    std::size_t packets = 0;
    splitter.onPacket = [&](std::string_view) { ++packets; };
    splitter.listenTo(&port);
    warmUp();
    // The baseline is taken with this test's terminal and its closed port already in place, so the
    // counts after the last cycle must equal it exactly.
    const int fds = openDescriptorCount();
    const int threads = threadCount();
    for (int i = 0; i < 300; ++i) {
        port.setOpen(true);
        // The cycles take turns: a plain open and close, a close with bytes written but no events
        // run, and a close after one round of events.
        if (i % 3 == 1)
            pty.write(pattern(64));
        if (i % 3 == 2)
            QCoreApplication::processEvents();
        port.setOpen(false);
    }
    pumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(openDescriptorCount(), fds);
    EXPECT_EQ(threadCount(), threads);
    // The exclusive lock is granted only if no other open descriptor still holds one on the
    // device. LOCK_NB turns a lock left behind into a failure at once, not an endless wait.
    const int fd = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

TEST(SerialPort, SignalsDoNotEndReception)
{
    struct sigaction action { };
    // The handler does nothing, but it has to exist: by default SIGUSR1 ends the process, and an
    // ignored signal would interrupt no call.
    action.sa_handler = [](int) {};
    ::sigaction(SIGUSR1, &action, nullptr); // no SA_RESTART: calls see EINTR
    Link link;
    link.port.setOpen(true);
    std::atomic<bool> stop {false};
    // The signal goes to the process, and the kernel picks a thread that does not block it.
    // Sending one about every 200 microseconds gives the receive thread many chances to be
    // interrupted.
    std::thread pester([&] {
        while (!stop) {
            ::kill(::getpid(), SIGUSR1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const Bytes stream = pattern(20000);
    std::thread writer([&] {
        // 20000 is 40 times 500, so the last slice ends exactly at the stream's end.
        for (std::size_t at = 0; at < stream.size(); at += 500) {
            link.pty.write(Bytes(stream.begin() + long(at), stream.begin() + long(at + 500)));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const bool all = link.waitFor(stream.size());
    writer.join();
    // The sending thread must have finished before the default action is restored, or its next
    // signal would end the test program.
    stop = true;
    pester.join();
    ::signal(SIGUSR1, SIG_DFL);
    ASSERT_TRUE(all);
    EXPECT_EQ(link.received, stream);
}

TEST(SerialPort, PulledDeviceGivesOneErrorClosesThePortAndDoesNotSpin)
{
    warmUp();
    const int fds = openDescriptorCount();
    const int threads = threadCount();
    // Held by pointer so that it can be destroyed before the descriptors are counted at the end.
    auto link = std::make_unique<Link>();
    // Empties the record, so that the single error expected below can only come from this test.
    takeRecordedErrors();
    link->port.setOpen(true);
    link->pty.write({1, 2});
    ASSERT_TRUE(link->waitFor(2));
    link->pty.closeMaster();
    ASSERT_TRUE(pumpUntil([&] { return !link->port.isOpen(); }));
    // A hung-up terminal answers at once instead of blocking, so a receive loop that went on
    // trying would use most of this second. Less than 50 ms of processor time shows that it has
    // ended or sleeps.
    const double cpuBefore = cpuSeconds();
    pumpFor(std::chrono::milliseconds(1000));
    EXPECT_LT(cpuSeconds() - cpuBefore, 0.05);
    const auto boxes = takeRecordedErrors();
    ASSERT_EQ(boxes.size(), 1u);
    // Whether the status query or the read meets the hang-up first depends on timing, so either
    // text will do. Both carry 5, the code for an input/output error.
    EXPECT_TRUE(boxes[0].text.startsWith("ClearCommError function failed (Error: 5)")
        || boxes[0].text.startsWith("ReadFile function failed (Error: 5)"))
        << boxes[0].text.toStdString();
    EXPECT_FALSE(link->lamp.isLit());
    EXPECT_EQ(threadCount(), threads);

    // Start works again once a device is back.
    Pty fresh;
    link->port.setPortName("Com" + fresh.slavePath());
    link->port.setOpen(true);
    fresh.write({3, 4});
    ASSERT_TRUE(link->waitFor(4));
    link.reset();
    pumpFor(std::chrono::milliseconds(10));
    EXPECT_EQ(openDescriptorCount(), fds + 1); // only the fresh pseudo-terminal's master
}

TEST(SerialPort, OpenFailuresCarryTheirSystemCode)
{
    Pty busy;
    SerialPort holder;
    holder.setPortName("Com" + busy.slavePath());
    holder.setBaudRate(9600);
    holder.setOpen(true);
    // A plain file can be opened but is no terminal, which gives another error than a missing
    // path.
    const std::string file = ::testing::TempDir() + "/pellumbra-not-a-tty";
    ::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0600));

    // The codes are Linux's: 2 for no such file, 25 for not a terminal, 16 for busy. The directory
    // is expected to give 25 as well, though opening one for writing reports 21 of itself.
    const std::pair<std::string, const char*> cases[] = {
        {"Com/nonexistent/ttyX", "Unable to open com port (Error: 2)"},
        {"Com", "Unable to open com port (Error: 2)"},
        {"ComCOM3", "Unable to open com port (Error: 2)"},
        {"Com 3", "Unable to open com port (Error: 2)"},
        {"Com/dev/null", "Unable to open com port (Error: 25)"},
        {"Com" + file, "Unable to open com port (Error: 25)"},
        {"Com/tmp", "Unable to open com port (Error: 25)"},
        {"Com" + busy.slavePath(), "Unable to open com port (Error: 16)"},
    };
    // Counted while holder has its port open, so the loop may add nothing: a failed open that kept
    // its descriptor would show in the comparison below.
    const int fds = openDescriptorCount();
    for (const auto& [name, text] : cases) {
        SerialPort port;
        Lamp lamp;
        lamp.listenTo(&port);
        port.setPortName(name);
        port.setBaudRate(115200);
        EXPECT_EQ(errorText([&] { port.setOpen(true); }), text) << name;
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(lamp.isLit());
    }
    EXPECT_EQ(openDescriptorCount(), fds);
    ::unlink(file.c_str());
}

TEST(SerialPort, AChildStartedWhileOpenDoesNotKeepThePort)
{
    Link link;
    link.port.setOpen(true);
    // fork copies every descriptor into the child, and only those marked close-on-exec go when
    // execlp starts the new program. One that stayed would keep the device open in the child after
    // the port here has closed.
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("sleep", "sleep", "2", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Once the child runs its program, it holds no copy of the port's descriptor.
    const std::string comm = "/proc/" + std::to_string(child) + "/comm";
    ASSERT_TRUE(pumpUntil([&] {
        char name[32] = {};
        const int fd = ::open(comm.c_str(), O_RDONLY);
        // Until the exec is done this file holds the test program's own name, so reading "sleep"
        // proves that the marked descriptors are closed. The read leaves one byte of the zeroed
        // buffer as terminator.
        const bool ran = fd >= 0 && ::read(fd, name, sizeof name - 1) > 0 && std::string(name).rfind("sleep", 0) == 0;
        if (fd >= 0)
            ::close(fd);
        return ran;
    }));
    link.port.setOpen(false);
    SerialPort other;
    other.setPortName("Com" + link.pty.slavePath());
    other.setBaudRate(9600);
    EXPECT_NO_THROW(other.setOpen(true));
    other.setOpen(false);
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
}

// Reads the rate through a second descriptor, which works because settings belong to the terminal
// and not to whoever opened it. termios2 gives the speed as a plain number, so a rate without a
// constant of its own, such as 12345, can be read too.
speed_t appliedRate(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios2 t {};
    ::ioctl(fd, TCGETS2, &t);
    ::close(fd);
    return t.c_ospeed;
}

TEST(SerialPort, BitRatesApplyWhileOpenAndBadOnesAreRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "reading the rate back opens the locked device, which needs root";
    Link link;
    link.port.setOpen(true);
    for (std::int32_t rate : {110, 115200, 921600, 1000000, 12345}) {
        link.port.setBaudRate(rate);
        EXPECT_EQ(appliedRate(link.pty.slavePath()), speed_t(rate));
    }
    // A refused rate raises an error yet is kept as the port's setting, while the connection goes
    // on as it was.
    for (std::int32_t rate : {0, -1}) {
        EXPECT_EQ(errorText([&] { link.port.setBaudRate(rate); }), "SetCommState function failed (Error: 22)");
        EXPECT_TRUE(link.port.isOpen());
        EXPECT_EQ(link.port.baudRate(), rate);
    }
    // Still receiving after the refusal.
    link.pty.write({7, 7});
    ASSERT_TRUE(link.waitFor(2));
    link.port.setOpen(false);
    // The stored rate is still -1, so the same refusal now meets an open in progress and must
    // leave the port closed.
    EXPECT_EQ(errorText([&] { link.port.setOpen(true); }), "SetCommState function failed (Error: 22)");
    EXPECT_FALSE(link.port.isOpen());
    EXPECT_FALSE(link.lamp.isLit());
}

TEST(SerialPort, PortChangeReconnectsOnlyForAnotherDevice)
{
    Link link;
    link.port.setOpen(true);
    link.pty.write({1});
    ASSERT_TRUE(pumpUntil([&] { return link.splitter.bufferedBytes() == 1; }));

    // The same device under another spelling: the connection and its bytes stay.
    ::setenv("PELLUMBRA_COM5", link.pty.slavePath().c_str(), 1);
    // The variable just set leads Com5 to the device that is already open. The name changes but
    // the device does not, so the connection must be judged by the device.
    link.port.setPortName("Com5");
    EXPECT_TRUE(link.port.isOpen());
    EXPECT_EQ(link.port.portName(), "Com5");
    link.pty.write({2});
    ASSERT_TRUE(link.waitFor(2));

    // Another device: closed and opened again under the new name.
    Pty other;
    link.port.setPortName("Com" + other.slavePath());
    EXPECT_TRUE(link.port.isOpen());
    other.write({3, 4});
    ASSERT_TRUE(link.waitFor(4));

    // A name that opens nothing: the port ends closed and keeps the name.
    EXPECT_EQ(errorText([&] { link.port.setPortName("Com"); }), "Unable to open com port (Error: 2)");
    EXPECT_FALSE(link.port.isOpen());
    EXPECT_EQ(link.port.portName(), "Com");
    EXPECT_FALSE(link.lamp.isLit());
    ::unsetenv("PELLUMBRA_COM5");
}

// A device whose chosen operation fails: the failure paths the OS seldom offers.
class FailingDevice : public ForwardingDevice {
public:
    // Each value picks one step that returns a fixed error without reaching the real device; the
    // other steps are forwarded. The errors return in the expected texts as numbers: EIO as 5,
    // EINVAL as 22, ENOTTY as 25, EPERM as 1.
    enum class Op { None, Setup, Settings, Timeouts, Modem, Abort };
    explicit FailingDevice(Op op)
        : failing(op)
    {
    }
    // Can be changed while the port is in use, so a test can lift the failure before its clean-up.
    Op failing;
    int setupQueues(int i, int o) override { return failing == Op::Setup ? EIO : ForwardingDevice::setupQueues(i, o); }
    int applySettings(std::int32_t b) override
    {
        return failing == Op::Settings ? EINVAL : ForwardingDevice::applySettings(b);
    }
    int setTimeouts() override { return failing == Op::Timeouts ? ENOTTY : ForwardingDevice::setTimeouts(); }
    int modemStatus(ModemLines& l) override { return failing == Op::Modem ? EPERM : ForwardingDevice::modemStatus(l); }
    int abortTransfers() override { return failing == Op::Abort ? EPERM : ForwardingDevice::abortTransfers(); }
};

TEST(SerialPort, EachFailingStepLeavesItsState)
{
    using Op = FailingDevice::Op;
    struct Case {
        Op op;
        const char* connectError;
        bool openAfterConnect;
        const char* disconnectError;
        bool openAfterDisconnect;
    };
    // A failure in setup, settings or timeouts leaves the port closed. One in the modem status is
    // raised too, but the port stays open and receives. A refused abort shows only at the close
    // and leaves the port open.
    const Case cases[] = {
        {Op::Setup, "SetupComm function failed (Error: 5)", false, "", false},
        {Op::Settings, "SetCommState function failed (Error: 22)", false, "", false},
        {Op::Timeouts, "SetCommTimeouts failed (Error: 25)", false, "", false},
        {Op::Modem, "GetCommModemStatus function failed (Error: 1)", true, "", false},
        {Op::Abort, "", true, "PurgeComm function failed (Error: 1)", true},
    };
    for (const Case& c : cases) {
        auto device = std::make_unique<FailingDevice>(c.op);
        // The port takes over the device; this pointer stays usable for as long as link lives.
        FailingDevice* dev = device.get();
        Link link(std::move(device));
        EXPECT_EQ(errorText([&] { link.port.setOpen(true); }), c.connectError);
        EXPECT_EQ(link.port.isOpen(), c.openAfterConnect);
        EXPECT_EQ(link.lamp.isLit(), c.openAfterConnect);
        if (c.openAfterConnect) {
            link.pty.write({1, 2});
            ASSERT_TRUE(link.waitFor(2)); // receiving
        }
        // Where the connect failed, this closes a port that is already closed, which must raise
        // nothing.
        EXPECT_EQ(errorText([&] { link.port.setOpen(false); }), c.disconnectError);
        EXPECT_EQ(link.port.isOpen(), c.openAfterDisconnect);
        dev->failing = Op::None; // so that destruction closes
    }
}

// A driver may refuse every call once its device has gone (Windows answers
// "access denied"): the port closes all the same, with the one read error.
TEST(SerialPort, PulledDeviceClosesThePortThoughTheAbortIsRefused)
{
    // The same refusal that keeps the port open on a requested close in the table above must not
    // do so here, where the device itself has gone.
    auto device = std::make_unique<FailingDevice>(FailingDevice::Op::Abort);
    FailingDevice* dev = device.get();
    Link link(std::move(device));
    takeRecordedErrors();
    link.port.setOpen(true);
    link.pty.write({1, 2});
    ASSERT_TRUE(link.waitFor(2));
    link.pty.closeMaster();
    EXPECT_TRUE(pumpUntil([&] { return !link.port.isOpen(); })) << "the port stayed open on a device that has gone";
    EXPECT_FALSE(link.lamp.isLit());
    const auto boxes = takeRecordedErrors();
    // One error in all, and not the abort's: the refusal during the closing must not add a second
    // message or replace the first.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].text.startsWith("PurgeComm")) << boxes[0].text.toStdString();
    dev->failing = FailingDevice::Op::None;
}
}
