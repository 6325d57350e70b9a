// The signal generator's waveforms and command line.
#include "acquisition/streamdecoder.h"
#include "tests/support/childprocess.h"
#include "tools/siggenoptions.h"
#include "tools/signalstream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
// Each call builds a new source, so equal settings start from the same state. Callers brace the
// settings in the order wave, period in samples, amplitude, offset, delay, noise bits.
std::vector<int> samples(SignalSettings settings, int count)
{
    SignalSource source(settings);
    std::vector<int> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        out.push_back(source.next());
    return out;
}

TEST(SignalSource, WaveformsOverOnePeriod)
{
    struct Case {
        Waveform wave;
        std::vector<int> period; // 8 samples, amplitude 100 about 128
    };
    // The sine at one eighth of its period is 128 + 100 * 0.707 = 198.7, expected as 199. The
    // triangle starts at its low end and moves 50 a sample; the sawtooth climbs 200 / 8 = 25 a
    // sample and falls back before it reaches 228. The pulse is high for the first sample only.
    const Case cases[] = {
        {Waveform::Sine, {128, 199, 228, 199, 128, 57, 28, 57}},
        {Waveform::Square, {228, 228, 228, 228, 28, 28, 28, 28}},
        {Waveform::Triangle, {28, 78, 128, 178, 228, 178, 128, 78}},
        {Waveform::Sawtooth, {28, 53, 78, 103, 128, 153, 178, 203}},
        {Waveform::Pulse, {228, 28, 28, 28, 28, 28, 28, 28}},
    };
    for (const Case& c : cases) {
        // Two periods in a row also check the step from the last sample back to the first.
        std::vector<int> twice = c.period;
        twice.insert(twice.end(), c.period.begin(), c.period.end());
        EXPECT_EQ(samples({c.wave, 8, 100, 128}, 16), twice) << int(c.wave);
    }
}

TEST(SignalSource, LimitedToAByteAndNoiseStaysInItsBand)
{
    // The raw levels would be 200 + 200 = 400 and 200 - 200 = 0, so the high half is held at 255.
    EXPECT_EQ(samples({Waveform::Square, 4, 200, 200}, 4), (std::vector<int> {255, 255, 0, 0}));
    const std::vector<int> noise = samples({Waveform::Noise, 250, 20, 100}, 2000);
    EXPECT_GE(*std::min_element(noise.begin(), noise.end()), 80);
    EXPECT_LE(*std::max_element(noise.begin(), noise.end()), 120);
    EXPECT_GT(std::count(noise.begin(), noise.end(), noise[0]), 0);
    EXPECT_EQ(noise, samples({Waveform::Noise, 250, 20, 100}, 2000)); // the same sequence each run

    // Noise on a wave: within its bits of the clean wave, every offset in
    // the band taken, so sweeps of a repeating wave differ.
    const std::vector<int> clean = samples({Waveform::Sine, 128, 100, 128}, 2000);
    // The wave spans 28 to 228, so two bits of noise stay inside a byte and the limit never cuts
    // an offset short.
    const std::vector<int> noisy = samples({Waveform::Sine, 128, 100, 128, 0, 2}, 2000);
    // One counter for each offset from -2 to 2.
    std::vector<int> seen(5);
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const int d = noisy[i] - clean[i];
        // This has to stop the test before the count below, since d + 2 is the index into the five
        // counters.
        ASSERT_LE(std::abs(d), 2) << i;
        const int slot = d + 2;
        ++seen[std::size_t(slot)];
    }
    // 2000 samples over five offsets make 400 each when evenly spread; 300 leaves room for chance.
    for (int count : seen)
        EXPECT_GT(count, 300);
}

// Channel B as a late copy: every wave, noise included, is A's own shifted by
// the delay, a phase being its share of the period.
TEST(SignalSource, ALateCopyIsTheSameSignalShifted)
{
    struct Case {
        Waveform wave;
        double period;
        double delay;
        int shift; // samples
        int noise = 0;
    };
    // The delay given to the source and the shift looked for are listed separately. The square's
    // 150 samples are a period and a half, and the two noise cases show that the random sequence
    // itself is delayed, not drawn anew.
    const Case cases[] = {
        {Waveform::Pulse, 250, 37, 37}, {Waveform::Sine, 8, 2, 2}, // 90 degrees
        {Waveform::Square, 100, 150, 150}, // more than a period
        {Waveform::Noise, 250, 5, 5}, {Waveform::Sine, 128, 3, 3, 2}, // noise on the wave, late too
    };
    for (const Case& c : cases) {
        const std::vector<int> a = samples({c.wave, c.period, 100, 128, 0, c.noise}, 600);
        const std::vector<int> b = samples({c.wave, c.period, 100, 128, c.delay, c.noise}, 600);
        // No delay here is a whole number of periods, so even a repeating wave must differ from
        // its late copy.
        EXPECT_NE(a, b) << int(c.wave);
        // The first shift samples of b have no counterpart in a and are left unchecked.
        for (std::size_t i = std::size_t(c.shift); i < a.size(); ++i)
            ASSERT_EQ(b[i], a[i - std::size_t(c.shift)]) << int(c.wave) << " at " << i;
    }
}

