#pragma once
// Mask testing as on a production bench: a band made once from a good sweep
// (its samples widened by a tolerance up and down, and by a tolerance in
// time to either side), against which each new sweep is held sample by
// sample.
#include "scope/fullscale.h"
#include "scope/sample.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Mask {
    static constexpr int DefaultTolerance = 8; // bits
    static constexpr int MaxTolerance = 255; // bits
    static constexpr int MaxTimeTolerance = 1000; // samples

    // The band at positions firstPosition on: a good sample at
    // firstPosition + i lies from low[i] to high[i].
    std::int32_t firstPosition = 0;
    std::vector<Sample> low;
    std::vector<Sample> high;

    // The band around samples (the first at firstPosition): at each
    // position, the least and the greatest sample within timeTolerance
    // positions to either side, tolerance bits beyond them, within the span (0..255 for bytes).
    static Mask around(const std::vector<Sample>& samples, std::int32_t firstPosition, int tolerance, int timeTolerance,
        const SampleSpan& span = {});

    bool empty() const { return low.empty(); }
};

// One sweep held against a mask: the samples tested (those at positions the
// mask has a band at) and the positions of those outside it, in order.
struct MaskVerdict {
    std::size_t tested = 0;
    std::vector<std::int32_t> failing;
    bool passed() const { return tested > 0 && failing.empty(); }
};
// failing keeps its storage from one sweep to the next.
void testAgainst(
    const Mask& mask, const std::vector<Sample>& samples, std::int32_t firstPosition, MaskVerdict& verdict);
