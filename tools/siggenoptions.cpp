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
           "one sample, the second a filler byte" +
           siggenDeviceUsage() +
           "\n"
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

std::variant<SiggenOptions, std::string> parseSiggenOptions(const std::vector<std::string>& args)
{
    SiggenOptions o;
    std::optional<double> frequency;
    bool periodGiven = false;
    static const std::map<std::string, Waveform> waves = {
        {"sine", Waveform::Sine},         {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
        {"sawtooth", Waveform::Sawtooth}, {"pulse", Waveform::Pulse},   {"noise", Waveform::Noise}};

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            o.help = true;
            continue;
        }
        if (a == "--odd-byte") {
            o.oddByte = true;
            continue;
        }
        if (a.rfind("--", 0) != 0)
            return "unexpected argument '" + a + "'";
        if (i + 1 >= args.size())
            return a + " needs a value";
        const std::string& v = args[++i];
        const std::optional<double> n = number(v);
        auto inRange = [&](double lo, double hi) { return n && *n >= lo && *n <= hi; };
        if (a == "--wave") {
            const auto w = waves.find(v);
            if (w == waves.end())
                return "unknown waveform '" + v + "' (sine, square, triangle, sawtooth, pulse, noise)";
            o.signal.wave = w->second;
        } else if (a == "--period") {
            if (!n || *n < 2)
                return "--period takes a number of samples, 2 or more";
            o.signal.periodSamples = *n;
            periodGiven = true;
        } else if (a == "--freq") {
            if (!n || *n <= 0)
                return "--freq takes a frequency in Hz above 0";
            frequency = *n;
        } else if (a == "--amplitude") {
            if (!inRange(0, 255))
                return "--amplitude takes a number from 0 to 255";
            o.signal.amplitude = *n;
        } else if (a == "--offset") {
            if (!inRange(0, 255))
                return "--offset takes a number from 0 to 255";
            o.signal.offset = *n;
        } else if (a == "--rate") {
            if (v == "max")
                o.maxRate = true;
            else if (!n || *n < 1)
                return "--rate takes bytes per second (1 or more) or max";
            else
                o.bytesPerSecond = *n;
        } else if (a == "--packets") {
            if (!n || *n < 1 || *n != std::floor(*n))
                return "--packets takes a whole number, 1 or more";
            o.packets = static_cast<std::uint64_t>(*n);
        } else if (a == "--seconds") {
            if (!n || *n <= 0)
                return "--seconds takes a time above 0";
            o.seconds = *n;
        } else if (a == "--device") {
            if (v.empty())
                return "--device takes a path";
            o.device = v;
        } else {
            return "unknown option '" + a + "'";
        }
    }
    if (frequency) {
        if (periodGiven)
            return "give --period or --freq, not both";
        if (o.maxRate)
            return "--freq needs a rate in bytes per second, not max";
        o.signal.periodSamples = o.bytesPerSecond / 2 / *frequency;
        if (o.signal.periodSamples < 2)
            return "--freq is too high for the rate: a period needs 2 samples or more";
    }
    return o;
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
