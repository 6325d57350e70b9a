#pragma once
// Turns the bytes a board sends into frames: one value for each channel,
// in stream order. Every wire format is a decoder of this kind, made by
// makeStreamDecoder() from the format the user chose; it listens to the
// port as any PortListener does. A decoder survives a port closing and
// reopening as the packet splitter does: what it holds waits for more.
#include "acquisition/portlistener.h"
#include "base/checksum.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class WireFormat : std::uint8_t {
    Pairs, // two bytes a packet: a sample and the filler (or the second channel)
    U8, // one byte a sample, channels interleaved
    U16le,
    U16be,
    S16le,
    Text, // lines of numbers, or of label:value pairs
    Auto, // text lines or the binary format found from the bytes
};

namespace WireFormats {
constexpr int MaxChannels = 8;
// The option's words: pairs, u8, u16le, u16be, s16le, text, auto.
std::string_view nameOf(WireFormat format);
std::optional<WireFormat> fromName(std::string_view name);
// The bytes one sample takes (0 for text and auto).
std::size_t wordBytes(WireFormat format);
}

struct DecoderSettings {
    WireFormat format = WireFormat::Pairs;
    // Channels interleaved in a binary frame, 1..MaxChannels (pairs: always 2).
    int channels = 1;
    // Significant bits of a word (u16le, u16be, s16le): 10, 12 or 16; the
    // value's full scale is 2^bits.
    int bits = 16;
    // Bytes before each binary frame; none: frames by count alone.
    std::vector<std::uint8_t> sync;
    Checksum checksum = Checksum::None;
};

// Why a settings value cannot be decoded, for the command line; empty when it can.
std::string refusalOf(const DecoderSettings& settings);
// A sync word written as hex digits ("AA55"); none when it is not whole bytes of hex.
std::optional<std::vector<std::uint8_t>> syncFromHex(std::string_view hex);

struct DecoderCounts {
    std::uint64_t frames = 0;
    // Frames whose check or range failed, and losses of the frame rhythm.
    std::uint64_t droppedFrames = 0;
    // Text lines that were not numbers, or were too long to be a line.
    std::uint64_t skippedLines = 0;
};

class StreamDecoder : public PortListener {
public:
    // One frame: values[i] is channel i's value. A text stream's channels
    // grow as its lines bring more values, so count may grow between frames.
    using FrameHandler = std::function<void(const double* values, std::size_t count)>;
    FrameHandler onFrame;

    const DecoderCounts& counts() const { return m_counts; }
    // The channels of the latest frame (for binary formats, the settings').
    virtual std::size_t channels() const = 0;
    // Each channel's label, as its lines name it; empty where none did.
    virtual std::vector<std::string> labels() const { return {}; }
    // The values a binary format's words can take, low and high; none for text,
    // whose values are in their own unit.
    virtual std::optional<std::pair<double, double>> range() const = 0;
    // The format bytes are read as now: for auto, text or binary once found.
    virtual WireFormat decodedFormat() const = 0;

protected:
    DecoderCounts m_counts;
};

std::unique_ptr<StreamDecoder> makeStreamDecoder(const DecoderSettings& settings);
