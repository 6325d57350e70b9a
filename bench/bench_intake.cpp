// The intake of every wire format through a pseudo-terminal: the signal
// generator, as its own process, streams as fast as the reader takes; the
// serial port, its receive thread and the format's decoder take it in, and
// every frame is checked against the signal the generator was told to play.
// Then the CPU that eight channels cost beside one, both paced at 5,760
// frames a second (115200 baud's pairs). The stream's MB/s count the bytes
// on the wire.
#include "acquisition/portlistener.h"
#include "acquisition/serialport.h"
#include "acquisition/streamdecoder.h"
#include "tests/support/childprocess.h"
#include "tools/siggenoptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

namespace {
struct Format {
    const char* name;
    std::vector<std::string> args;
    double goalMBs; // the least MB/s it must take in; 0: no goal
};

struct Run {
    double seconds = 0;
    double cpu = 0;
    std::uint64_t bytes = 0;
    std::uint64_t frames = 0;
    bool exact = true; // every frame as the generator played it
};

// Counts the bytes the port hands on.
class ByteCount : public PortListener {
public:
    void bytesReceived(const std::uint8_t*, std::size_t size) override { bytes += size; }
    std::uint64_t bytes = 0;
};

std::vector<std::string> withStream(std::vector<std::string> args, std::uint64_t frames, const std::string& rate)
{
    args.insert(args.end(),
        {"--wave", "sawtooth", "--period", "251", "--noise", "2", "--rate", rate, "--packets", std::to_string(frames)});
    return args;
}

// frames of the format at rate (bytes a second, or max) through a new
// pseudo-terminal into its decoder; seconds: stop there instead, for a paced run.
Run intake(const Format& format, std::uint64_t frames, const std::string& rate)
{
    const std::vector<std::string> args = withStream(format.args, frames, rate);
    const SiggenOptions options = std::get<SiggenOptions>(parseSiggenOptions(args));
    std::vector<SignalSource> truth;
    for (const SignalSettings& signal : channelSignals(options))
        truth.emplace_back(signal);
    ChildProcess generator(PELLUMBRA_SIGGEN, args);
    const std::string path = generator.readOutput(true);

    Run run;
    SerialPort port;
    ByteCount count;
    const std::unique_ptr<StreamDecoder> decoder = makeStreamDecoder(options.wire);
    const bool text = options.wire.format == WireFormat::Text;
    std::uint64_t received = 0;
    decoder->onFrame = [&](const double* values, std::size_t channels) {
        // A text stream's first line is dropped: its truth moves on by one.
        for (int skip = text && received == 0 ? 1 : 0; skip >= 0; --skip)
            for (std::size_t c = 0; c < truth.size(); ++c) {
                const double expected = truth[c].next();
                if (skip == 0 && (c >= channels || values[c] != expected))
                    run.exact = false;
            }
        if (++received == frames - (text ? 1 : 0))
            QCoreApplication::exit(0);
    };
    port.setErrorSink([](const std::exception& e) {
        std::fprintf(stderr, "port: %s\n", e.what());
        QCoreApplication::exit(1);
    });
    count.listenTo(&port);
    decoder->listenTo(&port);
    port.setPortName("Com" + path);
    const double cpuStart = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    QTimer::singleShot(0, [&port] { port.open(); });
    QTimer::singleShot(120000, [] { QCoreApplication::exit(2); });
    QCoreApplication::exec();
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.cpu = cpuSeconds() - cpuStart;
    port.close();
    run.bytes = count.bytes;
    run.frames = received;
    run.exact = run.exact && decoder->counts().droppedFrames == 0 && decoder->counts().skippedLines == 0;
    return run;
}

bool fullSpeed()
{
    const Format formats[] = {
        {"pairs", {"--format", "pairs"}, 0},
        {"u16le, 12 bits", {"--format", "u16le", "--bits", "12"}, 25},
        {"u16le, 12 bits, 8 channels", {"--format", "u16le", "--bits", "12", "--channels", "8"}, 25},
        {"framed u16le, AA55 and sum8, 2 channels",
            {"--format", "u16le", "--bits", "10", "--channels", "2", "--frame", "AA55", "--checksum", "sum8"}, 20},
        {"framed u16le, AA55 and crc16, 2 channels",
            {"--format", "u16le", "--bits", "10", "--channels", "2", "--frame", "AA55", "--checksum", "crc16"}, 20},
        {"text, 2 channels", {"--format", "text", "--channels", "2"}, 10},
        {"text, labelled, 2 channels", {"--format", "text", "--labels", "a,b"}, 10},
    };
    bool ok = true;
    std::printf("at full speed, through the pseudo-terminal:\n");
    for (const Format& format : formats) {
        const Run run = intake(format, 16000000, "max");
        const double mbs = double(run.bytes) / run.seconds / 1e6;
        const bool met = format.goalMBs == 0 || mbs >= format.goalMBs;
        std::printf("  %-42s %6.1f MB/s, %5.2f M frames/s, CPU %3.0f%% of one core; every frame exact: %s%s\n",
            format.name, mbs, double(run.frames) / run.seconds / 1e6, 100 * run.cpu / run.seconds,
            run.exact ? "yes" : "NO", format.goalMBs == 0 ? "" : (met ? "  (goal met)" : "  (BELOW THE GOAL)"));
        ok = ok && run.exact;
    }
    return ok;
}

// Eight channels beside one, each 5,760 frames a second for the same time.
bool eightChannelsPaced()
{
    constexpr double FramesPerSecond = 5760;
    constexpr double Seconds = 8;
    double cpu[2] = {0, 0};
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        const int channels = i == 0 ? 1 : 8;
        const Format format {"", {"--format", "u16le", "--bits", "12", "--channels", std::to_string(channels)}, 0};
        const Run run = intake(
            format, std::uint64_t(FramesPerSecond * Seconds), std::to_string(int(FramesPerSecond * 2 * channels)));
        cpu[i] = run.cpu / run.seconds;
        std::printf("  u16le, %d channel%s at 5760 frames/s: %.2f s, CPU %.2f%% of one core; every frame exact: %s\n",
            channels, channels == 1 ? "" : "s", run.seconds, 100 * cpu[i], run.exact ? "yes" : "NO");
        ok = ok && run.exact;
    }
    std::printf("  eight channels cost %.2fx one channel's CPU (goal: at most 1.5x)\n", cpu[1] / cpu[0]);
    return ok;
}
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const bool ok = fullSpeed() && eightChannelsPaced();
    return ok ? 0 : 1;
}
