/*
 * Writes test signals into a pseudo-terminal, as pairs of bytes or as text lines, and pumps after
 * each write so that the program can take them in.
 */
#include "tests/support/stream.h"

#include "tests/support/testapp.h"

#include <cmath>
#include <cstdint>
#include <vector>

std::pair<int, int> sinePair(int index)
{
    // One period is 125 pairs, with samples staying within 28 to 228.
    return {int(128 + 100 * std::sin(index * 2 * M_PI / 125)), 0};
}

bool streamUntil(Pty& pty, int& index, const PairAt& pairAt, const std::function<bool()>& done)
{
    return pumpUntil([&] {
        std::vector<std::uint8_t> chunk;
        // The caller's index runs on across chunks and calls, so the signal continues without a
        // jump.
        for (int i = 0; i < 250; ++i, ++index) {
            const auto [sample, filler] = pairAt(index);
            chunk.push_back(std::uint8_t(sample));
            chunk.push_back(std::uint8_t(filler));
        }
        pty.write(chunk);
        pumpFor(std::chrono::milliseconds(20));
        return done();
    });
}

std::string textLines(int count, const std::function<std::vector<int>(int line)>& valuesAt)
{
    std::string text;
    for (int line = 0; line < count; ++line) {
        // Values 1 and 2 give "1,2"; no values give an empty line.
        const std::vector<int> values = valuesAt(line);
        for (std::size_t i = 0; i < values.size(); ++i)
            text += (i > 0 ? "," : "") + std::to_string(values[i]);
        text += '\n';
    }
    return text;
}

void printText(Pty& pty, const std::string& text, std::chrono::milliseconds pause)
{
    pty.write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    pumpFor(pause);
}
