/*
 * Turns arbitrary bytes into wire settings and a stream, and checks what the decoder makes of
 * them. The first two bytes choose the settings, the third seeds the cutting into arrivals, and
 * the rest is the stream. It is decoded in pieces and then whole, and both runs must agree; the
 * whole run is then held against the packets translated for the window. An empty string means that
 * nothing broke or that the input was not usable, any other text names the fault.
 */
#include "tests/fuzz/decodercheck.h"

#include "acquisition/framestopairs.h"
#include "acquisition/streamdecoder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {
struct Decoded {
    std::vector<std::vector<double>> frames;
    DecoderCounts counts;
    std::string fault;
};

// The fields share bits on purpose of compactness: first = 11 gives format 11 % 7 = 4 and, from
// bits 3 and 4, Bits[1] = 10. For a word format, second = 0x4B gives 4 channels, checksum 1 and
// the sync bytes.
WireSettings settingsOf(std::uint8_t first, std::uint8_t second)
{
    WireSettings settings;
    settings.format = WireFormat(first % 7);
    constexpr int Bits[] = {16, 10, 12, 16};
    settings.bits = Bits[(first >> 3) & 3];
    settings.channels = settings.format == WireFormat::Pairs ? 2 : 1 + (second & 7);
    if (WireFormats::wordBytes(settings.format) > 0) {
        // Three bits give 0 to 7, and the remainder folds 5 to 7 back onto 0 to 2, so the cast
        // stays within 0 to 4.
        settings.checksum = Checksum(((second >> 3) & 7) % 5);
        if ((second & 0x40) != 0)
            settings.sync = {0xAA, 0x55};
    }
    return settings;
}

Decoded decode(const WireSettings& settings, const std::uint8_t* data, std::size_t size, std::uint8_t seed)
{
    const std::unique_ptr<StreamDecoder> decoder = makeStreamDecoder(settings);
    Decoded out;
    const std::optional<std::pair<double, double>> range = decoder->range();
    decoder->onFrame = [&](const double* values, std::size_t count) {
        if (count < 1 || count > std::size_t(WireFormats::MaxChannels))
            out.fault = "a frame of " + std::to_string(count) + " values";
        if (range && settings.format != WireFormat::Auto && count != std::size_t(settings.channels))
            out.fault = "a binary frame of " + std::to_string(count) + " values";
        for (std::size_t i = 0; i < count; ++i) {
            if (!std::isfinite(values[i]))
                out.fault = "a value that is not finite";
            if (range && decoder->range() && (values[i] < range->first || values[i] > range->second))
                out.fault = "a value out of the format's range";
        }
        out.frames.emplace_back(values, values + count);
    };
    // Arrivals of 1 to 64 bytes, or the whole stream for seed 0.
    std::size_t at = 0;
    // A fixed generator, so the same input is cut the same way again. Seed 1 gives pieces of 1 and
    // then 7 bytes; the unsigned arithmetic wraps by definition, which UBSan accepts.
    std::uint32_t state = seed;
    while (at < size) {
        const std::size_t piece = seed == 0 ? size : 1 + (state >> 16) % 64;
        state = state * 1103515245u + 12345u;
        const std::size_t taken = std::min(piece, size - at);
        decoder->bytesReceived(data + at, taken);
        at += taken;
    }
    out.counts = decoder->counts();
    if (out.counts.frames != out.frames.size())
        out.fault = "the counts do not hold the frames delivered";
    return out;
}

// What the window takes of the whole stream: a packet a frame, each holding
// the frame's values as its layout can (a float's nearest, within a float's
// reach), 0 for a channel the frame has none of.
std::string checkPackets(const WireSettings& settings, const std::uint8_t* data, std::size_t size, const Decoded& whole)
{
    if (!FramesToPairs::fits(settings))
        return {};
    const PacketLayout layout = FramesToPairs::layoutOf(settings);
    FramesToPairs translation(settings);
    const std::vector<std::uint8_t>& packets = translation.translate(data, size);
    // Checked before the loop, which relies on this size to keep each packet's view inside the
    // buffer.
    if (packets.size() != whole.frames.size() * layout.packetBytes())
        return "the window's packets are not one a frame";
    for (std::size_t frame = 0; frame < whole.frames.size(); ++frame) {
        const std::string_view packet(
            reinterpret_cast<const char*>(packets.data()) + frame * layout.packetBytes(), layout.packetBytes());
        for (std::size_t channel = 0; channel < layout.channels; ++channel) {
            const std::vector<double>& values = whole.frames[frame];
            const double value = channel < values.size() ? values[channel] : 0;
            // Clamped before the cast, since converting a double beyond a float's range is
            // undefined. A layout neither float nor wide holds just a byte.
            const double expected = layout.isFloat ? double(float(std::clamp(value, -double(FLT_MAX), double(FLT_MAX))))
                : layout.wide()                    ? value
                                                   : double(std::uint8_t(value));
            if (double(StreamFormat::valueOf(packet, channel, layout)) != expected)
                return "a packet's value is not its frame's";
        }
    }
    return {};
}
}

std::string checkDecoding(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return {};
    const WireSettings settings = settingsOf(data[0], data[1]);
    if (!refusalOf(settings).empty())
        return {};
    // The cut run comes first and is the only one for Auto, which is held to the checks inside
    // decode() alone.
    const Decoded cut = decode(settings, data + 3, size - 3, data[2]);
    if (!cut.fault.empty())
        return cut.fault;
    if (settings.format == WireFormat::Auto)
        return {};
    const Decoded whole = decode(settings, data + 3, size - 3, 0);
    // Losses are compared besides the frames, so a cut that changes only what is counted as
    // dropped or skipped shows too.
    if (whole.frames != cut.frames || whole.counts.droppedFrames != cut.counts.droppedFrames
        || whole.counts.skippedLines != cut.counts.skippedLines)
        return "the stream decodes otherwise when cut into arrivals";
    if (!whole.fault.empty())
        return whole.fault;
    return checkPackets(settings, data + 3, size - 3, whole);
}
