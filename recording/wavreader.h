#pragma once
// Reads a WAV recording's samples as the board's 8-bit unsigned ones: an 8-bit
// file's first two channels as they are, a 16-bit file's top bytes offset to
// unsigned; or, for a board's words, as 16-bit signed ones.
#include "recording/wavheader.h"

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class WavReader {
public:
    // Opens and checks the file, which must be a regular one (a FIFO could
    // block); throws Exception naming it and the reason.
    explicit WavReader(const QString& path);
    // Reads from device (open for reading, random access), named path.
    WavReader(const QString& path, std::unique_ptr<QIODevice> device);

    const QString& path() const { return m_path; }
    const WavFormat& format() const { return m_format; }
    std::uint64_t frames() const { return m_format.frames; }
    std::uint64_t position() const { return m_position; }
    bool atEnd() const { return m_position >= m_format.frames; }
    void rewind() { m_position = 0; }

    // Up to count samples from the position on, appended to samples; fewer at
    // the end, and no more than BlockBytes of frames hold (at least one), so
    // that a read's memory does not grow with the frame size. Throws
    // Exception when the file cannot be read or has become shorter. With
    // second, a file of two channels or more appends its second's there too.
    void read(std::uint64_t count, std::vector<std::uint8_t>& samples, std::vector<std::uint8_t>* second = nullptr);
    // The same as 16-bit signed PCM, a channel each, the first the file's
    // first, as many as channels holds (those past the file's stay empty):
    // a 16-bit file's samples as they are, an 8-bit file's offset to signed
    // and widened.
    void readWords(std::uint64_t count, std::vector<std::vector<std::int16_t>>& channels);

    static constexpr std::uint64_t BlockBytes = 1 << 20;

private:
    void readHeader();
    // Up to count frames from the position on into m_frames; how many.
    std::size_t readFrames(std::uint64_t count);

    QString m_path;
    std::unique_ptr<QIODevice> m_file;
    WavFormat m_format;
    std::uint64_t m_position = 0;
    std::vector<std::uint8_t> m_frames; // a read's raw frames
};

// The 8-bit unsigned sample of each frame: channel's (0 the first).
void wavSamplesOf(const std::uint8_t* frames, std::size_t count, const WavFormat& format,
    std::vector<std::uint8_t>& samples, int channel = 0);
// The 16-bit signed sample of each frame: channel's (0 the first).
void wavWordsOf(const std::uint8_t* frames, std::size_t count, const WavFormat& format,
    std::vector<std::int16_t>& samples, int channel = 0);
