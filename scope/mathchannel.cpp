#include "scope/mathchannel.h"

#include <algorithm>

std::vector<int> mathValues(const Sweep& sweep, MathOperation operation)
{
    if (operation == MathOperation::Off || !sweep.hasB())
        return {};
    const std::size_t count = std::min(sweep.samples.size(), sweep.samplesB.size());
    std::vector<int> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int a = sweep.samples[i], b = sweep.samplesB[i];
        values[i] = operation == MathOperation::Sum ? a + b : operation == MathOperation::AMinusB ? a - b : b - a;
    }
    return values;
}

std::vector<std::uint8_t> mathDrawn(const std::vector<int>& values, MathOperation operation)
{
    // Halved toward the picture's zero, so that a flat 0 is drawn flat.
    const int zero = operation == MathOperation::Sum ? 0 : 128;
    std::vector<std::uint8_t> drawn(values.size());
    std::transform(values.begin(), values.end(), drawn.begin(),
        [zero](int v) { return std::uint8_t(std::clamp(zero + v / 2, 0, 255)); });
    return drawn;
}

const char* mathName(MathOperation operation)
{
    switch (operation) {
    case MathOperation::Sum: return "A+B";
    case MathOperation::AMinusB: return "A\u2212B";
    case MathOperation::BMinusA: return "B\u2212A";
    default: return "";
    }
}
