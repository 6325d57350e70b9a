#pragma once
// Text lines or binary pairs, as the bytes show: held until they look like
// text lines, or show a byte no text holds (or MaxUndecidedBytes pass
// without either), then read as text or as pairs from the first byte held.
// A binary stream that turns into text lines (a board running another
// sketch) is read as text from then on; a text stream whose lines stop
// being numbers for BadLinesToLeave lines in a row, or that brings bytes no
// text holds and no line for MaxUndecidedBytes, is read as pairs again.
#include "acquisition/binaryframes.h"
#include "acquisition/textlines.h"
#include "base/textsniffer.h"

class AutoFormat : public StreamDecoder {
public:
    static constexpr std::size_t MaxUndecidedBytes = 1024;
    static constexpr std::uint64_t BadLinesToLeave = 8;

    AutoFormat();
    void bytesReceived(const std::uint8_t* data, std::size_t size) override;
    std::vector<std::string> labels() const override { return current().labels(); }
    std::optional<std::pair<double, double>> range() const override { return current().range(); }
    // Pairs until text is found, also while undecided.
    WireFormat decodedFormat() const override { return current().decodedFormat(); }

private:
    const StreamDecoder& current() const;
    void readAs(std::unique_ptr<StreamDecoder> decoder, const std::uint8_t* data, std::size_t size);
    void feed(const std::uint8_t* data, std::size_t size);
    // Reads data as text, and leaves text when the stream has stopped being it.
    void readText(const std::uint8_t* data, std::size_t size);

    TextSniffer m_sniffer;
    std::vector<std::uint8_t> m_undecided;
    bool m_decided = false;
    BinaryFrames m_pairs; // what an undecided stream tells of itself
    std::unique_ptr<StreamDecoder> m_reader; // the decoder in use once decided
    std::size_t m_sinceLastLine = 0; // bytes read as text since its last line
    DecoderCounts m_before; // the counts of the readers left behind
};
