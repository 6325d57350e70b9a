/*
 * Turns the words of the command line into checked SiggenOptions, or into a message saying what is
 * wrong with them. parseSiggenOptions looks up an option's name in three tables and calls the
 * handler found there, which checks one value and stores it in a Parsing. An option can depend on
 * others that come later on the line, so such settings wait until the last word is read. The apply
 * functions then run in a fixed order, as the later ones read what the earlier ones settled.
 * channelSignals afterwards spreads the finished options over the channels of a frame.
 */
#include "tools/siggenoptions.h"

#include "tools/wirewriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {
// The whole text must be one finite number: "1e3" gives 1000, while "10ms" stops strtod at the m
// and is refused.
std::optional<double> number(const std::string& text)
{
    // strtod converts nothing in an empty text and leaves end on its terminator, so the test below
    // would take it for a 0.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}
}

// The defaults in brackets are typed in by hand: one changed in SiggenOptions, SignalSettings or
// the apply functions must be changed here too.
std::string siggenUsage()
{
    return "Usage: pellumbra-siggen [options]\n"
           "Plays a microcontroller for Pellumbra: streams two-byte packets, the first byte\n"
           "one sample, the second a filler byte or channel B's sample (or another format)"
        + siggenDeviceUsage()
        + "\n"
          "  --wave NAME        sine, square, triangle, sawtooth, pulse or noise (sine)\n"
          "  --period SAMPLES   samples per period, 2 or more (250)\n"
          "  --freq HZ          periods per second instead of --period\n"
          "  --amplitude N      half the swing, 0..255 (100; at more bits as many times\n"
          "                     more as the full scale is)\n"
          "  --offset N         the middle of the swing, 0..255 (128; likewise, and 0\n"
          "                     for s16le)\n"
          "  --noise BITS       uniform noise of up to this many bits either way on\n"
          "                     every sample, 0..127 (0; at more bits, up to half the\n"
          "                     full scale)\n"
          "  --wave-b NAME      channel B in the second byte: this waveform, with the\n"
          "                     period, amplitude and offset of A (off: the filler 0)\n"
          "  --phase-b DEGREES  channel B this far behind A, 0..360 (0; turns B on)\n"
          "  --delay-b SAMPLES  channel B this many samples behind A (0; turns B on)\n"
          "  --format NAME      pairs, u8, u16le, u16be, s16le or text lines (pairs)\n"
          "  --channels N       channels a frame, 1..8 (pairs: 1 or 2; 1)\n"
          "  --bits N           significant bits of a word: 10, 12 or 16 (16), or of a\n"
          "                     text line's numbers: 8, 10, 12 or 16 (10)\n"
          "  --frame HEX        a sync word before each binary frame, as AA55\n"
          "  --checksum NAME    none, sum8, xor8, crc8 or crc16 after each binary frame\n"
          "  --labels A,B,...   text: write each channel's value as label:value\n"
          "  --rate N|max       bytes per second (11520, as at 115200 baud), or max\n"
          "  --chunk MS         a paced stream is written every MS milliseconds, as an\n"
          "                     adapter hands on what it gathered, 1..1000 (10)\n"
          "  --packets N        stop sending after N packets\n"
          "  --seconds S        stop sending after S seconds\n"
          "  --odd-byte         send one byte before the first packet\n"
          "  --device PATH      write to this serial device instead\n"
          "  --help             this text\n";
}

