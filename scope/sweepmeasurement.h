#pragma once
// Measurements of one sweep, in bits as the samples come: extremes, mean and
// the period found from the sweep's crossings of its own mid level.
#include "scope/fullscale.h"
#include "scope/sweep.h"
#include "scope/waveformfigures.h"

#include <optional>

struct SweepMeasurement {
    double min = 0;
    double max = 0;
    double mean = 0;
    // Samples per period: the mean distance between crossings of the mid level
    // in the same direction; none without two crossings in one direction.
    std::optional<double> periodSamples;
};

// A crossing counts once the signal has gone from below mid - h to above
// mid + h, with h a tenth of the swing (at least one bit), so that noise on a
// slow edge does not add crossings. Nothing is measured of an empty sweep or
// channel.
std::optional<SweepMeasurement> measureSweep(const Sweep& sweep, Channel channel = Channel::A);
// The same of values in bits that can lie beyond 0..255, as a math channel's.
std::optional<SweepMeasurement> measureValues(const std::vector<double>& values);
// A channel's figures (a mean of sweeps': of its finer values); with
// betweenChannels, channel A's also the delay and phase to B where B is there.
FigureValues figuresOf(const Sweep& sweep, Channel channel = Channel::A, bool betweenChannels = false);
