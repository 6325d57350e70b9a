#pragma once
// One finished sweep as a value: what the engine recorded from its trigger
// on, independent of how a chart draws it. Measurements, saving and the
// status line read this, never the chart.
#include <chrono>
#include <cstdint>
#include <vector>

struct Sweep {
    // The samples in the order they arrived, one per packet.
    std::vector<std::uint8_t> samples;
    // The engine's count of sweeps when this one ended: 1 for its first.
    std::uint64_t number = 0;
    std::chrono::steady_clock::time_point ended;
    // The driver lost or damaged bytes while this sweep may have been recorded.
    bool lossy = false;
};