namespace {
// What the words gave so far. A member that is optional, or has a Given flag beside it, tells an
// option left out from one given its default value, which the apply functions need in order to
// choose defaults and to refuse contradictions.
struct Parsing {
    SiggenOptions options;
    bool amplitudeGiven = false;
    bool offsetGiven = false;
    std::optional<int> bits;
    std::optional<int> channels;
    std::optional<double> frequency;
    bool periodGiven = false;
    std::optional<Waveform> waveB;
    std::optional<double> phaseB; // degrees
    std::optional<double> delayB; // samples
};
using Refusal = std::optional<std::string>;
// An option with a value: sets it, or says why it cannot (n: the value as a number).
using ValueOption = Refusal (*)(Parsing& p, const std::string& value, std::optional<double> n);

std::optional<Waveform> waveNamed(const std::string& name)
{
    static const std::map<std::string, Waveform> waves
        = {{"sine", Waveform::Sine}, {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
            {"sawtooth", Waveform::Sawtooth}, {"pulse", Waveform::Pulse}, {"noise", Waveform::Noise}};
    const auto w = waves.find(name);
    if (w == waves.end())
        return std::nullopt;
    return w->second;
}

// Both ends count as inside, and a missing number is outside, so a handler may read *n once this
// has returned true.
bool within(std::optional<double> n, double low, double high)
{
    return n && *n >= low && *n <= high;
}

// The signal's options: its waves, channel B, its period and its swing.
const std::map<std::string, ValueOption>& waveOptions()
{
    static const std::map<std::string, ValueOption> options = {
        {"--wave",
            [](Parsing& p, const std::string& v, std::optional<double>) -> Refusal {
                const std::optional<Waveform> wave = waveNamed(v);
                if (!wave)
                    return "unknown waveform '" + v + "' (sine, square, triangle, sawtooth, pulse, noise)";
                p.options.signal.wave = *wave;
                return std::nullopt;
            }},
        {"--wave-b",
            [](Parsing& p, const std::string& v, std::optional<double>) -> Refusal {
                p.waveB = waveNamed(v);
                if (!p.waveB)
                    return "unknown waveform '" + v + "' for --wave-b";
                return std::nullopt;
            }},
        {"--phase-b",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!within(n, 0, 360))
                    return "--phase-b takes degrees from 0 to 360";
                // Any value, even 0, turns channel B on, because applyChannelB asks whether one is
                // present and not how large it is.
                p.phaseB = *n;
                return std::nullopt;
            }},
        {"--delay-b",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!n || *n < 0 || *n != std::floor(*n))
                    return "--delay-b takes a whole number of samples, 0 or more";
                p.delayB = *n;
                return std::nullopt;
            }},
        {"--period",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!n || *n < 2)
                    return "--period takes a number of samples, 2 or more";
                p.options.signal.periodSamples = *n;
                p.periodGiven = true;
                return std::nullopt;
            }},
        {"--freq",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!n || *n <= 0)
                    return "--freq takes a frequency in Hz above 0";
                // Kept as a frequency for now: the rate, the format and the channels that turn it
                // into a period may still follow on the line.
                p.frequency = *n;
                return std::nullopt;
            }},
        {"--amplitude",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!n || *n < 0)
                    return "--amplitude takes a number, 0 or more";
                // Just the lower end can be checked here; the upper one depends on the bits, so
                // applyScale checks it.
                p.options.signal.amplitude = *n;
                p.amplitudeGiven = true;
                return std::nullopt;
            }},
        {"--offset",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!n)
                    return "--offset takes a number";
                p.options.signal.offset = *n;
                p.offsetGiven = true;
                return std::nullopt;
            }},
        {"--noise",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                // 32767 is the most that applyScale lets through at 16 bits, and it keeps the
                // conversion to int in range; fewer bits get their tighter limit there.
                if (!n || *n < 0 || *n > 32767 || *n != std::floor(*n))
                    return "--noise takes a whole number of bits, 0 or more";
                p.options.signal.noiseBits = int(*n);
                return std::nullopt;
            }},
    };
    return options;
}

