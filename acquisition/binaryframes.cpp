/*
 * Arriving bytes become frames of doubles handed to onFrame. bytesReceived() takes off the bytes
 * due to be skipped, then lets cut() work on the arrival itself or, when earlier bytes wait in
 * m_held, on the two joined. cut() checks sync word, checksum and, through read(), the word
 * ranges. It moves its position past what is used up, which tells the caller what to keep in
 * m_held.
 */
#include "acquisition/binaryframes.h"

#include <algorithm>
#include <cstring>

BinaryFrames::BinaryFrames(const WireSettings& settings)
    : m_format(settings.format),
      m_wordBytes(WireFormats::wordBytes(settings.format)),
      m_sync(settings.sync),
      m_checksum(settings.checksum),
      m_values(std::size_t(settings.format == WireFormat::Pairs ? 2 : settings.channels), 0.0)
{
    m_payloadBytes = m_wordBytes * m_values.size();
    m_frameBytes = m_sync.size() + m_payloadBytes + Checksums::sizeOf(m_checksum);
    // One-byte words span 0 to 255 whatever settings.bits says. With 12 bits, S16le gets -2048 to
    // 2047 and the unsigned words 0 to 4095.
    const int bits = m_wordBytes == 1 ? 8 : settings.bits;
    if (m_format == WireFormat::S16le) {
        m_low = -double(1 << (bits - 1));
        m_high = double(1 << (bits - 1)) - 1;
    } else {
        m_low = 0;
        m_high = double(1 << bits) - 1;
    }
}

void BinaryFrames::loseRhythm()
{
    if (m_inRhythm)
        ++m_counts.droppedFrames;
    m_inRhythm = false;
}

// On false m_values may be partly overwritten, so its content is fit to hand on only after true.
bool BinaryFrames::read(const std::uint8_t* payload)
{
    for (double& value : m_values) {
        switch (m_format) {
        case WireFormat::U16le: value = double(payload[0] | (payload[1] << 8)); break;
        case WireFormat::U16be: value = double((payload[0] << 8) | payload[1]); break;
        // Bytes FF FF join to 65535, which the signed 16-bit type turns into -1.
        case WireFormat::S16le: value = double(std::int16_t(std::uint16_t(payload[0] | (payload[1] << 8)))); break;
        default: value = double(payload[0]); break;
        }
        if (value < m_low || value > m_high)
            return false;
        payload += m_wordBytes;
    }
    return true;
}

void BinaryFrames::cut(const std::uint8_t* data, std::size_t size, std::size_t& at)
{
    const std::size_t syncBytes = m_sync.size();
    while (size - at >= m_frameBytes) {
        const std::uint8_t* frame = data + at;
        if (syncBytes > 0 && std::memcmp(frame, m_sync.data(), syncBytes) != 0) {
            loseRhythm();
            // With a 2-byte sync word absent from 10 bytes, at becomes 9, as the last byte may be
            // the word's first half.
            const std::uint8_t* found = std::search(frame + 1, data + size, m_sync.begin(), m_sync.end());
            // Without a whole sync word left, a beginning of one may end the arrival.
            at = found != data + size ? std::size_t(found - data)
                                      : std::max(at + 1, size - std::min(size, syncBytes - 1));
            continue;
        }
        const std::uint8_t* payload = frame + syncBytes;
        if (!Checksums::matches(m_checksum, payload, m_payloadBytes, payload + m_payloadBytes) || !read(payload)) {
            loseRhythm();
            ++at;
            continue;
        }
        // The frame leaves the stream before its handler runs: a failing handler loses only it.
        at += m_frameBytes;
        m_inRhythm = true;
        ++m_counts.frames;
        if (onFrame)
            onFrame(m_values.data(), m_values.size());
    }
}

void BinaryFrames::skipNextByte()
{
    // Held bytes lose their first one, which shifts the frame boundary at once; with nothing held,
    // the next arrival gives up the byte.
    if (!m_held.empty())
        m_held.erase(m_held.begin());
    else
        ++m_bytesToSkip;
}

void BinaryFrames::bytesReceived(const std::uint8_t* data, std::size_t size)
{
    const std::size_t skipped = std::min(m_bytesToSkip, size);
    m_bytesToSkip -= skipped;
    data += skipped;
    size -= skipped;
    std::size_t used = 0;
    if (m_held.empty()) {
        // The common case: frames cut straight from the arrival, only a
        // frame's beginning at its end kept.
        try {
            cut(data, size, used);
        } catch (...) {
            // used already lies past the frame whose handler threw, so whole frames behind it wait
            // here until the next arrival.
            m_held.assign(data + used, data + size);
            throw;
        }
        m_held.assign(data + used, data + size);
        return;
    }
    m_held.insert(m_held.end(), data, data + size);
    try {
        cut(m_held.data(), m_held.size(), used);
    } catch (...) {
        m_held.erase(m_held.begin(), m_held.begin() + std::ptrdiff_t(used));
        throw;
    }
    m_held.erase(m_held.begin(), m_held.begin() + std::ptrdiff_t(used));
}
