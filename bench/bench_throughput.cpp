// End-to-end throughput: the signal generator streams through a
// pseudo-terminal into the whole receive path (port, receive thread,
// hand-over, splitter, engine, chart) of the real main window, offscreen;
// then into a plain poll / FIONREAD / read loop on the same kind of device;
// then the CPU cost of a stream paced at 921600 baud's byte rate and the frames
// the chart shows, at several frame paces and settings, beside the floor that
// a bare Qt widget's frames at the screen's pace cost. The generator runs as
// its own process, so its work is not counted.
// The comparison runs twice. Pinned: the generator, standing in for the board,
// has a core of its own, as a board's data costs the host nothing, and the
// receiving process (both its threads) has one other core. As placed: the
// scheduler spreads the generator and the receiving threads over the cores
// as it likes; on two cores, its choices move the figures from run to run
// more than the code does.
// "paced" as the argument runs the paced part alone, for profiling it; paces'
// names after it, comma-separated ("paced roll", "paced 'screen's pace,two
// channels'"), run those paces alone.
#include "acquisition/packetsplitter.h"
#include "app/errorreporter.h"
#include "app/mainwindow.h"
#include "bench/procstat.h"
#include "display/scopechart.h"
#include "features/analysis/fftwindow.h"
#include "features/channels/channels.h"
#include "features/reading/persistence.h"
#include "features/recording/recorder.h"
#include "features/trigger/timebasemenu.h"
#include "recording/wavreader.h"
#include "tests/support/childprocess.h"
#include "tools/signalsource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {
// Two bits of noise: every sweep differs, as a real input's do, so that every
// frame is painted.
const SignalSettings Wave {Waveform::Sawtooth, 251, 120, 128, 0, 2};

// Where the generator and the receiving process run: cores, or any core.
struct Placement {
    std::optional<cpu_set_t> generator;
    std::optional<cpu_set_t> receiver;
};

cpu_set_t oneCore(int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return set;
}

// The first two cores this process may use, one for each side; nothing on a
// single core.
std::optional<Placement> pinnedPlacement()
{
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return std::nullopt;
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cores.push_back(cpu);
    if (cores.size() < 2)
        return std::nullopt;
    return Placement {oneCore(cores[0]), oneCore(cores[1])};
}

// pellumbra-siggen with the bench's waveform, and the device path it prints.
struct Generator {
    ChildProcess process;
    std::string path;

    // channelB: the second byte is channel B, the wave ChannelBDelay samples later.
    static constexpr int ChannelBDelay = 37;
    Generator(std::size_t packets, const std::string& rate, const std::optional<cpu_set_t>& cores = std::nullopt,
        bool channelB = false)
        : process(PELLUMBRA_SIGGEN, arguments(packets, rate, channelB), cores),
          path(process.readOutput(true))
    {
    }
    static std::vector<std::string> arguments(std::size_t packets, const std::string& rate, bool channelB)
    {
        std::vector<std::string> args {"--wave", "sawtooth", "--period", "251", "--amplitude", "120", "--offset", "128",
            "--noise", "2", "--rate", rate, "--packets", std::to_string(packets)};
        if (channelB)
            args.insert(args.end(), {"--delay-b", std::to_string(ChannelBDelay)});
        return args;
    }
};

// CPU seconds the X server has used, when one runs (Xvfb or Xorg); below 0 when none is found.
double xServerCpuSeconds()
{
    const std::vector<pid_t> servers = processesNamed({"Xvfb", "Xorg"});
    if (servers.empty())
        return -1;
    std::uint64_t nanoseconds = 0;
    for (const pid_t server : servers)
        nanoseconds += threadNanoseconds(server);
    return double(nanoseconds) / 1e9;
}

struct Run {
    double seconds = 0;
    double cpu = 0; // of this process
    double xServerCpu = -1; // below 0: no X server found
    std::uint64_t frames = 0; // plot pictures the chart rendered
    bool ok = false; // every packet arrived, in order
};

// How the window is set for a run: the frames at the screen's pace, or at
// most frameLimit a second when above 0; the sweep's length; roll; the
// spectrum window open; a recording to a file; persistence; two channels.
struct WindowSettings {
    double frameLimit = 0;
    std::int32_t length = SweepEngine::DefaultLength;
    bool roll = false;
    bool spectrum = false;
    QString recording = QString();
    std::optional<int> persistence = std::nullopt;
    bool twoChannels = false;
};