// The stream's: its rate, its end and its device.
const std::map<std::string, ValueOption>& streamOptions()
{
    static const std::map<std::string, ValueOption> options = {
        {"--rate",
            [](Parsing& p, const std::string& v, std::optional<double> n) -> Refusal {
                if (v == "max")
                    p.options.maxRate = true;
                else if (!n || *n < 1)
                    return "--rate takes bytes per second (1 or more) or max";
                else
                    p.options.bytesPerSecond = *n;
                return std::nullopt;
            }},
        {"--chunk",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!within(n, 1, 1000))
                    return "--chunk takes milliseconds from 1 to 1000";
                p.options.chunkSeconds = *n / 1000;
                return std::nullopt;
            }},
        {"--packets",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!n || *n < 1 || *n != std::floor(*n))
                    return "--packets takes a whole number, 1 or more";
                p.options.packets = static_cast<std::uint64_t>(*n);
                return std::nullopt;
            }},
        {"--seconds",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!n || *n <= 0)
                    return "--seconds takes a time above 0";
                p.options.seconds = *n;
                return std::nullopt;
            }},
        {"--device",
            [](Parsing& p, const std::string& v, std::optional<double>) -> Refusal {
                // An empty device means that none was named, so an empty path would silently pass
                // for a missing option.
                if (v.empty())
                    return "--device takes a path";
                p.options.device = v;
                return std::nullopt;
            }},
    };
    return options;
}

// How the frames go on the wire.
const std::map<std::string, ValueOption>& wireOptions()
{
    static const std::map<std::string, ValueOption> options = {
        {"--format",
            [](Parsing& p, const std::string& v, std::optional<double>) -> Refusal {
                const std::optional<WireFormat> format = WireFormats::fromName(v);
                if (!format || *format == WireFormat::Auto)
                    return "unknown format '" + v + "' (pairs, u8, u16le, u16be, s16le, text)";
                p.options.wire.format = *format;
                return std::nullopt;
            }},
        {"--channels",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!within(n, 1, WireFormats::MaxChannels) || *n != std::floor(*n))
                    return "--channels takes a whole number from 1 to 8";
                p.channels = int(*n);
                return std::nullopt;
            }},
        {"--bits",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!n || (*n != 8 && *n != 10 && *n != 12 && *n != 16))
                    return "--bits takes 8, 10, 12 or 16";
                p.bits = int(*n);
                return std::nullopt;
            }},
        {"--frame",
            [](Parsing& p, const std::string& v, std::optional<double>) -> Refusal {
                const std::optional<std::vector<std::uint8_t>> sync = syncFromHex(v);
                if (!sync)
                    return "--frame takes a sync word of 1 to 8 bytes in hex, as AA55";
                p.options.wire.sync = *sync;
                return std::nullopt;
            }},
        {"--checksum",
            [](Parsing& p, const std::string& v, std::optional<double>) -> Refusal {
                const std::optional<Checksum> checksum = Checksums::fromName(v);
                if (!checksum)
                    return "unknown checksum '" + v + "' (none, sum8, xor8, crc8, crc16)";
                p.options.wire.checksum = *checksum;
                return std::nullopt;
            }},
        {"--labels",
            [](Parsing& p, const std::string& v, std::optional<double>) -> Refusal {
                p.options.labels.clear();
                std::size_t from = 0;
                // The 0 in comma just lets the loop start. For "x,y" the first pass finds the
                // comma at 1, takes "x" and moves from to 2; the second finds none, takes "y" and
                // ends the loop.
                for (std::size_t comma = 0; comma != std::string::npos; from = comma + 1) {
                    comma = v.find(',', from);
                    const std::string label = v.substr(from, comma == std::string::npos ? comma : comma - from);
                    // The test for an empty name covers an empty value, a doubled comma and a
                    // trailing one. The other characters would blur a text line, where ':' ends a
                    // label and ',' ends a value.
                    if (label.empty() || label.find_first_of(":, \t\r\n") != std::string::npos)
                        return "--labels takes names without ':', ',' or spaces, comma-separated";
                    p.options.labels.push_back(label);
                }
                return std::nullopt;
            }},
    };
    return options;
}

