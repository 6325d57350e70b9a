#pragma once
// A wire format other than the two-byte packets, read by its decoder and
// handed on as those packets: each frame's first value, then its second or
// the filler; a word format's values, or a frame's of more than two
// channels, as 16-bit little-endian words; a text line's as floats, eight of
// them, the channels it has not brought at 0 (PacketLayout). So everything
// that listens to the port takes any format exactly.
#include "acquisition/streamdecoder.h"
#include "base/streamformat.h"

#include <memory>
#include <vector>

class FramesToPairs {
public:
    // Whether the window can take the frames of settings as packets: up to
    // eight channels of a binary frame, two of pairs or text lines (which
    // bring their own).
    static bool fits(const WireSettings& settings);
    // How the packets of settings' frames are laid out.
    static PacketLayout layoutOf(const WireSettings& settings);

    explicit FramesToPairs(const WireSettings& settings);

    // The pairs of the frames that this arrival completed; valid until the next.
    const std::vector<std::uint8_t>& translate(const std::uint8_t* data, std::size_t size);
    // Shifts the frames read by count by one byte (StreamDecoder::skipNextByte()).
    void skipNextByte() { m_decoder->skipNextByte(); }
    // Frames dropped since this was made.
    std::uint64_t droppedFrames() const { return m_decoder->counts().droppedFrames; }
    // Each channel's label, as text lines name it; empty where none did.
    std::vector<std::string> labels() const { return m_decoder->labels(); }
    // Text lines skipped since this was made.
    std::uint64_t skippedLines() const { return m_decoder->counts().skippedLines; }

private:
    std::unique_ptr<StreamDecoder> m_decoder;
    std::vector<std::uint8_t> m_pairs;
};