// Runs the event loop from begin() until it exits, metered: the wall time,
// this process's CPU, the X server's when the window is on one, and the frames
// that frameCount() counted meanwhile.
Run meteredLoop(const std::function<void()>& begin, const std::function<std::uint64_t()>& frameCount)
{
    Run run;
    const double cpuStart = cpuSeconds();
    // An X server counts only when the window is on one.
    const double xStart = QGuiApplication::platformName() == QLatin1String("xcb") ? xServerCpuSeconds() : -1;
    const std::uint64_t framesStart = frameCount();
    QElapsedTimer timer;
    timer.start();
    begin();
    QCoreApplication::exec();
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.cpu = cpuSeconds() - cpuStart;
    run.frames = frameCount() - framesStart;
    if (xStart >= 0)
        run.xServerCpu = xServerCpuSeconds() - xStart;
    return run;
}

// Packets through the window at rate ("max" or bytes per second).
Run throughWindow(std::size_t packets, const std::string& rate, const WindowSettings& settings = {},
    const std::optional<cpu_set_t>& generatorCores = std::nullopt)
{
    Generator generator(packets, rate, generatorCores, settings.twoChannels);
    ::setenv("PELLUMBRA_COM3", generator.path.c_str(), 1);
    ErrorReporter errors;
    MainWindow window(errors);
    auto* chart = window.findChild<ScopeChart*>(QStringLiteral("chart"));
    chart->setFrameRateLimit(settings.frameLimit);
    window.timeBaseMenu().setLength(settings.length);
    window.timeBaseMenu().setRoll(settings.roll);
    window.show();
    window.spectrum().setOpen(settings.spectrum);
    window.persistence().setDepth(settings.persistence);
    window.channels().setTwoChannels(settings.twoChannels);
    if (!settings.recording.isEmpty())
        window.recorder().start(settings.recording);
    // The window's first paint is not part of the stream's cost.
    QCoreApplication::processEvents();
    SignalSource expected(Wave);
    // Channel B as the generator makes it: the same wave, a delay later.
    SignalSettings waveB = Wave;
    waveB.delaySamples = Generator::ChannelBDelay;
    SignalSource expectedB(waveB);
    std::size_t received = 0;
    bool ok = !generator.path.empty();
    window.packetSplitter().onPacket = [&](std::string_view str) {
        const std::int32_t second = settings.twoChannels ? expectedB.next() : 0;
        if (static_cast<std::uint8_t>(str[0]) != expected.next() || static_cast<std::uint8_t>(str[1]) != second)
            ok = false;
        window.handlePacket(str);
        if (++received == packets)
            QCoreApplication::exit(0);
    };
    Run run = meteredLoop([&window] { window.findChild<QPushButton*>(QStringLiteral("startButton"))->click(); },
        [chart] { return chart->frameCount(); });
    window.findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
    window.recorder().stop();
    run.ok = ok && received == packets;
    return run;
}

// The floor under the frames: a bare widget of the window's size that fills
// the chart's plot area anew at the screen's pace, with no stream and nothing
// drawn but the fill. What Qt's backing store and the X server cost a frame
// (the timer's wake-up, the fill, the round trip before painting over a
// flushed area, the flush) is all it costs, so any Qt widget window showing
// frames at this pace costs at least this much.
Run bareFrames(double seconds)
{
    ErrorReporter errors;
    MainWindow window(errors);
    window.show();
    QCoreApplication::processEvents();
    auto* chart = window.findChild<ScopeChart*>(QStringLiteral("chart"));
    const QRect plot(chart->mapTo(&window, QPoint(0, 0)), chart->plotPicture().size() / chart->devicePixelRatioF());
    const QSize size = window.size();
    window.hide();

    class Bare : public QWidget {
    public:
        QRect area;
        std::uint64_t frames = 0;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            // Another shade each frame, so that every frame changes the picture.
            p.fillRect(area, QColor(255, 255, int(frames++ % 256)));
        }
    };
    Bare bare;
    bare.area = plot;
    bare.setAttribute(Qt::WA_OpaquePaintEvent);
    bare.resize(size);
    bare.show();
    QCoreApplication::processEvents();
    QTimer frames;
    frames.setInterval(chart->frameIntervalMs());
    QObject::connect(&frames, &QTimer::timeout, &bare, [&bare] { bare.update(bare.area); });
    Run run = meteredLoop(
        [&frames, seconds] {
            frames.start();
            QTimer::singleShot(int(seconds * 1000), [] { QCoreApplication::exit(0); });
        },
        [&bare] { return bare.frames; });
    run.ok = true;
    return run;
}

