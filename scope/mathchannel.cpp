/*
 * Combines the two channels of a sweep into one trace and scales it for drawing. mathValues yields
 * the exact values and mathDrawn maps them to bytes; both must be given the same operation, since
 * it decides where zero lies.
 */
#include "scope/mathchannel.h"

#include <algorithm>
#include <cmath>

std::vector<double> mathValues(const Sweep& sweep, MathOperation operation, double bInA)
{
    if (operation == MathOperation::Off || !sweep.hasB())
        return {};
    // A longer channel's surplus samples have no partner and are dropped.
    const std::size_t count = std::min(sweep.samples.size(), sweep.samplesB.size());
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double a = sweep.samples[i], b = sweep.samplesB[i] * bInA;
        values[i] = operation == MathOperation::Sum ? a + b : operation == MathOperation::AMinusB ? a - b : b - a;
    }
    return values;
}

std::vector<std::uint8_t> mathDrawn(const std::vector<double>& values, MathOperation operation)
{
    // Halved toward the picture's zero, so that a flat 0 is drawn flat.
    const double zero = operation == MathOperation::Sum ? 0 : 128;
    std::vector<std::uint8_t> drawn(values.size());
    // trunc takes both 1 and -1 to 0, drawn at 128; rounding down would put -1 at 127. A sum of
    // 510 reaches 255.
    std::transform(values.begin(), values.end(), drawn.begin(),
        [zero](double v) { return std::uint8_t(std::clamp(zero + std::trunc(v / 2), 0.0, 255.0)); });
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
