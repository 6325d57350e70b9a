#pragma once
// Turns the bytes a board sends into frames: one value for each channel,
// in stream order. Every wire format is a decoder of this kind, made by
// makeStreamDecoder() from the format the user chose; it listens to the
// port as any PortListener does. A decoder survives a port closing and
// reopening as the packet splitter does: what it holds waits for more.
#include "acquisition/portlistener.h"
#include "base/wireformat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DecoderCounts {
    std::uint64_t frames = 0;
    // Frames whose check or range failed, and losses of the frame rhythm.
    std::uint64_t droppedFrames = 0;
    // Text lines that were not numbers, or were too long to be a line.
    std::uint64_t skippedLines = 0;
};

class StreamDecoder : public PortListener {
public:
    // One frame: values[i] is channel i's value. A text stream's channels
    // grow as its lines bring more values, so count may grow between frames.
    using FrameHandler = std::function<void(const double* values, std::size_t count)>;
    FrameHandler onFrame;

    const DecoderCounts& counts() const { return m_counts; }
    // Each channel's label, as its lines name it; empty where none did.
    virtual std::vector<std::string> labels() const { return {}; }
    // The values a binary format's words can take, low and high; none for text,
    // whose values are in their own unit.
    virtual std::optional<std::pair<double, double>> range() const = 0;
    // The format bytes are read as now: for auto, text or binary once found.
    virtual WireFormat decodedFormat() const = 0;
    // Drops the next byte not yet read (one held for a frame, else the next
    // to come), so that frames by count shift by one: for a stream joined
    // inside a frame. Lines and frames after a sync word find their own start.
    virtual void skipNextByte() { }

protected:
    DecoderCounts m_counts;
};

std::unique_ptr<StreamDecoder> makeStreamDecoder(const WireSettings& settings);
