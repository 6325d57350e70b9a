// The Windows serial layer against a real communications port: COM3, whose
// other end is COM4 (a pseudo-terminal pair under wine, see winerun.sh).
#include "acquisition/devicename.h"
#include "acquisition/packetsplitter.h"
#include "acquisition/portinfo.h"
#include "acquisition/portlistener.h"
#include "acquisition/serialdevice.h"
#include "acquisition/serialerror.h"
#include "acquisition/serialport.h"
#include "acquisition/wakeevent.h"
#include "base/streamformat.h"
#include "tools/boardport.h"
#include "tools/siggenoptions.h"
#include "tools/signalsource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {
const std::string Device = "\\\\.\\COM3";
const std::string Board = "\\\\.\\COM4";

// Wine's ntdll exports this function and the real one does not. Two tests skip themselves on it,
// where wine is laxer than Windows.
bool underWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// The board's end: a plain blocking port that writes. A reader that fails
// must not leave the writer blocked for ever.
class BoardPort {
public:
    // With a limit of 10000 ms, a write that moves no byte for ten seconds fails instead of
    // hanging the test.
    BoardPort()
        : m_handle(openBoardPort(Board, 10000))
    {
    }
    ~BoardPort()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    void write(const std::vector<std::uint8_t>& bytes)
    {
        // No stop flag is passed, so a timeout comes back as false. The assertion leaves only this
        // function: the caller runs on and sees the failure in its own checks.
        ASSERT_TRUE(writeAll(m_handle, bytes.data(), bytes.size())) << "nobody reads: " << ::GetLastError();
    }

private:
    HANDLE m_handle;
};

// Test bytes that do not repeat every 256. i * 7 alone would give byte 256 the value of byte 0; i
// / 251 adds 1 there, so byte 0 is 0 and byte 256 is 1. A lost or repeated block of 256 bytes then
// shows.
std::vector<std::uint8_t> pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

// Opens the device as the port does at Start.
std::unique_ptr<SerialDevice> openDevice(const std::string& path = Device)
{
    // The checks are EXPECT because ASSERT needs a function that returns void; a failed open is
    // recorded and the device is returned all the same.
    auto device = makeSystemSerialDevice();
    EXPECT_EQ(device->open(path), 0);
    EXPECT_EQ(device->setupQueues(SerialPort::InputQueueSize, SerialPort::OutputQueueSize), 0);
    EXPECT_EQ(device->applySettings(115200), 0);
    EXPECT_EQ(device->setTimeouts(), 0);
    return device;
}

// The receive path as the port runs it, on one thread: wait, count, read.
std::vector<std::uint8_t> receive(SerialDevice& device, const WakeEvent& stop, std::size_t expected)
{
    // May return more than expected, since each round takes all that is queued; callers compare
    // the whole result.
    std::vector<std::uint8_t> got;
    std::vector<std::uint8_t> buffer;
    while (got.size() < expected) {
        const WaitResult woken = device.waitForBytes(stop);
        // A stop or an error ends the loop early with what has arrived, so a dead device cannot
        // keep the test here.
        if (woken.stopped || woken.error) {
            ADD_FAILURE() << "the wait ended with error " << woken.error;
            break;
        }
        // Zero is a normal count: the first wait on a new device reports at once, and such a round
        // adds nothing.
        std::size_t queued = 0;
        EXPECT_EQ(device.queuedBytes(queued), 0);
        buffer.resize(queued);
        std::size_t n = 0;
        EXPECT_EQ(device.read(buffer.data(), queued, n), 0);
        EXPECT_EQ(n, queued) << "a read returns what was counted";
        got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return got;
}

// Keeps the bytes and the open and close reports in the order they came, for the test to compare
// afterwards.
struct Collector : PortListener {
    std::vector<std::uint8_t> bytes;
    std::vector<bool> connections;
    void bytesReceived(const std::uint8_t* data, std::size_t size) override
    {
        bytes.insert(bytes.end(), data, data + size);
    }
    void connectionChanged(bool open) override { connections.push_back(open); }
};
}

