#pragma once
// Every wire format's decoder on arbitrary input. The input's first byte
// chooses the format (value % 7, in WireFormat's order) and the bits (bits
// 3-4: 16, 10, 12, 16); its second the channels (bits 0-2, plus one), the
// check (bits 3-5, % 5) and a sync word of 0xAA 0x55 (bit 6); its third
// seeds how the stream is cut into arrivals; the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <string>

// Runs one input; returns what went wrong, or nothing when every invariant
// held: every frame has 1 to 8 values, a binary format's exactly its
// channels and each in its range, a text format's finite; the counts hold
// the frames delivered; and but for auto (which decides at arrivals) the
// stream cut into arrivals decodes as it does whole, and where the window
// takes the format its packets hold the frames' values.
std::string checkDecoding(const std::uint8_t* data, std::size_t size);
