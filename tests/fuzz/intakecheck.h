#pragma once
// The whole intake without a device, on arbitrary input: received chunks
// through the packet splitter, the sweep engine and the chart's element store.
// The input's first byte is the trigger level, its second seeds how the
// stream is cut into chunks and chooses the length (bits 0-1), the
// pre-trigger (bits 2-3) and roll (bit 4); its third chooses the trigger mode
// (value % 3), Auto (bit 2), single shot (bit 3), the hysteresis (bits 4-5)
// and the holdoff (bits 6-7); the rest is the byte stream.
#include <cstddef>
#include <cstdint>
#include <string>

// Runs one input; returns what went wrong, or nothing when every invariant held:
// the samples handed on are exactly the first byte of each pair of the whole
// stream, every sweep and roll picture is the latest samples delivered (as
// many as the length, fewer only at the stream's start), and no element lies
// outside 0..length x 0..255. Needs a QApplication (the chart is a widget).
std::string checkIntake(const std::uint8_t* data, std::size_t size);
