#pragma once
// The board's stream: pairs of bytes, the first channel A's 8-bit sample, the
// second a filler the board sends beside it, or channel B's sample when two
// channels are chosen. Whatever reads or writes the stream takes its layout
// from here.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// How wide each value of a packet is: a byte, as designed, or (a board's
// words handed on by their decoder) a 16-bit little-endian word, two's
// complement where signed, or (text lines, whose values are any number) a
// float in this machine's own order, as the packets never leave it. A packet
// holds a value of each channel: two, A's and B's, or (text lines, whose
// channels grow as the lines bring them) up to eight.
struct PacketLayout {
    std::size_t wordBytes = 1;
    bool isSigned = false;
    bool isFloat = false;
    std::size_t channels = 2;
    std::size_t packetBytes() const { return channels * wordBytes; }
    bool wide() const { return wordBytes > 1; }
};

namespace StreamFormat {
// Bytes a pair: one packet, one sample of each channel.
constexpr std::size_t PairBytes = 2;
// Where each byte sits in its pair.
constexpr std::size_t SampleByte = 0;
constexpr std::size_t SecondByte = 1;
// What playback puts beside each sample, as the board's sketch does.
constexpr std::uint8_t Filler = 0;

// Channel A's sample of one pair.
inline std::uint8_t sampleOf(std::string_view pair)
{
    return static_cast<std::uint8_t>(pair[SampleByte]);
}

// Channel B's sample of one pair, when two channels are chosen.
inline std::uint8_t secondOf(std::string_view pair)
{
    return static_cast<std::uint8_t>(pair[SecondByte]);
}

// The value of channel 0 (A) or 1 (B) of a packet laid out so.
inline float valueOf(std::string_view packet, std::size_t channel, const PacketLayout& layout)
{
    if (layout.isFloat) {
        float value = 0;
        std::memcpy(&value, packet.data() + sizeof value * channel, sizeof value);
        return value;
    }
    if (!layout.wide())
        return static_cast<std::uint8_t>(packet[channel]);
    const auto low = static_cast<std::uint8_t>(packet[2 * channel]);
    const auto high = static_cast<std::uint8_t>(packet[2 * channel + 1]);
    const auto word = static_cast<std::uint16_t>(low | high << 8);
    return layout.isSigned ? float(static_cast<std::int16_t>(word)) : float(word);
}

// A value as a 16-bit little-endian word at the end of out: a wide
// packet's, or a 16-bit WAV file's sample; two's complement below 0.
inline void appendWord(std::vector<std::uint8_t>& out, std::int32_t value)
{
    const auto word = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
}

// A value of a wide packet at the end of out, laid out so: a word's count,
// or a float.
inline void appendValue(std::vector<std::uint8_t>& out, double value, const PacketLayout& layout)
{
    if (!layout.isFloat) {
        appendWord(out, std::int32_t(value));
        return;
    }
    const auto single = float(value);
    std::uint8_t bytes[sizeof single];
    std::memcpy(bytes, &single, sizeof single);
    out.insert(out.end(), bytes, bytes + sizeof single);
}

// Where the byte at index sits in its pair (SampleByte, SecondByte), for an
// arrival of size bytes that leaves held bytes of an unfinished pair at its end.
inline std::size_t placeInPair(std::size_t index, std::size_t size, std::size_t held)
{
    return (index + held + (PairBytes - 1) * size) % PairBytes;
}
}
