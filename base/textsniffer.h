#pragma once
// Tells text lines from binary samples by the bytes seen last: a run of
// printable bytes that holds several line ends is text. A binary stream of
// pairs never passes (its filler is a zero byte); one of free samples
// passes only by a chance too small to meet.
#include <cstddef>
#include <cstdint>

class TextSniffer {
public:
    static constexpr std::size_t RunBytes = 32;
    static constexpr std::size_t RunLineEnds = 3;

    void see(const std::uint8_t* data, std::size_t size);
    bool looksLikeText() const { return m_run >= RunBytes && m_lineEnds >= RunLineEnds; }
    // A byte no text line holds has been seen since the last reset.
    bool sawBinary() const { return m_sawBinary; }
    void reset() { *this = TextSniffer(); }

private:
    std::size_t m_run = 0; // printable bytes in a row, to the latest
    std::size_t m_lineEnds = 0; // within the run
    bool m_sawBinary = false;
};
