// The driver's error counters in the status line, and the hint at a swapped pairing.
#include "acquisition/packetsplitter.h"
#include "acquisition/serialport.h"
#include "base/streamformat.h"
#include "display/scopechart.h"
#include "display/statusfield.h"
#include "features/presentation/statusline.h"
#include "scope/sweepengine.h"
#include "tests/support/forwardingdevice.h"
#include "tests/support/stream.h"
#include "tests/support/testapp.h"
#include "tools/pty.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
// The system's device on the pseudo-terminal, with counters the test sets.
class CountingDevice : public ForwardingDevice {
public:
    explicit CountingDevice(int refuse)
        : refusal(refuse)
    {
    }
    int refusal; // 0: keeps counters
    LineErrorCounters counters;
    int asked = 0;
    // Answers 0 or an errno value. The counters are filled in even on a refusal, and the number of
    // calls tells a test whether the status line is still polling.
    int lineErrors(LineErrorCounters& c) override
    {
        ++asked;
        c = counters;
        return refusal;
    }
};

// The whole path from the wire to the status line: bytes written to the pseudo-terminal reach the
// port, the splitter cuts them into packets, the engine makes sweeps of their samples, and the
// status line is built on all of these plus the last sweep taken.
struct Scope {
    Pty pty;
    // Not owned here: the port holds it in a unique_ptr, and this pointer lets tests set counters.
    // It must stay declared before the port, whose initialiser reads it.
    CountingDevice* device;
    SerialPort port;
    PacketSplitter splitter;
    SweepEngine engine;
    ScopeChart chart;
    std::optional<Sweep> shown;
    SampleRate rate;
    VoltScales volts;
    QStatusBar bar;
    StatusLine* status;
    int phase = 0;
    std::vector<std::string> errors; // what the port reported

