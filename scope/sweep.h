#pragma once
// One finished sweep as a value: what the engine recorded from its trigger
// on, independent of how a chart draws it. Measurements, saving and the
// status line read this, never the chart.
#include <chrono>
#include <cstdint>
#include <vector>

struct Sweep {
    static constexpr std::int32_t NoTrigger = -1;

    // The samples in the order they arrived, one per packet.
    std::vector<std::uint8_t> samples;
    // Positions in the sweep, counted in samples from its left end: where the
    // first sample is (above 0 when fewer were seen before the trigger than the
    // pre-trigger asks for, or fewer than a roll's length), and where the
    // trigger sample is (NoTrigger in roll).
    std::int32_t firstPosition = 0;
    std::int32_t triggerPosition = 0;
    // The engine's count of sweeps when this one ended: 1 for its first.
    std::uint64_t number = 0;
    std::chrono::steady_clock::time_point ended;
    // The driver lost or damaged bytes while this sweep may have been recorded.
    bool lossy = false;
};
