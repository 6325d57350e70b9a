#pragma once
// The WAV reader on arbitrary bytes, as a file of them would reach it.
#include <cstddef>
#include <cstdint>
#include <string>

// Reads one input as a recording; returns what went wrong, or nothing when
// it was refused with a reason naming the file, or accepted with a format we
// play (8 or 16 bits, a channel at least, a rate) whose frames lie inside the
// input and read as exactly that many samples, each a frame's first byte
// (8 bits) or its first sample's top byte offset to unsigned (16 bits).
std::string checkWavReading(const std::uint8_t* data, std::size_t size);
