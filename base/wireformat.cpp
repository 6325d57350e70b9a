/*
 * Translates format names and sync words from text, and checks a set of wire settings for
 * combinations that cannot work. One table serves both directions of the names. The word size also
 * sorts the formats: 0 means not binary, and the checks in refusalOf rest on that.
 */
#include "base/wireformat.h"

#include "base/namedvalues.h"

#include <array>

namespace {
constexpr std::array<NamedValue<WireFormat>, 7> Formats {{
    {WireFormat::Pairs, "pairs"},
    {WireFormat::U8, "u8"},
    {WireFormat::U16le, "u16le"},
    {WireFormat::U16be, "u16be"},
    {WireFormat::S16le, "s16le"},
    {WireFormat::Text, "text"},
    {WireFormat::Auto, "auto"},
}};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

namespace WireFormats {
std::string_view nameOf(WireFormat format)
{
    return nameIn(Formats, format);
}

std::optional<WireFormat> fromName(std::string_view name)
{
    return valueIn(Formats, name);
}

std::size_t wordBytes(WireFormat format)
{
    switch (format) {
    case WireFormat::Pairs:
    case WireFormat::U8: return 1;
    case WireFormat::U16le:
    case WireFormat::U16be:
    case WireFormat::S16le: return 2;
    default: return 0;
    }
}
}

std::optional<std::vector<std::uint8_t>> syncFromHex(std::string_view hex)
{
    constexpr std::size_t MaxSyncBytes = 8;
    // Empty text gives none, not an empty sync word; at most 16 digits pass.
    if (hex.empty() || hex.size() % 2 != 0 || hex.size() > 2 * MaxSyncBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For "AA55": 10 * 16 + 10 = 170, then 5 * 16 + 5 = 85.
        bytes.push_back(std::uint8_t(high * 16 + low));
    }
    return bytes;
}

std::string refusalOf(const WireSettings& settings)
{
    const bool binary = WireFormats::wordBytes(settings.format) > 0;
    const bool words = WireFormats::wordBytes(settings.format) == 2;
    if (settings.channels < 1 || settings.channels > WireFormats::MaxChannels)
        return "the channels must be 1 to 8";
    if (settings.format == WireFormat::Pairs && settings.channels > 2)
        return "pairs carry at most two channels";
    // Only two-byte formats look at bits; the others pass with whatever it holds.
    if (words && settings.bits != 10 && settings.bits != 12 && settings.bits != 16)
        return "the bits must be 10, 12 or 16";
    // Auto has word size 0, so it is refused a sync word or checksum just as text is.
    if (!binary && (!settings.sync.empty() || settings.checksum != Checksum::None))
        return "a frame and a checksum are for the binary formats";
    return {};
}