// Holds either the options or the message saying why they were refused. Tests that expect success
// use std::get, which throws on a message and so fails the test.
std::variant<SiggenOptions, std::string> parse(const std::vector<std::string>& args)
{
    return parseSiggenOptions(args);
}

TEST(SiggenOptions, GoodCommandLines)
{
    const SiggenOptions d = std::get<SiggenOptions>(parse({}));
    EXPECT_EQ(d.signal.wave, Waveform::Sine);
    EXPECT_EQ(d.bytesPerSecond, 11520);
    // Packets and seconds are optionals, so this checks that no limit is set, not that a limit is
    // zero.
    EXPECT_FALSE(d.maxRate || d.oddByte || d.packets || d.seconds || d.help);

    // Amplitude 0 and offset 255 are the ends of the 8-bit range, and both must be accepted.
    const SiggenOptions o = std::get<SiggenOptions>(parse({"--wave", "pulse", "--rate", "max", "--packets", "10",
        "--odd-byte", "--device", "/dev/ttyUSB0", "--amplitude", "0", "--offset", "255"}));
    EXPECT_EQ(o.signal.wave, Waveform::Pulse);
    EXPECT_TRUE(o.maxRate && o.oddByte);
    EXPECT_EQ(*o.packets, 10u);
    EXPECT_EQ(o.device, "/dev/ttyUSB0");
    EXPECT_DOUBLE_EQ(d.chunkSeconds, 0.01);
    // The option takes milliseconds and the field holds seconds: 100 becomes 0.1, as the default
    // 0.01 is 10 ms.
    const SiggenOptions burst = std::get<SiggenOptions>(parse({"--chunk", "100", "--noise", "2"}));
    EXPECT_DOUBLE_EQ(burst.chunkSeconds, 0.1);
    EXPECT_EQ(burst.signal.noiseBits, 2);

    // 50 Hz at 11520 bytes per second: 5760 samples per second, 115.2 per period.
    EXPECT_DOUBLE_EQ(std::get<SiggenOptions>(parse({"--freq", "50"})).signal.periodSamples, 115.2);
    EXPECT_TRUE(std::get<SiggenOptions>(parse({"--help"})).help);

    // Channel B: off without its options; on with any of them, late by its
    // phase (a share of the period, given before or after) and its delay.
    EXPECT_FALSE(d.channelB);
    // The phase comes before the period it depends on, so it can only be turned into samples once
    // the whole line is read: 90 / 360 * 8 = 2.
    const SiggenOptions b = std::get<SiggenOptions>(parse({"--wave-b", "square", "--phase-b", "90", "--period", "8"}));
    ASSERT_TRUE(b.channelB);
    EXPECT_EQ(b.channelB->wave, Waveform::Square);
    EXPECT_DOUBLE_EQ(b.channelB->delaySamples, 2);
    // With no wave of its own, B takes A's pulse.
    const SiggenOptions late = std::get<SiggenOptions>(parse({"--wave", "pulse", "--delay-b", "37"}));
    ASSERT_TRUE(late.channelB);
    EXPECT_EQ(late.channelB->wave, Waveform::Pulse);
    EXPECT_DOUBLE_EQ(late.channelB->delaySamples, 37);
}

