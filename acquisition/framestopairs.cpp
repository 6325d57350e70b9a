#include "acquisition/framestopairs.h"

#include "base/streamformat.h"

#include <algorithm>
#include <cfloat>

bool FramesToPairs::fits(const WireSettings& settings)
{
    const bool words = WireFormats::wordBytes(settings.format) > 0 && settings.format != WireFormat::Pairs;
    return refusalOf(settings).empty() && (settings.channels <= 2 || words);
}

PacketLayout FramesToPairs::layoutOf(const WireSettings& settings)
{
    // Text lines, and a stream that may turn out to be text, bring any number.
    if (WireFormats::wordBytes(settings.format) == 0)
        return {sizeof(float), true, true, std::size_t(WireFormats::MaxChannels)};
    // Beyond two channels a byte's value travels as a word too, so that a
    // packet of any width is one layout.
    const std::size_t channels = std::max(2, settings.channels);
    const std::size_t wordBytes = channels > 2 ? 2 : WireFormats::wordBytes(settings.format);
    return {wordBytes, settings.format == WireFormat::S16le, false, channels};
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
    // A word's value in range, as its decoder checked, in its 16 bits; a
    // channel a text line has not brought yet at 0.
    m_decoder->onFrame = [this, layout = layoutOf(settings)](const double* values, std::size_t count) {
        for (std::size_t channel = 0; channel < layout.channels; ++channel)
            StreamFormat::appendValue(
                m_pairs, channel < count ? std::clamp(values[channel], -double(FLT_MAX), double(FLT_MAX)) : 0, layout);
    };
}

const std::vector<std::uint8_t>& FramesToPairs::translate(const std::uint8_t* data, std::size_t size)
{
    m_pairs.clear();
    m_decoder->bytesReceived(data, size);
    return m_pairs;
}
