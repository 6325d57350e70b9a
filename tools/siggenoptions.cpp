#include "tools/siggenoptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {
std::optional<double> number(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}
}

std::string siggenUsage()
{
    return "Usage: pellumbra-siggen [options]\n"
           "Plays a microcontroller for Pellumbra: streams two-byte packets, the first byte\n"
           "one sample, the second a filler byte"
        + siggenDeviceUsage()
        + "\n"
          "  --wave NAME        sine, square, triangle, sawtooth, pulse or noise (sine)\n"
          "  --period SAMPLES   samples per period, 2 or more (250)\n"
          "  --freq HZ          periods per second instead of --period\n"
          "  --amplitude N      half the swing, 0..255 (100)\n"
          "  --offset N         the middle of the swing, 0..255 (128)\n"
          "  --rate N|max       bytes per second (11520, as at 115200 baud), or max\n"
          "  --packets N        stop sending after N packets\n"
          "  --seconds S        stop sending after S seconds\n"
          "  --odd-byte         send one byte before the first packet\n"
          "  --device PATH      write to this serial device instead\n"
          "  --help             this text\n";
}

namespace {
struct Parsing {
    SiggenOptions options;
    std::optional<double> frequency;
    bool periodGiven = false;
};
using Refusal = std::optional<std::string>;
// An option with a value: sets it, or says why it cannot (n: the value as a number).
using ValueOption = Refusal (*)(Parsing& p, const std::string& value, std::optional<double> n);

bool within(std::optional<double> n, double low, double high)
{
    return n && *n >= low && *n <= high;
}

const std::map<std::string, ValueOption>& valueOptions()
{
    static const std::map<std::string, ValueOption> options = {
        {"--wave",
            [](Parsing& p, const std::string& v, std::optional<double>) -> Refusal {
                static const std::map<std::string, Waveform> waves
                    = {{"sine", Waveform::Sine}, {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
                        {"sawtooth", Waveform::Sawtooth}, {"pulse", Waveform::Pulse}, {"noise", Waveform::Noise}};
                const auto w = waves.find(v);
                if (w == waves.end())
                    return "unknown waveform '" + v + "' (sine, square, triangle, sawtooth, pulse, noise)";
                p.options.signal.wave = w->second;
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
                p.frequency = *n;
                return std::nullopt;
            }},
        {"--amplitude",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!within(n, 0, 255))
                    return "--amplitude takes a number from 0 to 255";
                p.options.signal.amplitude = *n;
                return std::nullopt;
            }},
        {"--offset",
            [](Parsing& p, const std::string&, std::optional<double> n) -> Refusal {
                if (!within(n, 0, 255))
                    return "--offset takes a number from 0 to 255";
                p.options.signal.offset = *n;
                return std::nullopt;
            }},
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
                if (v.empty())
                    return "--device takes a path";
                p.options.device = v;
                return std::nullopt;
            }},
    };
    return options;
}

// --freq becomes a period at the rate, once every option is known.
Refusal applyFrequency(Parsing& p)
{
    if (!p.frequency)
        return std::nullopt;
    if (p.periodGiven)
        return "give --period or --freq, not both";
    if (p.options.maxRate)
        return "--freq needs a rate in bytes per second, not max";
    p.options.signal.periodSamples = p.options.bytesPerSecond / 2 / *p.frequency;
    if (p.options.signal.periodSamples < 2)
        return "--freq is too high for the rate: a period needs 2 samples or more";
    return std::nullopt;
}
}

std::variant<SiggenOptions, std::string> parseSiggenOptions(const std::vector<std::string>& args)
{
    Parsing p;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            p.options.help = true;
            continue;
        }
        if (a == "--odd-byte") {
            p.options.oddByte = true;
            continue;
        }
        if (a.rfind("--", 0) != 0)
            return "unexpected argument '" + a + "'";
        const auto option = valueOptions().find(a);
        if (option == valueOptions().end())
            return "unknown option '" + a + "'";
        if (i + 1 >= args.size())
            return a + " needs a value";
        const std::string& v = args[++i];
        if (Refusal refusal = option->second(p, v, number(v)))
            return *refusal;
    }
    if (Refusal refusal = applyFrequency(p))
        return *refusal;
    return p.options;
}

std::variant<SiggenOptions, int> readSiggenCommandLine(int argc, char** argv)
{
    auto parsed = parseSiggenOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "pellumbra-siggen: %s\n\n%s", error->c_str(), siggenUsage().c_str());
        return 2;
    }
    if (std::get<SiggenOptions>(parsed).help) {
        std::fputs(siggenUsage().c_str(), stdout);
        return 0;
    }
    return std::get<SiggenOptions>(std::move(parsed));
}