TEST(SiggenOptions, BadCommandLinesSayWhy)
{
    // Each text need only be the start of the message, so an entry such as "--rate takes" leaves
    // the rest open. Some limits follow from other options: 12 bits allow an amplitude up to 4095,
    // and signed 10-bit offsets run from -512 to 511. A frequency of 10000 is too high because
    // 5760 samples per second would leave 0.576 per period, below the least period of 2.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--wave", "saw"}, "unknown waveform 'saw'"},
        {{"--wave"}, "--wave needs a value"},
        {{"--period", "1"}, "--period takes a number of samples, 2 or more"},
        {{"--period", "x"}, "--period takes"},
        {{"--amplitude", "256"}, "--amplitude takes a number from 0 to 255"},
        {{"--offset", "-1"}, "--offset takes"},
        {{"--rate", "0"}, "--rate takes"},
        {{"--rate", "fast"}, "--rate takes"},
        {{"--packets", "2.5"}, "--packets takes a whole number"},
        {{"--seconds", "0"}, "--seconds takes"},
        {{"--freq", "10", "--period", "100"}, "give --period or --freq, not both"},
        {{"--freq", "10", "--rate", "max"}, "--freq needs a rate"},
        {{"--freq", "10000"}, "--freq is too high"},
        {{"--verbose", "1"}, "unknown option '--verbose'"},
        {{"sine"}, "unexpected argument 'sine'"},
        {{"--wave-b", "saw"}, "unknown waveform 'saw' for --wave-b"},
        {{"--phase-b", "400"}, "--phase-b takes degrees from 0 to 360"},
        {{"--delay-b", "1.5"}, "--delay-b takes a whole number of samples"},
        {{"--noise", "1.5"}, "--noise takes a whole number of bits"},
        {{"--noise", "128"}, "--noise takes"},
        {{"--chunk", "0"}, "--chunk takes milliseconds from 1 to 1000"},
        {{"--format", "u12"}, "unknown format 'u12'"},
        {{"--format", "auto"}, "unknown format 'auto'"},
        {{"--channels", "9"}, "--channels takes a whole number from 1 to 8"},
        {{"--format", "pairs", "--channels", "3"}, "pairs carry at most two channels"},
        {{"--format", "u16le", "--bits", "11"}, "--bits takes 8, 10, 12 or 16"},
        {{"--format", "u16le", "--bits", "8"}, "--bits takes 10, 12 or 16 for a word"},
        {{"--format", "u8", "--bits", "12"}, "--bits is for u16le"},
        {{"--frame", "AAG5"}, "--frame takes a sync word"},
        {{"--checksum", "md5"}, "unknown checksum 'md5'"},
        {{"--format", "text", "--checksum", "sum8"}, "a frame and a checksum are for the binary formats"},
        {{"--labels", "a,b"}, "--labels is for text"},
        {{"--format", "text", "--labels", "a:b"}, "--labels takes names"},
        {{"--format", "text", "--labels", "a,b", "--channels", "1"}, "--labels names more channels"},
        {{"--format", "text", "--freq", "5"}, "--freq needs frames of one size"},
        {{"--format", "u8", "--wave-b", "sine"}, "--wave-b, --phase-b and --delay-b need --channels 2"},
        {{"--format", "u16le", "--bits", "12", "--amplitude", "5000"}, "--amplitude takes a number from 0 to 4095"},
        {{"--format", "s16le", "--bits", "10", "--offset", "600"}, "--offset takes a number from -512 to 511"},
        {{"--format", "u16le", "--bits", "10", "--noise", "512"}, "--noise takes a whole number of bits from 0 to 511"},
    };
    for (const auto& [args, message] : cases) {
        const auto result = parse(args);
        // Stops here on accepted options, since the std::get below would throw. Printing args[0]
        // needs every case to have at least one argument.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << args[0];
        EXPECT_EQ(std::get<std::string>(result).rfind(message, 0), 0u) << std::get<std::string>(result);
    }
}

// The program itself: it prints its device, streams, and ends cleanly on a stop signal.
// Held up by a reader that did not read, the generator goes on at its rate
// instead of sending what it owes at once: a line carries no more.
TEST(SignalStream, AHeldUpWriteDoesNotBringABurst)
{
    using Clock = std::chrono::steady_clock;
    // No packet or time limit is set, so the stream ends when the callback returns false.
    SiggenOptions o;
    o.bytesPerSecond = 10000;
    const volatile std::sig_atomic_t stop = 0;
    Clock::time_point released;
    std::size_t afterRelease = 0;
    bool held = false;
    streamSignal(
        o,
        [&](const std::uint8_t*, std::size_t size) {
            // Only the first write is held up. Its bytes are not counted, and the 300 ms start
            // when it is let go.
            if (!held) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                held = true;
                released = Clock::now();
                return true;
            }
            afterRelease += size;
            return Clock::now() - released < std::chrono::milliseconds(300);
        },
        stop);
    // 0.3 s at the rate is 3000 bytes; owing the second held up, it would be 13000.
    EXPECT_LT(afterRelease, 6000u);
    // The lower bound shows that the stream picks up again after the hold instead of stalling.
    EXPECT_GT(afterRelease, 1000u);
}

