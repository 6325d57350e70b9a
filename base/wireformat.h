#pragma once
// How a board lays its samples on the wire: the format, the channels, the
// word's significant bits, and for a binary format an optional sync word
// before each frame and a check after its payload. The generator writes
// it and the decoders read it, so both take it from here.
#include "base/checksum.h"

#include <cstddef>
#include <cstdint>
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

struct WireSettings {
    WireFormat format = WireFormat::Pairs;
    // Channels interleaved in a binary frame, 1..MaxChannels (pairs: always 2).
    int channels = 1;
    // Significant bits of a word (u16le, u16be, s16le): 10, 12 or 16; the
    // value's full scale is 2^bits.
    int bits = 16;
    // Bytes before each binary frame; none: frames by count alone.
    std::vector<std::uint8_t> sync;
    Checksum checksum = Checksum::None;

    friend bool operator==(const WireSettings& a, const WireSettings& b)
    {
        return a.format == b.format && a.channels == b.channels && a.bits == b.bits && a.sync == b.sync
            && a.checksum == b.checksum;
    }
};

// Why settings cannot be read or written, for a command line; empty when they can.
std::string refusalOf(const WireSettings& settings);
// A sync word written as hex digits ("AA55"); none when it is not whole bytes of hex.
std::optional<std::vector<std::uint8_t>> syncFromHex(std::string_view hex);
