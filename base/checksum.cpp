/*
 * Computes a short check value over a payload, appends it as bytes and compares received bytes
 * with it. The size in bytes derived from the kind steers both writing and matching, so the two
 * agree on low byte first. A separate table maps kinds to their text names and back.
 */
#include "base/checksum.h"

#include "base/namedvalues.h"

#include <array>

namespace {
constexpr std::array<NamedValue<Checksum>, 5> Names {{
    {Checksum::None, "none"},
    {Checksum::Sum8, "sum8"},
    {Checksum::Xor8, "xor8"},
    {Checksum::Crc8, "crc8"},
    {Checksum::Crc16, "crc16"},
}};

// Bits leave at the top: the single byte 0x01 shifts to 0x80 after seven rounds, and the eighth
// gives 0x07.
std::uint8_t crc8(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) != 0 ? std::uint8_t((crc << 1) ^ 0x07) : std::uint8_t(crc << 1);
    }
    return crc;
}

// Bits leave at the bottom, hence the mirrored polynomial. An empty payload yields the start value
// 0xFFFF.
std::uint16_t crc16(const std::uint8_t* data, std::size_t size)
{
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    }
    return crc;
}
}

namespace Checksums {
std::string_view nameOf(Checksum kind)
{
    return nameIn(Names, kind);
}

std::optional<Checksum> fromName(std::string_view name)
{
    return valueIn(Names, name);
}

std::size_t sizeOf(Checksum kind)
{
    return kind == Checksum::None ? 0 : kind == Checksum::Crc16 ? 2 : 1;
}

std::uint16_t compute(Checksum kind, const std::uint8_t* payload, std::size_t size)
{
    std::uint8_t folded = 0;
    switch (kind) {
    case Checksum::None: return 0;
    case Checksum::Sum8:
        // The sum wraps at 256: 200 + 100 gives 44.
        for (std::size_t i = 0; i < size; ++i)
            folded = std::uint8_t(folded + payload[i]);
        return folded;
    case Checksum::Xor8:
        for (std::size_t i = 0; i < size; ++i)
            folded ^= payload[i];
        return folded;
    case Checksum::Crc8: return crc8(payload, size);
    case Checksum::Crc16: return crc16(payload, size);
    }
    return 0;
}

// out must have room for sizeOf(kind) bytes; 0x1234 is stored as 0x34, 0x12.
void write(Checksum kind, const std::uint8_t* payload, std::size_t size, std::uint8_t* out)
{
    const std::uint16_t check = compute(kind, payload, size);
    if (sizeOf(kind) >= 1)
        out[0] = std::uint8_t(check & 0xFF);
    if (sizeOf(kind) == 2)
        out[1] = std::uint8_t(check >> 8);
}

bool matches(Checksum kind, const std::uint8_t* payload, std::size_t size, const std::uint8_t* check)
{
    const std::uint16_t expected = compute(kind, payload, size);
    switch (sizeOf(kind)) {
    // Without a checksum every payload matches, and check is not read.
    case 0: return true;
    case 1: return check[0] == expected;
    default: return (check[0] | (check[1] << 8)) == expected;
    }
}
}