// A paced stream comes in chunks of its interval's bytes, that far apart.
TEST(SignalStream, ChunksOfTheInterval)
{
    using Clock = std::chrono::steady_clock;
    // 4000 bytes per second for 0.1 s is 400 bytes, or 200 pairs, so 800 packets make four chunks.
    SiggenOptions o = std::get<SiggenOptions>(parse({"--rate", "4000", "--chunk", "100", "--packets", "800"}));
    const volatile std::sig_atomic_t stop = 0;
    std::vector<std::size_t> sizes;
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(streamSignal(
        o,
        [&sizes](const std::uint8_t*, std::size_t size) {
            sizes.push_back(size);
            return true;
        },
        stop));
    EXPECT_EQ(sizes, std::vector<std::size_t>(4, 400u));
    // The last chunk is due 0.3 s after the first.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(290));
}

// The whole stream of options that end by themselves.
std::vector<std::uint8_t> streamed(const SiggenOptions& o)
{
    // The stop flag stays clear and the callback accepts everything, so the options must carry a
    // limit of their own or this would not return.
    const volatile std::sig_atomic_t stop = 0;
    std::vector<std::uint8_t> stream;
    EXPECT_TRUE(streamSignal(
        o,
        [&stream](const std::uint8_t* data, std::size_t size) {
            stream.insert(stream.end(), data, data + size);
            return true;
        },
        stop));
    return stream;
}

// With channel B on, the second byte of every pair is B's sample, not the filler.
TEST(SignalStream, ChannelBTakesTheSecondByte)
{
    SiggenOptions o = std::get<SiggenOptions>(parse({"--wave", "sawtooth", "--period", "50", "--delay-b", "10"}));
    // At the maximum rate the test need not wait for the pacing.
    o.maxRate = true;
    o.packets = 200;
    const std::vector<std::uint8_t> stream = streamed(o);
    ASSERT_EQ(stream.size(), 400u);
    // Fresh sources with the stream's own settings give the expected bytes. Each advances once per
    // pair, in step with the stream.
    SignalSource a(o.signal), b(*o.channelB);
    for (std::size_t i = 0; i < 200; ++i) {
        ASSERT_EQ(stream[2 * i], a.next()) << i;
        ASSERT_EQ(stream[2 * i + 1], b.next()) << i;
    }
    // Byte 21 is B's half of pair 10, and must equal A's very first sample.
    EXPECT_EQ(stream[2 * 10 + 1], stream[0]); // B runs ten samples behind A
}

