#include "acquisition/framestopairs.h"

#include "base/streamformat.h"

#include <algorithm>

bool FramesToPairs::fits(const WireSettings& settings)
{
    return WireFormats::wordBytes(settings.format) > 0 && settings.channels >= 1 && settings.channels <= 2
        && refusalOf(settings).empty();
}

PacketLayout FramesToPairs::layoutOf(const WireSettings& settings)
{
    return {std::max<std::size_t>(WireFormats::wordBytes(settings.format), 1), settings.format == WireFormat::S16le};
}

FramesToPairs::FramesToPairs(const WireSettings& settings)
    : m_decoder(makeStreamDecoder(settings))
{
    if (!layoutOf(settings).wide()) {
        m_decoder->onFrame = [this](const double* values, std::size_t count) {
            m_pairs.push_back(std::uint8_t(values[0]));
            m_pairs.push_back(count > 1 ? std::uint8_t(values[1]) : StreamFormat::Filler);
        };
        return;
    }
    // A word's value in range, as its decoder checked, in its 16 bits.
    m_decoder->onFrame = [this](const double* values, std::size_t count) {
        for (std::size_t channel = 0; channel < StreamFormat::PairBytes; ++channel)
            StreamFormat::appendWord(m_pairs, channel < count ? std::int32_t(values[channel]) : 0);
    };
}

const std::vector<std::uint8_t>& FramesToPairs::translate(const std::uint8_t* data, std::size_t size)
{
    m_pairs.clear();
    m_decoder->bytesReceived(data, size);
    return m_pairs;
}
