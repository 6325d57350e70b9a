/*
 * Hands out a WAV file's samples in bounded pieces. Both constructors end in readHeader, which
 * leaves a format with at least one frame or throws. After that, read and readWords go through
 * readFrames, which loads raw frames into the shared m_frames buffer and moves m_position on;
 * wavSamplesOf and wavWordsOf then pick one channel out of that buffer and append it converted.
 */
#include "recording/wavreader.h"

#include "base/exception.h"
#include "recording/regularfile.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw Exception(QCoreApplication::translate("WavReader", "Die Aufnahme %1 kann nicht abgespielt werden:\n%2")
                        .arg(path, reason)
                        .toStdString());
}
}

WavReader::WavReader(const QString& path)
    : m_path(path)
{
    // The opener's reason is thrown again through fail, so it gets the same wording as a header or
    // read error.
    try {
        m_file = openRegularFile(path);
    } catch (const Exception& error) {
        fail(path, QString::fromStdString(error.message()));
    }
    readHeader();
}

WavReader::WavReader(const QString& path, std::unique_ptr<QIODevice> device)
    : m_path(path),
      m_file(std::move(device))
{
    readHeader();
}

void WavReader::readHeader()
{
    // A failed seek yields an empty array, which the parser sees as the file's end.
    const WavHeaderResult header = parseWavHeader(
        [this](std::uint64_t offset, std::size_t size) {
            return m_file->seek(qint64(offset)) ? m_file->read(qint64(size)) : QByteArray();
        },
        std::uint64_t(m_file->size()));
    if (!header.format)
        fail(m_path, header.error);
    m_format = *header.format;
    // A header without samples is refused, so atEnd() is false on a new reader.
    if (m_format.frames == 0)
        fail(m_path, QCoreApplication::translate("WavReader", "Die Datei enthält keine Samples."));
}

std::size_t WavReader::readFrames(std::uint64_t count)
{
    const auto frameBytes = std::uint64_t(m_format.frameBytes());
    // The inner min keeps the subtraction from wrapping below zero. With 16-bit stereo a frame is
    // 4 bytes, so one call gives at most 1048576 / 4 = 262144 frames.
    count = std::min({count, m_format.frames - std::min(m_position, m_format.frames),
        std::max<std::uint64_t>(1, BlockBytes / frameBytes)});
    if (count == 0)
        return 0;
    m_frames.resize(std::size_t(count * frameBytes));
    const std::uint64_t offset = m_format.dataOffset + m_position * frameBytes;
    // rewind() only resets m_position, so the device is positioned anew for each read.
    if (!m_file->seek(qint64(offset)))
        fail(m_path, m_file->errorString());
    const qint64 got = m_file->read(reinterpret_cast<char*>(m_frames.data()), qint64(m_frames.size()));
    if (got < 0)
        fail(m_path, m_file->errorString());
    if (got != qint64(m_frames.size()))
        fail(m_path,
            QCoreApplication::translate(
                "WavReader", "Die Datei ist w\u00E4hrend der Wiedergabe k\u00FCrzer geworden."));
    // Moved only after a full read: a failure above leaves the position where it was.
    m_position += count;
    return std::size_t(count);
}

void WavReader::read(std::uint64_t count, std::vector<std::uint8_t>& samples, std::vector<std::uint8_t>* second)
{
    const std::size_t frames = readFrames(count);
    wavSamplesOf(m_frames.data(), frames, m_format, samples);
    // For a mono file second is left untouched.
    if (second && m_format.channels >= 2)
        wavSamplesOf(m_frames.data(), frames, m_format, *second, 1);
}

void WavReader::readWords(std::uint64_t count, std::vector<std::vector<std::int16_t>>& channels)
{
    const std::size_t frames = readFrames(count);
    // One readFrames serves all channels, so their samples stay aligned.
    for (std::size_t channel = 0; channel < channels.size() && int(channel) < m_format.channels; ++channel)
        wavWordsOf(m_frames.data(), frames, m_format, channels[channel], int(channel));
}

void wavSamplesOf(const std::uint8_t* frames, std::size_t count, const WavFormat& format,
    std::vector<std::uint8_t>& samples, int channel)
{
    const auto frameBytes = std::size_t(format.frameBytes());
    const std::size_t first = samples.size();
    samples.resize(first + count);
    // 16 bits: the high byte of the little-endian signed value, offset by 128.
    const std::size_t top = std::size_t(channel * format.bitsPerSample / 8) + (format.bitsPerSample == 16 ? 1 : 0);
    // Flipping the top bit adds 128 modulo 256: high byte 0x80 (lowest) becomes 0, 0x00 becomes
    // 128, 0x7F becomes 255.
    const std::uint8_t flip = format.bitsPerSample == 16 ? 0x80 : 0x00;
    for (std::size_t i = 0; i < count; ++i)
        samples[first + i] = std::uint8_t(frames[i * frameBytes + top] ^ flip);
}

void wavWordsOf(const std::uint8_t* frames, std::size_t count, const WavFormat& format,
    std::vector<std::int16_t>& samples, int channel)
{
    const auto frameBytes = std::size_t(format.frameBytes());
    const std::size_t first = samples.size();
    samples.resize(first + count);
    const auto at = std::size_t(channel * format.bitsPerSample / 8);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* sample = frames + i * frameBytes + at;
        // Bytes 0x34 0x12 give 0x1234; 8-bit values 0, 128 and 255 give -32768, 0 and 32512.
        samples[first + i] = format.bitsPerSample == 16
            ? static_cast<std::int16_t>(std::uint16_t(sample[0] | sample[1] << 8))
            : static_cast<std::int16_t>((sample[0] - 128) * 256);
    }
}
