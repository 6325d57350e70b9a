#pragma once
// Writes a recording as 8-bit unsigned or 16-bit signed WAV, mono, stereo or
// (16 bits) of more channels,
// without ever making the
// intake wait: samples gather in blocks on the caller's thread, and a thread
// of its own writes them. The header's sizes and rate are rewritten at least
// once a second, so a crash or a pulled stick leaves a file that plays all but
// the last second. The first write error ends the writing; what was written
// stays a valid file.
#include "base/streamformat.h"
#include "recording/wavheader.h"

#include <QFile>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class WavWriter {
public:
    // Creates path, replacing a file there, and writes the header; throws
    // Exception naming the file and the reason.
    WavWriter(
        const QString& path, std::uint32_t sampleRate, const WavInfo& info, int channels = 1, int bitsPerSample = 8);
    // Finishes, if finish() was not called.
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    const QString& path() const { return m_path; }
    int channels() const { return m_channels; }
    int bitsPerSample() const { return m_bitsPerSample; }

    // One frame: a sample of each channel.
    void add(std::uint8_t sample)
    {
        m_block.push_back(sample);
        if (m_block.size() >= BlockSize)
            handOver();
    }
    void add(std::uint8_t a, std::uint8_t b)
    {
        m_block.push_back(a);
        m_block.push_back(b);
        if (m_block.size() >= BlockSize)
            handOver();
    }
    // One frame of a 16-bit recording, little-endian as WAV keeps it.
    void add(std::int16_t sample)
    {
        StreamFormat::appendWord(m_block, sample);
        if (m_block.size() >= BlockSize)
            handOver();
    }
    void add(std::int16_t a, std::int16_t b)
    {
        StreamFormat::appendWord(m_block, a);
        StreamFormat::appendWord(m_block, b);
        if (m_block.size() >= BlockSize)
            handOver();
    }
    // One frame of a 16-bit recording of more than two channels: one sample
    // of each.
    void add(const std::int16_t* samples)
    {
        for (int channel = 0; channel < m_channels; ++channel)
            StreamFormat::appendWord(m_block, samples[channel]);
        if (m_block.size() >= BlockSize)
            handOver();
    }
    // Gives the samples gathered so far to the writing thread.
    void handOver();
    // The rate the next rewrite of the header states.
    void setSampleRate(std::uint32_t perSecond) { m_sampleRate = perSecond; }
    // Bytes and frames taken so far, written or not.
    std::uint64_t bytesTaken() const { return m_taken + m_block.size(); }
    std::uint64_t framesTaken() const { return bytesTaken() / frameBytes(); }
    // The reason writing ended early; empty while it goes on.
    QString error() const;
    // Writes what is left, the final sizes and rate, and closes the file.
    // Returns the reason of a failure, empty when all is written.
    QString finish();

    // Bytes a block: whole frames of either channel count.
    static constexpr std::size_t BlockSize = 65536;

private:
    std::uint64_t frameBytes() const { return std::uint64_t(m_channels) * std::uint64_t(m_bitsPerSample / 8); }
    void run();
    // Writing thread: one block, then the header's sizes when they are due.
    bool write(const std::vector<std::uint8_t>& block);
    bool rewriteHeader();
    void failed(const QString& reason);

    QString m_path;
    int m_channels;
    int m_bitsPerSample;
    QFile m_file;
    QByteArray m_header;
    WavHeaderPlaces m_places {};
    std::atomic<std::uint32_t> m_sampleRate;
    std::vector<std::uint8_t> m_block; // caller's thread
    std::uint64_t m_taken = 0; // caller's thread: samples handed over

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::vector<std::uint8_t>> m_queue;
    bool m_stopping = false;
    QString m_error;
    std::uint64_t m_dataBytes = 0; // writing thread
    bool m_finished = false;
    std::thread m_thread;
};
