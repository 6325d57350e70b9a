/*
 * Encodes one frame of samples onto the end of a byte buffer. append() picks a text line or binary
 * words by the format; a binary frame is the sync word, the values, then the checksum. The
 * constructor works out a binary frame's size beforehand, for callers that pace the stream or
 * derive a period from it.
 */
#include "tools/wirewriter.h"

#include <utility>

WireWriter::WireWriter(WireSettings settings, std::vector<std::string> labels, std::uint8_t filler)
    : m_settings(std::move(settings)),
      m_labels(std::move(labels)),
      m_filler(filler)
{
    // Pairs take two bytes even with one channel, as the filler takes the second.
    const std::size_t words = m_settings.format == WireFormat::Pairs ? 2 : std::size_t(m_settings.channels);
    if (WireFormats::wordBytes(m_settings.format) > 0)
        m_frameBytes = m_settings.sync.size() + words * WireFormats::wordBytes(m_settings.format)
            + Checksums::sizeOf(m_settings.checksum);
}

void WireWriter::append(std::vector<std::uint8_t>& out, const std::vector<std::int32_t>& values) const
{
    if (m_settings.format == WireFormat::Text)
        appendLine(out, values);
    else
        appendWords(out, values);
}

void WireWriter::appendWords(std::vector<std::uint8_t>& out, const std::vector<std::int32_t>& values) const
{
    out.insert(out.end(), m_settings.sync.begin(), m_settings.sync.end());
    const std::size_t payload = out.size();
    for (const std::int32_t value : values) {
        // Negative values wrap to two's complement: -2 becomes 0xFFFE, sent by s16le as FE FF.
        const auto word = std::uint16_t(value);
        switch (m_settings.format) {
        case WireFormat::U16le:
        case WireFormat::S16le: out.insert(out.end(), {std::uint8_t(word & 0xFF), std::uint8_t(word >> 8)}); break;
        case WireFormat::U16be: out.insert(out.end(), {std::uint8_t(word >> 8), std::uint8_t(word & 0xFF)}); break;
        default: out.push_back(std::uint8_t(word)); break;
        }
    }
    if (m_settings.format == WireFormat::Pairs && values.size() < 2)
        out.push_back(m_filler);
    const std::size_t check = Checksums::sizeOf(m_settings.checksum);
    // Room is made before the pointers are taken, since resize may move the buffer. The checksum
    // covers the values and the filler, not the sync word or earlier frames in out.
    out.resize(out.size() + check);
    Checksums::write(
        m_settings.checksum, out.data() + payload, out.size() - check - payload, out.data() + out.size() - check);
}

void WireWriter::appendLine(std::vector<std::uint8_t>& out, const std::vector<std::int32_t>& values) const
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += ',';
        if (i < m_labels.size())
            line += m_labels[i] + ':';
        line += std::to_string(values[i]);
    }
    line += "\r\n";
    out.insert(out.end(), line.begin(), line.end());
}