double plainReader(std::size_t packets, const std::optional<cpu_set_t>& generatorCores)
{
    Generator generator(packets, "max", generatorCores);
    const int fd = ::open(generator.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t {};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    std::vector<std::uint8_t> buffer(65536);
    std::size_t got = 0;
    pollfd p {fd, POLLIN, 0};
    QElapsedTimer timer;
    timer.start();
    while (got < 2 * packets) {
        ::poll(&p, 1, -1);
        int queued = 0;
        ::ioctl(fd, FIONREAD, &queued);
        const ssize_t n = ::read(fd, buffer.data(), std::min<std::size_t>(std::size_t(queued), buffer.size()));
        if (n > 0)
            got += static_cast<std::size_t>(n);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    ::close(fd);
    return seconds;
}

// The peak resident memory of this process, in MB.
double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    return -1;
}

// Sweeps of a million samples at the highest rate, each shown: the peak
// resident memory of the whole program.
int memoryWithLongSweeps()
{
    const std::size_t packets = std::size_t(3500000);
    const Run run = throughWindow(packets, "max", {0, SweepEngine::MaxLength, false});
    std::printf("sweeps of 1000000 samples, %zu packets at full speed: peak resident memory %.1f MB (every packet in "
                "order: %s)\n",
        packets, peakResidentMegabytes(), run.ok ? "yes" : "NO");
    return run.ok ? 0 : 1;
}

// A recording at the highest rate: how fast, and whether the file holds every
// sample in order.
int recordingAtFullSpeed()
{
    const std::size_t packets = std::size_t(8) * 1024 * 1024;
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.wav"));
    const Run run = throughWindow(packets, "max", {0, SweepEngine::DefaultLength, false, false, path});
    WavReader reader(path);
    SignalSource expected(Wave);
    std::vector<std::uint8_t> samples;
    bool same = reader.frames() == packets;
    while (same && !reader.atEnd()) {
        samples.clear();
        reader.read(1 << 20, samples);
        for (const std::uint8_t s : samples)
            same = same && s == expected.next();
    }
    std::printf("recording at full speed: %.1f MB/s of stream, %.1f M samples/s to the file, CPU %.0f%% of one core "
                "(every packet in order: %s; the file holds every sample: %s)\n",
        2.0 * double(packets) / run.seconds / 1e6, double(packets) / run.seconds / 1e6, 100 * run.cpu / run.seconds,
        run.ok ? "yes" : "NO", same ? "yes" : "NO");
    return run.ok && same ? 0 : 1;
}

// The long-sweep memory and the recording, each in a process of its own, so
// that each peak is its own.
bool inProcessesOfTheirOwn()
{
    bool ok = true;
    for (const char* own : {"memory", "recording"}) {
        ChildProcess child("/proc/self/exe", {own});
        std::printf("%s", child.readOutput(false).c_str());
        ok = child.exitCode() == 0 && ok;
    }
    return ok;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Five rounds of the whole path against the plain reader, placed as given;
// prints the medians. Returns whether every packet arrived, in order.
bool compare(const char* title, const Placement& placement)
{
    cpu_set_t everywhere;
    ::sched_getaffinity(0, sizeof everywhere, &everywhere);
    // The receive thread starts from the GUI thread and takes its cores.
    if (placement.receiver)
        ::sched_setaffinity(0, sizeof *placement.receiver, &*placement.receiver);
    // Rounds alternate the two readers, so that load from elsewhere falls on
    // both alike; medians are reported.
    const std::size_t packets = std::size_t(8) * 1024 * 1024;
    const double bytes = 2.0 * double(packets);
    std::vector<double> full, plain, ratio;
    bool ok = true;
    for (int round = 0; round < 5; ++round) {
        const Run run = throughWindow(packets, "max", {}, placement.generator);
        full.push_back(bytes / run.seconds / 1e6);
        plain.push_back(bytes / plainReader(packets, placement.generator) / 1e6);
        ratio.push_back(full.back() / plain.back());
        ok = ok && run.ok;
    }
    ::sched_setaffinity(0, sizeof everywhere, &everywhere);
    std::printf("%s:\n", title);
    std::printf("  whole path:   %.1f MB/s median of 5 (%.0f bytes each, every packet in order: %s)\n", median(full),
        bytes, ok ? "yes" : "NO");
    std::printf("  plain reader: %.1f MB/s median of 5\n", median(plain));
    std::printf("  ratio:        %.2f median of 5 (min %.2f, max %.2f)\n", median(ratio),
        *std::min_element(ratio.begin(), ratio.end()), *std::max_element(ratio.begin(), ratio.end()));
    return ok;
}

// 92160 B/s, the byte rate of 921600 baud: about 92 sweeps a second. Three
// runs of 10 s at each pace, alternating; one run's figure moves with whatever
// else the machine does. onlyPaces, when not empty, names the paces to run.
// Returns whether every packet arrived, in order.
bool pacedLoads(const std::string& onlyPaces)
{
    constexpr int BytesPerSecond = 92160, Seconds = 10;
    const std::size_t pacedPackets = std::size_t(BytesPerSecond) / 2 * Seconds;
    const QTemporaryDir recordings;
    const QString paceRecording = recordings.filePath(QStringLiteral("paced.wav"));
    struct Pace {
        const char* name;
        WindowSettings settings;
        std::vector<double> load, framesPerSecond, xLoad;
    };
    // The first pace is not the program: the bare widget's frames, the floor.
    Pace paces[] = {{"bare Qt frames", {}, {}, {}, {}}, {"1 frame/s cap", {1}, {}, {}, {}},
        {"25 frames/s cap", {25}, {}, {}, {}}, {"screen's pace", {}, {}, {}, {}},
        {"roll", {0, SweepEngine::DefaultLength, true}, {}, {}, {}},
        {"spectrum open", {0, SweepEngine::DefaultLength, false, true}, {}, {}, {}},
        {"recording", {0, SweepEngine::DefaultLength, false, false, paceRecording}, {}, {}, {}},
        {"persistence inf", {0, SweepEngine::DefaultLength, false, false, {}, 0}, {}, {}, {}},
        {"two channels", {0, SweepEngine::DefaultLength, false, false, {}, std::nullopt, true}, {}, {}, {}}};
    bool ok = true;
    for (int run = 0; run < 3; ++run)
        for (Pace& pace : paces) {
            if (!onlyPaces.empty()
                && ("," + onlyPaces + ",").find("," + std::string(pace.name) + ",") == std::string::npos)
                continue;
            const Run r = &pace == paces ? bareFrames(Seconds)
                                         : throughWindow(pacedPackets, std::to_string(BytesPerSecond), pace.settings);
            pace.load.push_back(100 * r.cpu / r.seconds);
            pace.framesPerSecond.push_back(double(r.frames) / r.seconds);
            if (r.xServerCpu >= 0)
                pace.xLoad.push_back(100 * r.xServerCpu / r.seconds);
            ok = ok && r.ok;
        }
    {
        ScopeChart probe;
        std::printf("paced 92160 B/s, 3 runs of 10 s each (the screen's pace here: a frame every %d ms; every packet "
                    "in order: %s)\n",
            probe.frameIntervalMs(), ok ? "yes" : "NO");
    }
    for (const Pace& pace : paces) {
        if (pace.load.empty())
            continue;
        std::printf("  %-16s CPU %.2f%% of one core median (min %.2f, max %.2f), %.1f frames/s median", pace.name,
            median(pace.load), *std::min_element(pace.load.begin(), pace.load.end()),
            *std::max_element(pace.load.begin(), pace.load.end()), median(pace.framesPerSecond));
        if (pace.xLoad.empty())
            std::printf(", X server: none (platform %s)\n", qPrintable(QGuiApplication::platformName()));
        else
            std::printf(", X server %.2f%% of one core median\n", median(pace.xLoad));
    }
    return ok;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string part = argc > 1 ? argv[1] : "";
    if (part == "memory")
        return memoryWithLongSweeps();
    if (part == "recording")
        return recordingAtFullSpeed();
    const bool pacedOnly = part == "paced";

    bool ok = true;
    if (!pacedOnly) {
        if (const auto pinned = pinnedPlacement())
            ok = compare("pinned", *pinned) && ok;
        else
            std::printf("pinned: not measured, this process may use only one core\n");
        ok = compare("as placed", Placement {}) && ok;
    }

    ok = pacedLoads(pacedOnly && argc > 2 ? argv[2] : "") && ok;
    if (!pacedOnly)
        ok = inProcessesOfTheirOwn() && ok;
    return ok ? 0 : 1;
}
