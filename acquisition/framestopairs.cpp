#include "acquisition/framestopairs.h"

#include "base/streamformat.h"

bool FramesToPairs::fits(const WireSettings& settings)
{
    return (settings.format == WireFormat::Pairs || settings.format == WireFormat::U8) && settings.channels >= 1
        && settings.channels <= 2 && refusalOf(settings).empty();
}

FramesToPairs::FramesToPairs(const WireSettings& settings)
    : m_decoder(makeStreamDecoder(settings))
{
    m_decoder->onFrame = [this](const double* values, std::size_t count) {
        // Byte formats only: every value is a byte.
        m_pairs.push_back(std::uint8_t(values[0]));
        m_pairs.push_back(count > 1 ? std::uint8_t(values[1]) : StreamFormat::Filler);
    };
}

const std::vector<std::uint8_t>& FramesToPairs::translate(const std::uint8_t* data, std::size_t size)
{
    m_pairs.clear();
    m_decoder->bytesReceived(data, size);
    return m_pairs;
}
