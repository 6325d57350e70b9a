#pragma once
// The board's stream: pairs of bytes, the first channel A's 8-bit sample, the
// second a filler the board sends beside it, or channel B's sample when two
// channels are chosen. Whatever reads or writes the stream takes its layout
// from here.
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// Where the byte at index sits in its pair (SampleByte, SecondByte), for an
// arrival of size bytes that leaves held bytes of an unfinished pair at its end.
inline std::size_t placeInPair(std::size_t index, std::size_t size, std::size_t held)
{
    return (index + held + (PairBytes - 1) * size) % PairBytes;
}
}