TEST(Win32DeviceNames, ComNumbersAndTypedNames)
{
    // A number must be 1 to 256 without a leading zero. Otherwise what follows "Com" is taken as a
    // typed name: "ComCOM12" leaves "COM12" and gives \\.\COM12. The letters keep their case, and
    // a typed name must itself be a COM port.
    const struct {
        std::string name;
        std::optional<std::string> path;
    } cases[] = {
        {"COM3", "\\\\.\\COM3"},
        {"Com3", "\\\\.\\Com3"},
        {"Com10", "\\\\.\\Com10"},
        {"Com256", "\\\\.\\Com256"},
        {"Com257", std::nullopt},
        {"Com0", std::nullopt},
        {"Com03", std::nullopt},
        {"Com", std::nullopt},
        {"Com 3", std::nullopt},
        {"ComCOM12", "\\\\.\\COM12"},
        {"Comcom5", "\\\\.\\com5"},
        {"Com\\\\.\\COM7", "\\\\.\\COM7"},
        {"Com\\\\.\\", std::nullopt},
        {"ComCOM3x", std::nullopt},
        {"Com/dev/ttyS0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(devicePathOf(c.name), c.path) << c.name;
    EXPECT_TRUE(sameDevice("\\\\.\\Com3", "\\\\.\\COM3")) << "Windows device names ignore case";
    // COM3 is a prefix of COM31, so a comparison that stopped at the shorter name would fail here.
    EXPECT_FALSE(sameDevice("\\\\.\\COM3", "\\\\.\\COM31"));
}

TEST(Win32Device, ErrorsKeepTheirWindowsCodes)
{
    auto device = makeSystemSerialDevice();
    const int missing = device->open("\\\\.\\COM250");
    // ERROR_FILE_NOT_FOUND is 2, the number that the message below must show.
    EXPECT_EQ(missing, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(classifyDeviceError(missing), DeviceError::NoSuchDevice);
    EXPECT_EQ(SerialError(SerialError::Kind::OpenFailed, missing).message(), "Unable to open com port (Error: 2)");
    // A device that opens but is no communications port is not kept.
    const int notSerial = device->open("\\\\.\\NUL");
    // Only the class of the error is fixed here, not its number. The same device object is used
    // again after its failed open.
    EXPECT_NE(notSerial, 0);
    EXPECT_EQ(classifyDeviceError(notSerial), DeviceError::NotSerial);
}

TEST(Win32Device, SecondOpenerIsRefused)
{
    if (underWine())
        GTEST_SKIP() << "wine does not enforce exclusive opens of a serial port";
    // The first device must stay alive while the second opens, as it is the open handle that makes
    // Windows refuse.
    auto first = openDevice();
    auto second = makeSystemSerialDevice();
    const int e = second->open(Device);
    EXPECT_EQ(e, ERROR_ACCESS_DENIED);
    EXPECT_EQ(classifyDeviceError(e), DeviceError::Busy);
}

TEST(Win32Device, DriverRefusesImpossibleRates)
{
    if (underWine())
        GTEST_SKIP() << "wine changes rates it does not know to 38400 without an error";
    auto device = openDevice();
    // Any error will do: which code comes back is the driver's choice.
    for (std::int32_t rate : {0, -1}) {
        const int e = device->applySettings(rate);
        EXPECT_NE(e, 0) << rate;
    }
}

TEST(Win32Device, EveryByteArrivesInOrder)
{
    BoardPort board;
    ASSERT_TRUE(board.isOpen()) << ::GetLastError();
    auto device = openDevice();
    ModemLines lines;
    // Checks that the call succeeds; the state of the lines depends on the other end and is not
    // compared.
    EXPECT_EQ(device->modemStatus(lines), 0);
    WakeEvent stop;
    // More than the driver's queue, in pieces of every size, while the reader runs.
    const std::vector<std::uint8_t> sent = pattern(64 * 1024 + 3);
    // The writer has its own thread because a write blocks once the queues are full, and this
    // thread has to drain them.
    auto writer = std::async(std::launch::async, [&] {
        std::size_t at = 0;
        // The piece sizes run 1, 4, 13, 40, 121, 364, 1093, 3280, 1643 and so on, between 1 and
        // 4099, so reads and writes do not fall into step.
        for (std::size_t piece = 1; at < sent.size(); piece = piece * 3 % 4099 + 1) {
            // The last piece is cut to what is left.
            const std::size_t n = std::min(piece, sent.size() - at);
            board.write(std::vector<std::uint8_t>(
                sent.begin() + static_cast<std::ptrdiff_t>(at), sent.begin() + static_cast<std::ptrdiff_t>(at + n)));
            at += n;
        }
    });
    const std::vector<std::uint8_t> got = receive(*device, stop, sent.size());
    // Waits for the writer to finish before the queue is checked for leftovers.
    writer.get();
    EXPECT_TRUE(got == sent) << "received " << got.size() << " of " << sent.size() << " bytes";
    // Starts at 1 so that a call which leaves it untouched fails the check for 0.
    std::size_t queued = 1;
    EXPECT_EQ(device->queuedBytes(queued), 0);
    EXPECT_EQ(queued, 0u) << "nothing more than was sent";
}

TEST(Win32Device, StopEndsTheWaitAndWinsOverBytes)
{
    BoardPort board;
    ASSERT_TRUE(board.isOpen());
    auto device = openDevice();
    WakeEvent stop;
    // This takes up the immediate first report. Without it, the wait below would end at once and
    // the check that it blocks would fail.
    EXPECT_FALSE(device->waitForBytes(stop).stopped) << "the first wait reports at once";

    // Waiting with nothing to come: the stop ends it.
    auto waiting = std::async(std::launch::async, [&] { return device->waitForBytes(stop); });
    // A timeout is the wanted result: the wait is still blocked after 200 ms.
    EXPECT_EQ(waiting.wait_for(200ms), std::future_status::timeout) << "the wait ended with nothing sent";
    stop.set();
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(waiting.get().stopped);

    // Bytes waiting and the stop set: the stop wins.
    board.write({1, 2, 3});
    // Gives the bytes time to cross to the device, so that they and the stop are both pending. The
    // stop is still set from above.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(device->waitForBytes(stop).stopped);
    EXPECT_EQ(device->discardQueues(), 0);
    std::size_t queued = 1;
    EXPECT_EQ(device->queuedBytes(queued), 0);
    EXPECT_EQ(queued, 0u) << "the discard empties the receive queue";
}

TEST(Win32Port, StartReceivesStopCloses)
{
    // Qt keeps references to argc and argv, so both must live as long as the application object.
    int argc = 1;
    char name[] = "win32_serial_tests";
    char* argv[] = {name, nullptr};
    // The loop below runs this object's events, through which the port's bytes reach the
    // listeners.
    QCoreApplication app(argc, argv);
    BoardPort board;
    ASSERT_TRUE(board.isOpen());

    SerialPort port;
    Collector collector;
    PacketSplitter splitter;
    std::vector<std::uint8_t> samples;
    // The splitter turns the same bytes into packets, so raw and split data can be checked side by
    // side.
    splitter.onPacket = [&](std::string_view packet) { samples.push_back(StreamFormat::sampleOf(packet)); };
    port.addListener(&collector);
    port.addListener(&splitter);
    port.setPortName("Com3");
    port.setBaudRate(115200);
    port.open();
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(port.devicePath(), "\\\\.\\Com3");

    const std::vector<std::uint8_t> sent = pattern(20000);
    board.write(sent);
    QElapsedTimer clock;
    clock.start();
    // Each round waits at most 50 ms, so the limit of 20 seconds is looked at even when no event
    // comes.
    while (collector.bytes.size() < sent.size() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(collector.bytes == sent) << "received " << collector.bytes.size() << " of " << sent.size();
    // Two bytes make a packet: 20000 bytes give 10000 samples.
    ASSERT_EQ(samples.size(), sent.size() / 2);
    // Sample 1 is byte 2, with the value 14; byte 1, with the value 7, is the filler of packet 0.
    EXPECT_EQ(samples[1], sent[2]) << "the first byte of each pair is the sample";

    port.close();
    EXPECT_FALSE(port.isOpen());
    // Compared before the port is opened again, which would add another entry.
    EXPECT_EQ(collector.connections, (std::vector<bool> {true, false}));
    // Closed means closed: the device opens again at once.
    port.open();
    EXPECT_TRUE(port.isOpen());
    port.close();
}

TEST(Win32Port, MissingPortFailsWithItsCode)
{
    SerialPort port;
    port.setPortName("Com250");
    try {
        // open() reports failure by throwing, so reaching the next line is itself the failure.
        port.open();
        FAIL() << "opened a port that does not exist";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.message(), "Unable to open com port (Error: 2)");
        // The error carries the path that was tried, not the name as it was set.
        EXPECT_EQ(e.context().devicePath, "\\\\.\\Com250");
    }
    EXPECT_FALSE(port.isOpen());
}

TEST(Win32Siggen, PlaysTheBoardOnANamedPort)
{
    // The reading end is open and set up before the generator starts to send.
    auto device = openDevice();
    // Used twice: on the generator's command line and, below, to work out the samples it should
    // send.
    const std::vector<std::string> args
        = {"--device", "COM4", "--packets", "3000", "--rate", "max", "--wave", "triangle"};
    // The generator's path as Windows sees it: under wine, the root is drive Z:.
    std::string command = PELLUMBRA_SIGGEN_EXE;
    if (command.front() == '/')
        command = "Z:" + command;
    // The quotes keep a path with spaces in one piece; the arguments have none and go bare.
    command = "\"" + command + "\"";
    for (const std::string& a : args)
        command += " " + a;
    STARTUPINFOA startup {};
    // Windows requires the structure's size to be filled in before the call.
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    ASSERT_TRUE(
        ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        << ::GetLastError();

    WakeEvent stop;
    // 3000 packets of two bytes. Reading comes before waiting for the process, which could
    // otherwise block on a full queue and not exit.
    const std::vector<std::uint8_t> got = receive(*device, stop, 6000);
    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    // Starts as a failure, so an exit code that could not be fetched does not pass for 0.
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    EXPECT_EQ(code, 0u);

    // A second source with the same settings yields the same triangle, sample for sample.
    SignalSource expected(std::get<SiggenOptions>(parseSiggenOptions(args)).signal);
    ASSERT_EQ(got.size(), 6000u);
    // Even positions hold samples and odd ones the filler, 0 when channel B is off.
    for (std::size_t i = 0; i < got.size(); i += 2) {
        ASSERT_EQ(got[i], expected.next()) << "sample " << i / 2;
        ASSERT_EQ(got[i + 1], 0) << "filler " << i / 2;
    }
}

TEST(Win32Ports, ListsThePortsTheRegistryNames)
{
    // A port of its own in the map that drivers fill, for the length of the test.
    HKEY map = nullptr;
    // A volatile key is not saved to disk. Writing under HKEY_LOCAL_MACHINE takes administrator
    // rights, hence the skip.
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr, REG_OPTION_VOLATILE,
            KEY_SET_VALUE, nullptr, &map, nullptr)
        != ERROR_SUCCESS)
        GTEST_SKIP() << "the port map cannot be written without administrator rights";
    // sizeof counts the closing null, as REG_SZ data should: 6 characters of 2 bytes, 12 in all.
    const wchar_t name[] = L"COM77";
    ASSERT_EQ(
        ::RegSetValueExW(map, L"\\Device\\PellumbraTest", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), sizeof name),
        ERROR_SUCCESS);
    // Listed while the value exists. The value is removed before the result is checked, so a
    // failed check leaves no COM77 behind.
    const std::vector<PortInfo> ports = systemPorts();
    ::RegDeleteValueW(map, L"\\Device\\PellumbraTest");
    ::RegCloseKey(map);
    const auto found = std::find_if(ports.begin(), ports.end(), [](const PortInfo& p) { return p.path == "COM77"; });
    EXPECT_NE(found, ports.end()) << "COM77 is not among the " << ports.size() << " ports listed";
}