// Channel B, once the period is known: A's signal with its own waveform, late
// by its phase and its delay.
void applyChannelB(Parsing& p)
{
    if (!p.waveB && !p.phaseB && !p.delayB)
        return;
    // Copying A here, after scale and frequency are applied, gives B the same limits, swing, noise
    // and final period; run earlier, B would keep the unscaled defaults.
    SignalSettings b = p.options.signal;
    b.wave = p.waveB.value_or(b.wave);
    // The phase counts as a share of the period and adds to the delay: 90 degrees of 250 samples
    // with --delay-b 10 make 62.5 + 10 = 72.5 samples.
    b.delaySamples = p.phaseB.value_or(0) / 360 * b.periodSamples + p.delayB.value_or(0);
    p.options.channelB = b;
}

// Null for an unknown name. The tables are searched in turn and the first match wins, so a name
// has to be in one table alone.
ValueOption valueOptionNamed(const std::string& name)
{
    for (const auto* options : {&waveOptions(), &streamOptions(), &wireOptions()})
        if (const auto found = options->find(name); found != options->end())
            return found->second;
    return nullptr;
}

// --freq becomes a period at the rate, once every option is known.
Refusal applyFrequency(Parsing& p)
{
    // A writer is built just to ask for its frame size, which needs the channels, sync word and
    // checksum in their final state; the filler's value does not affect it.
    const std::size_t frameBytes = WireWriter(p.options.wire, p.options.labels, 0).frameBytes();
    if (!p.frequency)
        return std::nullopt;
    if (p.periodGiven)
        return "give --period or --freq, not both";
    if (p.options.maxRate)
        return "--freq needs a rate in bytes per second, not max";
    // Text lines vary in length, so their frame size is 0; going on would divide by it.
    if (frameBytes == 0)
        return "--freq needs frames of one size; give --period for text";
    // Bytes per second over bytes a frame gives frames per second, and a frame holds one sample of
    // a channel: 11520 / 2 / 50 Hz = 115.2 samples a period.
    p.options.signal.periodSamples = p.options.bytesPerSecond / double(frameBytes) / *p.frequency;
    if (p.options.signal.periodSamples < 2)
        return "--freq is too high for the rate: a period needs 2 samples or more";
    return std::nullopt;
}
}

namespace {
// The channels and the bits, once every option is known.
Refusal applyChannelsAndBits(Parsing& p)
{
    WireSettings& wire = p.options.wire;
    const bool pairs = wire.format == WireFormat::Pairs;
    const bool channelB = p.waveB || p.phaseB || p.delayB;
    const bool oneByte = WireFormats::wordBytes(wire.format) == 1;
    if (oneByte && p.bits && *p.bits != 8)
        return "--bits is for u16le, u16be, s16le and text";
    if (!oneByte && p.bits == 8 && wire.format != WireFormat::Text)
        return "--bits takes 10, 12 or 16 for a word";
    if (!p.options.labels.empty() && wire.format != WireFormat::Text)
        return "--labels is for text";
    wire.bits = oneByte ? 8 : p.bits.value_or(wire.format == WireFormat::Text ? 10 : 16);
    // Without --channels, pairs carry two once channel B is on, and text gets one channel for each
    // label: --labels x,y,z gives 3. max keeps it at 1 when there are no labels.
    wire.channels = p.channels.value_or(pairs ? (channelB ? 2 : 1) : std::max<int>(1, int(p.options.labels.size())));
    if (pairs && wire.channels == 1 && channelB)
        return "channel B needs two channels";
    // Fewer labels than channels are accepted: WireWriter writes the remaining values without one.
    if (p.options.labels.size() > std::size_t(wire.channels))
        return "--labels names more channels than --channels gives";
    if (!pairs && channelB && wire.channels < 2)
        return "--wave-b, --phase-b and --delay-b need --channels 2 or more";
    if (const std::string refusal = refusalOf(wire); !refusal.empty())
        return refusal;
    return std::nullopt;
}

// The full scale of the bits, and the swing that fits it.
Refusal applyScale(Parsing& p)
{
    const bool isSigned = p.options.wire.format == WireFormat::S16le;
    // span is how many values the bits can tell apart: 10 bits give 1024, so low..high becomes
    // 0..1023, and s16le's 65536 give -32768..32767.
    const std::int32_t span = std::int32_t(1) << p.options.wire.bits;
    SignalSettings& a = p.options.signal;
    a.low = isSigned ? -span / 2 : 0;
    a.high = a.low + span - 1;
    // The default swing is written for a byte, so it grows with the span: at 10 bits the scale is
    // 4, and 100 around 128 becomes 400 around 512. Values given on the command line are taken in
    // the wire's own units.
    const double scale = double(span) / 256;
    if (!p.amplitudeGiven)
        a.amplitude *= scale;
    if (!p.offsetGiven)
        a.offset = isSigned ? 0 : a.offset * scale;
    // The amplitude is half the swing yet may be as large as the whole range;
    // SignalSource::compute limits the samples that go past low or high, which flattens the peaks.
    if (a.amplitude > a.high - a.low)
        return "--amplitude takes a number from 0 to " + std::to_string(a.high - a.low) + " at these bits";
    if (a.noiseBits > span / 2 - 1)
        return "--noise takes a whole number of bits from 0 to " + std::to_string(span / 2 - 1) + " at these bits";
    if (a.offset < a.low || a.offset > a.high)
        return "--offset takes a number from " + std::to_string(a.low) + " to " + std::to_string(a.high)
            + " at these bits";
    return std::nullopt;
}
}