    explicit Scope(int refusal = 0)
        : device(new CountingDevice(refusal)),
          port(std::unique_ptr<SerialDevice>(device))
    {
        // Errors are collected while the event loop runs and judged once, in the destructor.
        port.setErrorSink([this](const std::exception& error) { errors.emplace_back(error.what()); });
        port.setPortName("Com" + pty.slavePath());
        port.setBaudRate(115200);
        engine.reset();
        // One packet yields one sample. Only when step() returns true is a sweep taken, into a
        // newly constructed Sweep that replaces the one shown before.
        splitter.onPacket = [this](std::string_view p) {
            if (engine.step(StreamFormat::sampleOf(p), chart))
                engine.takeSweep(shown.emplace());
        };
        splitter.listenTo(&port);
        status = new StatusLine(bar, port, splitter, engine, shown, rate, volts);
        // Opened last, once the sink, the packet handler and the status line are in place, so none
        // of them misses what opening sets off.
        port.setOpen(true);
    }
    ~Scope()
    {
        // Closed before the check, so an error reported while closing counts as well. The message
        // after EXPECT_TRUE is evaluated only on failure, so front() is never called on an empty
        // vector.
        port.setOpen(false);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    // The name is a StatusField's object name and must exist below the bar, as the pointer found
    // is used directly.
    QString field(const char* name) const { return bar.findChild<StatusField*>(QLatin1String(name))->text(); }
    // Streams pairs (sample, filler) of the given kind until done() holds.
    bool streamUntil(const PairAt& pairAt, const std::function<bool()>& done)
    {
        // The leading :: is needed, as inside the struct this member hides the free function of
        // the same name.
        return ::streamUntil(pty, phase, pairAt, done);
    }
};

TEST(StatusLine, GrowthShowsInTheFlowAndMarksTheSweepsRecordedMeanwhile)
{
    Scope scope;
    // Waits until a measurement is shown, since the two checks for absent texts would also pass on
    // a field that is still empty.
    ASSERT_TRUE(scope.streamUntil(sinePair, [&] { return scope.field("measurementField").contains("Samples"); }));
    EXPECT_FALSE(scope.field("flowField").contains(QString::fromUtf8("Überl")));
    EXPECT_FALSE(scope.field("measurementField").contains("Datenverlust"));

    // Both kinds of overrun go into one figure, 2 + 1 = 3 Überläufe, while the framing error is
    // listed by itself.
    scope.device->counters.overrun = 2;
    scope.device->counters.bufferOverrun = 1;
    scope.device->counters.frame = 1;
    EXPECT_TRUE(scope.streamUntil(
        sinePair, [&] { return scope.field("measurementField").contains("Sweep mit Datenverlust"); }));
    EXPECT_TRUE(scope.field("flowField").endsWith(QString::fromUtf8(" · 3 Überläufe · 1 Rahmenfehler")))
        << scope.field("flowField").toStdString();
    // Sweeps recorded after the loss are clean again; the counts since Start stay.
    EXPECT_TRUE(scope.streamUntil(sinePair, [&] { return !scope.field("measurementField").contains("Datenverlust"); }));
    EXPECT_TRUE(scope.field("flowField").contains(QString::fromUtf8("3 Überläufe")));
}

TEST(StatusLine, TheFrequencyIsCountedOverTheStream)
{
    // 338.8 samples a period, a filler of 255: counted from the sample bytes
    // alone, across arrivals cut anywhere.
    Scope scope;
    // High for the first 169.4 samples of each period, low for the rest. Rising edges lie 338 or
    // 339 whole samples apart, so one period alone cannot give 338.8; it takes several, such as 5
    // periods in 1694 samples.
    const PairAt square = [](int i) { return std::make_pair(std::fmod(i, 338.8) < 169.4 ? 200 : 40, 255); };
    ASSERT_TRUE(scope.streamUntil(square, [&] { return scope.field("measurementField").contains("(338.8 Samples)"); }))
        << scope.field("measurementField").toStdString();
}

// Silent and settled ("Keine Daten"), the status line stops ticking: the
// device's counters are no longer asked for; the next bytes wake it.
TEST(StatusLine, ASilentStreamLetsTheProgramSleep)
{
    Scope scope;
    ASSERT_TRUE(scope.streamUntil(sinePair, [&] { return scope.field("measurementField").contains("Samples"); }));
    ASSERT_TRUE(pumpUntil([&] { return scope.field("flowField") == "Keine Daten"; }));
    // The text can appear before the last tick, so the count is taken only after a further pause.
    // From then on, 1.5 s must pass without a single query.
    pumpFor(std::chrono::milliseconds(600));
    const int asleep = scope.device->asked;
    pumpFor(std::chrono::milliseconds(1500));
    EXPECT_EQ(scope.device->asked, asleep);
    ASSERT_TRUE(scope.streamUntil(sinePair, [&] { return scope.field("flowField").contains("kB/s"); }));
    EXPECT_GT(scope.device->asked, asleep);
    EXPECT_TRUE(scope.port.isOpen());
}

TEST(StatusLine, ADeviceWithoutCountersIsAskedOnce)
{
    // ENOTTY is the answer of a device that keeps no counters. One such answer must end the
    // asking, although the stream runs on until a measurement shows.
    Scope scope(ENOTTY);
    ASSERT_TRUE(scope.streamUntil(sinePair, [&] { return scope.field("measurementField").contains("Samples"); }));
    EXPECT_EQ(scope.device->asked, 1);
    EXPECT_FALSE(scope.field("flowField").contains(QString::fromUtf8("Überl")));
    EXPECT_FALSE(scope.field("measurementField").contains("Datenverlust"));
}

TEST(StatusLine, ASwappedPairingIsHinted)
{
    // pairAt gives the two bytes of pair i in wire order, and hint says whether they should look
    // swapped.
    struct Case {
        const char* name;
        std::function<std::pair<int, int>(int)> pairAt;
        bool hint;
    };
    const Case cases[] = {
        {"constant filler", sinePair, false},
        {"varying filler",
            [](int i) {
                // The filler runs through 0 to 6, so a second byte that merely changes must not be
                // taken for the signal.
                return std::pair<int, int> {sinePair(i).first, i % 7};
            },
            false},
        {"swapped",
            [](int i) {
                // The first byte stands still while the second carries the sine, the reverse of
                // sinePair.
                return std::pair<int, int> {0x0A, sinePair(i).first};
            },
            true},
        {"noise",
            [](int i) {
                // Both bytes jump about, so neither looks like a constant filler.
                return std::pair<int, int> {(i * 37) % 251, (i * 91) % 241};
            },
            false},
    };
    for (const Case& c : cases) {
        // A new scope for each case, so no hint or stream history carries over from the one
        // before.
        Scope scope;
        const QString hint = QStringLiteral("Paarung vertauscht? Ctrl+K");
        // The hint needs a second of the stream after Start's backlog: two
        // seconds show whether it comes; one that does may take longer on a busy machine.
        QElapsedTimer time;
        time.start();
        // The result is left unused because the check below decides. Without an expected hint the
        // wait ends after 2 s, or at once if one appears; with one, only the hint or
        // streamUntil()'s own limit ends it.
        scope.streamUntil(
            c.pairAt, [&] { return scope.field("triggerField").contains(hint) || (!c.hint && time.elapsed() > 2000); });
        EXPECT_EQ(scope.field("triggerField").contains(hint), c.hint)
            << c.name << ": " << scope.field("triggerField").toStdString();
    }
}

TEST(StatusLine, ARealUartAnswersWithItsCounters)
{
    // 4:64 is the device number of ttyS0. The node can exist without being usable, so the test
    // also asks for a device entry in sysfs and for read and write access.
    if (::access("/sys/dev/char/4:64/device", F_OK) != 0 || ::access("/dev/ttyS0", R_OK | W_OK) != 0)
        GTEST_SKIP() << "no accessible /dev/ttyS0";
    auto device = makeSystemSerialDevice();
    ASSERT_EQ(device->open("/dev/ttyS0"), 0);
    LineErrorCounters counters;
    EXPECT_EQ(device->lineErrors(counters), 0);
    device->close();
    // The same device object is opened again on a pseudo-terminal, so its answer must come from
    // the line now open and not from the UART before it.
    auto pty = std::make_unique<Pty>();
    ASSERT_EQ(device->open(pty->slavePath()), 0);
    EXPECT_EQ(device->lineErrors(counters), ENOTTY); // a pseudo-terminal keeps none
    device->close();
}
}
