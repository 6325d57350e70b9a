#pragma once
// The whole intake without a device, on arbitrary input: received chunks
// through the packet splitter, the sweep engine and the chart's element store.
// The input's first byte is the trigger level, its second seeds how the
// stream is cut into chunks, its third chooses the trigger mode (value % 3),
// Auto (bit 2) and single shot (bit 3); the rest is the byte stream.
#include <cstddef>
#include <cstdint>
#include <string>

// Runs one input; returns what went wrong, or nothing when every invariant held:
// the samples handed on are exactly the first byte of each pair of the whole
// stream, every sweep shown has 500 samples, and no element lies outside
// 0..500 x 0..255. Needs a QApplication (the chart is a widget).
std::string checkIntake(const std::uint8_t* data, std::size_t size);
