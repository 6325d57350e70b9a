#pragma once
// Lays the generator's frames on the wire as a board would: the settings'
// format, with the sync word before and the check after a binary frame's
// payload, or a text line of the values (label:value where labels are
// given) ended by \r\n, as Serial.println() ends it.
#include "base/wireformat.h"

#include <cstdint>
#include <string>
#include <vector>

class WireWriter {
public:
    WireWriter(WireSettings settings, std::vector<std::string> labels, std::uint8_t filler);
    // The bytes each frame takes; 0 for text, whose lines differ.
    std::size_t frameBytes() const { return m_frameBytes; }
    // Appends one frame of the values, one a channel (pairs: one or two).
    void append(std::vector<std::uint8_t>& out, const std::vector<std::int32_t>& values) const;

private:
    void appendWords(std::vector<std::uint8_t>& out, const std::vector<std::int32_t>& values) const;
    void appendLine(std::vector<std::uint8_t>& out, const std::vector<std::int32_t>& values) const;

    WireSettings m_settings;
    std::vector<std::string> m_labels;
    std::uint8_t m_filler;
    std::size_t m_frameBytes = 0;
};
