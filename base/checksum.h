#pragma once
// The checks a framed stream may carry after each frame's payload, as both
// the board's side (the generator) and the reader compute them. The CRCs
// are the ones avr-libc's <util/crc16.h> offers a sketch: crc8 is
// _crc8_ccitt_update (polynomial 0x07, start 0), crc16 is _crc16_update
// from 0xFFFF (CRC-16/MODBUS), sent low byte first as a board stores it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class Checksum : std::uint8_t { None, Sum8, Xor8, Crc8, Crc16 };

namespace Checksums {
// The option's word for each: none, sum8, xor8, crc8, crc16.
std::string_view nameOf(Checksum kind);
std::optional<Checksum> fromName(std::string_view name);
// The bytes the check takes after the payload.
std::size_t sizeOf(Checksum kind);
// The check of payload, in the order its bytes go on the wire (at most two).
std::uint16_t compute(Checksum kind, const std::uint8_t* payload, std::size_t size);
// Writes the check of payload to out (sizeOf(kind) bytes).
void write(Checksum kind, const std::uint8_t* payload, std::size_t size, std::uint8_t* out);
// Whether the sizeOf(kind) bytes at check are payload's.
bool matches(Checksum kind, const std::uint8_t* payload, std::size_t size, const std::uint8_t* check);
}