std::vector<SignalSettings> channelSignals(const SiggenOptions& o)
{
    std::vector<SignalSettings> signals {o.signal};
    const int count = o.wire.format == WireFormat::Pairs ? (o.channelB ? 2 : o.wire.channels) : o.wire.channels;
    for (int k = 1; k < count; ++k) {
        SignalSettings late = o.channelB.value_or(o.signal);
        // Channel k runs k times as late as channel 1. With a B delay of 10, channels 1 to 3 are
        // 10, 20 and 30 late; without B, four channels share a period of 250 as 62.5, 125 and
        // 187.5. A --wave-b with no phase or delay leaves them at 0.
        late.delaySamples = o.channelB ? k * o.channelB->delaySamples : k * o.signal.periodSamples / count;
        signals.push_back(late);
    }
    return signals;
}

std::variant<SiggenOptions, std::string> parseSiggenOptions(const std::vector<std::string>& args)
{
    Parsing p;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            // Parsing goes on after --help, so a bad word later on the line still ends in a
            // refusal and exit code 2.
            p.options.help = true;
            continue;
        }
        if (a == "--odd-byte") {
            p.options.oddByte = true;
            continue;
        }
        if (a.rfind("--", 0) != 0)
            return "unexpected argument '" + a + "'";
        const ValueOption option = valueOptionNamed(a);
        if (!option)
            return "unknown option '" + a + "'";
        if (i + 1 >= args.size())
            return a + " needs a value";
        // The next word is the value whatever it looks like, so "--offset -5" reads as a number
        // and "--device --help" names a device; the ++i keeps the loop from reading it again as an
        // option.
        const std::string& v = args[++i];
        if (Refusal refusal = option(p, v, number(v)))
            return *refusal;
    }
    // The bits set here are what applyScale shifts by, and the channels set here are part of the
    // frame size applyFrequency divides by.
    if (Refusal refusal = applyChannelsAndBits(p))
        return *refusal;
    if (Refusal refusal = applyScale(p))
        return *refusal;
    if (Refusal refusal = applyFrequency(p))
        return *refusal;
    applyChannelB(p);
    return p.options;
}

std::variant<SiggenOptions, int> readSiggenCommandLine(int argc, char** argv)
{
    auto parsed = parseSiggenOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "pellumbra-siggen: %s\n\n%s", error->c_str(), siggenUsage().c_str());
        return 2;
    }
    // The error has to be ruled out first: parsed would then hold a string, and std::get would
    // throw.
    if (std::get<SiggenOptions>(parsed).help) {
        std::fputs(siggenUsage().c_str(), stdout);
        return 0;
    }
    return std::get<SiggenOptions>(std::move(parsed));
}
