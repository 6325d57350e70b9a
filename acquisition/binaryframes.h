#pragma once
// The binary formats: frames of one word a channel, interleaved, optionally
// after a sync word and before a check. A frame whose check fails, or one
// of whose words lies outside the format's range, is dropped and the reader
// hunts for the next frame a byte further on (at the next sync word when
// there is one), so a lost byte costs one frame, not the picture. A drop is
// counted once each time the rhythm of good frames breaks; what comes before
// the first good frame (joining a stream mid-frame) is not counted.
#include "acquisition/streamdecoder.h"

class BinaryFrames : public StreamDecoder {
public:
    explicit BinaryFrames(const WireSettings& settings);

    void bytesReceived(const std::uint8_t* data, std::size_t size) override;
    std::optional<std::pair<double, double>> range() const override { return std::pair {m_low, m_high}; }
    WireFormat decodedFormat() const override { return m_format; }
    void skipNextByte() override;

private:
    // Cuts the frames data holds from at on; at ends past the last byte used.
    void cut(const std::uint8_t* data, std::size_t size, std::size_t& at);
    // Reads a frame's payload into m_values; false when a word is out of range.
    bool read(const std::uint8_t* payload);
    void loseRhythm();

    WireFormat m_format;
    std::size_t m_wordBytes;
    std::vector<std::uint8_t> m_sync;
    Checksum m_checksum;
    std::size_t m_payloadBytes;
    std::size_t m_frameBytes;
    double m_low;
    double m_high;
    bool m_inRhythm = false;
    std::vector<double> m_values;
    std::vector<std::uint8_t> m_held;
    std::size_t m_bytesToSkip = 0;
};
