/*
 * Opens the bytes as an in-memory recording and accepts two outcomes: a refusal that names the
 * file, or a reader whose format and samples agree with the raw input. The samples are worked out
 * again from the input itself, so the reader is not checked against its own arithmetic. An empty
 * string means success.
 */
#include "tests/fuzz/wavcheck.h"

#include "base/exception.h"
#include "recording/wavreader.h"

#include <QBuffer>

std::string checkWavReading(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    std::unique_ptr<WavReader> reader;
    try {
        reader = std::make_unique<WavReader>(QStringLiteral("input.wav"), std::move(buffer));
    } catch (const Exception& error) {
        return error.message().find("input.wav") == std::string::npos ? "a refusal that names no file" : "";
    }
    const WavFormat& f = reader->format();
    if ((f.bitsPerSample != 8 && f.bitsPerSample != 16) || f.channels < 1 || f.sampleRate == 0 || f.frames == 0)
        return "accepted a format that is not played";
    const auto frameBytes = std::uint64_t(f.frameBytes());
    // Dividing the bytes left avoids a product of frames and frame size that could overflow; the
    // offset is tested first so that the subtraction can't wrap.
    if (f.dataOffset > size || f.frames > (size - f.dataOffset) / frameBytes)
        return "frames beyond the input";
    std::vector<std::uint8_t> samples;
    try {
        while (!reader->atEnd())
            reader->read(997, samples);
    } catch (const Exception& error) {
        return "a read failed: " + error.message();
    }
    if (samples.size() != f.frames)
        return "read " + std::to_string(samples.size()) + " samples of " + std::to_string(f.frames);
    // 16-bit samples are little-endian, so the top byte is the second one. Flipping its highest
    // bit turns signed into unsigned: 0x00, silence, becomes 0x80.
    const std::size_t top = f.bitsPerSample == 16 ? 1 : 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::uint8_t byte = data[f.dataOffset + i * frameBytes + top];
        if (samples[i] != (top ? std::uint8_t(byte ^ 0x80) : byte))
            return "sample " + std::to_string(i) + " is not its frame's";
    }
    return {};
}
