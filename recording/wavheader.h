#pragma once
// The RIFF/WAVE header: what a recording's first bytes say about its samples,
// and the header a recording is written with.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

struct WavFormat {
    int channels = 1;
    int bitsPerSample = 8;
    std::uint32_t sampleRate = 0;
    // Where the samples start, and how many whole frames the file holds
    // (fewer than the header says when the file was cut short).
    std::uint64_t dataOffset = 0;
    std::uint64_t frames = 0;
    bool truncated = false; // the data chunk is shorter than its header says

    int frameBytes() const { return channels * (bitsPerSample / 8); }
};

struct WavHeaderResult {
    std::optional<WavFormat> format;
    QString error; // in German, when format is empty
};

// Up to size bytes of the file from offset on; fewer at its end.
using WavReadAt = std::function<QByteArray(std::uint64_t offset, std::size_t size)>;
// Parses the header of a file of fileSize bytes, walking its chunks up to the
// data chunk and skipping those of any size it does not know (at most
// WavMaxChunks of them). Takes PCM of 8 or 16 bits and any channel count; a
// data chunk whose size is larger than the file (a recording cut short) is
// taken up to the file's end.
WavHeaderResult parseWavHeader(const WavReadAt& readAt, std::uint64_t fileSize);
// More chunks than that before the data chunk are no recording's.
constexpr int WavMaxChunks = 4096;

// What a recording's LIST/INFO chunk says.
struct WavInfo {
    QString source; // the port
    QString comment; // the bit rate
    QString created; // the start time, ISO 8601
    QString software;
};

// The header of an 8-bit unsigned or 16-bit signed recording of channels (1
// or 2) whose data chunk holds dataBytes: RIFF, fmt, LIST/INFO, and the data
// chunk's head, so that the samples follow at once.
QByteArray wavHeader(
    std::uint32_t sampleRate, std::uint32_t dataBytes, const WavInfo& info, int channels = 1, int bitsPerSample = 8);
// Where in that header the sizes and the rate are, to rewrite them in place.
struct WavHeaderPlaces {
    qint64 riffSize;
    qint64 sampleRate;
    qint64 byteRate;
    qint64 dataSize;
};
WavHeaderPlaces wavHeaderPlaces(const QByteArray& header);
// Little-endian, as RIFF stores numbers.
QByteArray littleEndian32(std::uint32_t value);
