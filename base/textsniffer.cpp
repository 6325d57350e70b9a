/*
 * Run and line-end counts carry over between calls, so text split across reads still adds up.
 */
#include "base/textsniffer.h"

namespace {
bool isTextByte(std::uint8_t b)
{
    return (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\r' || b == '\n';
}
}

void TextSniffer::see(const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (!isTextByte(data[i])) {
            // One other byte voids the run: 32 text bytes and 3 line ends are needed anew.
            m_run = 0;
            m_lineEnds = 0;
            m_sawBinary = true;
            continue;
        }
        // Counts saturate: a long text stream stays text.
        if (m_run < RunBytes)
            ++m_run;
        if (data[i] == '\n' && m_lineEnds < RunLineEnds)
            ++m_lineEnds;
    }
}