// Every format, read back by the scope's own decoders: each frame holds
// every channel's signal, exactly, and the full scale follows the bits.
TEST(SignalStream, EveryFormatReadsBackAsItsChannels)
{
    // Every case begins with its format, because all[1] names the format in the failure messages
    // below.
    const std::vector<std::vector<std::string>> cases = {
        {"--format", "pairs", "--delay-b", "5"},
        {"--format", "u8", "--channels", "3"},
        {"--format", "u16le", "--bits", "12", "--channels", "8", "--noise", "3"},
        {"--format", "u16be", "--channels", "2", "--wave-b", "square"},
        {"--format", "s16le", "--bits", "10", "--wave", "sawtooth"},
        {"--format", "u16le", "--bits", "10", "--channels", "2", "--frame", "AA55", "--checksum", "sum8"},
        {"--format", "u8", "--frame", "A5", "--checksum", "crc8"},
        {"--format", "s16le", "--channels", "4", "--frame", "55AA0102", "--checksum", "crc16"},
        {"--format", "text", "--channels", "2"},
        {"--format", "text", "--labels", "a,b", "--bits", "12"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--period", "50", "--rate", "max", "--packets", "300"});
        const SiggenOptions o = std::get<SiggenOptions>(parse(all));
        const std::vector<std::uint8_t> stream = streamed(o);
        // The decoder is made from the same wire settings that shaped the stream, so format, bits,
        // channels, frame and checksum agree on both sides.
        const std::unique_ptr<StreamDecoder> decoder = makeStreamDecoder(o.wire);
        std::vector<std::vector<double>> frames;
        // The handler must be set before the bytes go in. It copies the values, as it is handed
        // only a pointer and a count.
        decoder->onFrame
            = [&](const double* values, std::size_t count) { frames.emplace_back(values, values + count); };
        decoder->bytesReceived(stream.data(), stream.size());
        std::vector<SignalSource> sources;
        for (const SignalSettings& signal : channelSignals(o))
            sources.emplace_back(signal);
        const bool text = o.wire.format == WireFormat::Text;
        // In text the first line yields no frame, so 300 lines give 299. The next check shows that
        // this line is not counted as skipped either.
        ASSERT_EQ(frames.size(), text ? 299u : 300u) << all[1];
        EXPECT_EQ(decoder->counts().droppedFrames + decoder->counts().skippedLines, 0u) << all[1];
        for (std::size_t i = 0; i < 300; ++i) {
            std::vector<double> expected;
            expected.reserve(sources.size() + 1);
            // The sources advance for text's first line too, before it is passed over. From there
            // on frame i - 1 is compared with line i, and the signals stay in step.
            for (SignalSource& source : sources)
                expected.push_back(source.next());
            if (o.wire.format == WireFormat::Pairs && expected.size() < 2)
                expected.push_back(0);
            if (text && i == 0)
                continue;
            ASSERT_EQ(frames[text ? i - 1 : i], expected) << all[1] << " frame " << i;
        }
        const double top = o.signal.offset + o.signal.amplitude;
        // The 8-bit peak is 128 + 100 = 228, or 100 for the signed format, whose offset is 0. It
        // grows with the bits: 12 bits give 228 * 4096 / 256 = 3648, and signed 10 bits give 100 *
        // 4 = 400.
        EXPECT_EQ(top, (o.wire.format == WireFormat::S16le ? 100.0 : 228.0) * (1 << o.wire.bits) / 256) << all[1];
        if (!o.labels.empty()) {
            EXPECT_EQ(decoder->labels(), o.labels);
        }
    }
}

TEST(SiggenProgram, StreamsToItsDeviceAndStopsCleanlyOnSignals)
{
    // A new process for each signal, as each one ends its process.
    for (int stop : {SIGINT, SIGTERM}) {
        // Without a device the program makes its own pseudo-terminal and prints the path. Without
        // a limit it streams until the signal comes.
        ChildProcess run(
            PELLUMBRA_SIGGEN, {"--wave", "square", "--period", "4", "--amplitude", "100", "--rate", "2000"});
        const std::string device = run.readOutput(true);
        ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
        // O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
        const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY);
        ASSERT_GE(fd, 0);
        // Raw mode passes bytes on as they come. A terminal in line mode would wait for a line
        // end, which this signal never holds, and would take byte 28 as its usual quit character.
        termios t {};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
        std::uint8_t bytes[8];
        std::size_t got = 0;
        // A read may return fewer bytes than asked, so it repeats until one full period of four
        // pairs is in. An end of file or an error fails the test.
        while (got < sizeof bytes) {
            const ssize_t n = ::read(fd, bytes + got, sizeof bytes - got);
            ASSERT_GT(n, 0);
            got += static_cast<std::size_t>(n);
        }
        // Two high and two low samples, 128 + 100 and 128 - 100, each followed by the filler 0.
        EXPECT_EQ(
            std::vector<std::uint8_t>(bytes, bytes + 8), (std::vector<std::uint8_t> {228, 0, 228, 0, 28, 0, 28, 0}));
        ::kill(run.pid(), stop);
        // Code 0 shows that the program caught the signal and left by itself; the default action
        // would have killed it. The reader's end stays open until then.
        EXPECT_EQ(run.exitCode(), 0) << stop;
        ::close(fd);
    }
}

TEST(SiggenProgram, HelpAndBadOptions)
{
    // The three exit codes are kept apart: 0 for help, 2 for a command line that is refused, 1 for
    // a device that cannot be opened. Help goes to standard output, the complaints to standard
    // error.
    ChildProcess help(PELLUMBRA_SIGGEN, {"--help"});
    EXPECT_NE(help.readOutput(false).find("Usage: pellumbra-siggen"), std::string::npos);
    EXPECT_EQ(help.exitCode(), 0);

    ChildProcess bad(PELLUMBRA_SIGGEN, {"--wave", "saw"});
    EXPECT_EQ(bad.readErrors().rfind("pellumbra-siggen: unknown waveform 'saw'", 0), 0u);
    EXPECT_EQ(bad.exitCode(), 2);

    ChildProcess missing(PELLUMBRA_SIGGEN, {"--device", "/nonexistent/tty"});
    EXPECT_NE(missing.readErrors().find("cannot open /nonexistent/tty"), std::string::npos);
    EXPECT_EQ(missing.exitCode(), 1);
}
}
