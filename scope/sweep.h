#pragma once
// One finished sweep as a value: what the engine recorded from its trigger
// on, independent of how a chart draws it. Measurements, saving and the
// status line read this, never the chart.
#include "scope/sample.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The time at a position on the sample axis, from the position of time 0:
// the one rule that turns positions into seconds.
inline double secondsFrom(double position, double zeroPosition, double samplesPerSecond)
{
    return (position - zeroPosition) / samplesPerSecond;
}

// The board's channels: A is a pair's first byte, B (when chosen) its second.
enum class Channel : std::uint8_t { A, B };
// A or B of a channel's index (A's 0); those beside them (C on) read as A,
// whose scale they have.
inline Channel abOf(std::size_t channel)
{
    return channel == 1 ? Channel::B : Channel::A;
}

// What sweeps are taken with (SweepEngine::settingsKey()): the trigger's
// level, and the rest of its settings and the time base's packed in a number.
struct SweepSettings {
    std::uint64_t packed = 0;
    Sample level = 0;
    bool operator==(const SweepSettings& other) const { return packed == other.packed && level == other.level; }
    bool operator!=(const SweepSettings& other) const { return !(*this == other); }
};

struct Sweep {
    static constexpr std::int32_t NoTrigger = -1;

    // Channel A's samples in the order they arrived, one per packet.
    std::vector<Sample> samples;
    // Channel B's, at the same positions; empty with one channel.
    std::vector<Sample> samplesB;
    // A mean of sweeps: each channel's values finer than a bit, whose
    // nearest bits the samples are; empty otherwise.
    std::vector<float> fine;
    std::vector<float> fineB;
    // The channels beyond A and B that a frame or text lines bring (C to H), at the same
    // positions; none unless A and B are both taken.
    std::vector<std::vector<Sample>> more;
    // Positions on the chart's sample axis, as the sweep is drawn: sample i at
    // firstPosition + i. The trigger sample is at triggerPosition (NoTrigger in
    // roll); the first sample lies further right than a full sweep's when
    // fewer were seen before the trigger than the pre-trigger asks for, or
    // fewer than a roll's length.
    std::int32_t firstPosition = 0;
    std::int32_t triggerPosition = 0;
    // The engine's count of sweeps when this one ended: 1 for its first.
    std::uint64_t number = 0;
    std::chrono::steady_clock::time_point ended;
    // The driver lost or damaged bytes while this sweep may have been recorded.
    bool lossy = false;
    // The rate its samples came at, as known when it was shown first; none
    // while none was known. A held or looked-back sweep keeps it.
    std::optional<double> samplesPerSecond;

    const std::vector<Sample>& samplesOf(Channel channel) const { return channel == Channel::B ? samplesB : samples; }
    // A channel's samples by index: A's, B's, then those beside them; none
    // where the sweep has no such channel.
    const std::vector<Sample>& samplesAt(std::size_t channel) const
    {
        static const std::vector<Sample> none;
        return channel < 2 ? samplesOf(abOf(channel)) : channel - 2 < more.size() ? more[channel - 2] : none;
    }
    bool hasB() const { return !samplesB.empty(); }
    const std::vector<float>& fineOf(Channel channel) const { return channel == Channel::B ? fineB : fine; }
    // What its values take in memory: every channel's samples and finer values.
    std::size_t bytes() const
    {
        std::size_t values = samples.size() + samplesB.size();
        for (const std::vector<Sample>& channel : more)
            values += channel.size();
        return values * sizeof(Sample) + (fine.size() + fineB.size()) * sizeof(float);
    }
    // The channel's sample drawn nearest position x; none beside the sweep.
    std::optional<Sample> sampleAt(double x, Channel channel = Channel::A) const
    {
        const std::vector<Sample>& taken = samplesOf(channel);
        const double index = std::round(x) - firstPosition;
        if (!(index >= 0 && index < double(taken.size())))
            return std::nullopt;
        return taken[std::size_t(index)];
    }
    // The trace's level at x as drawn: on a sample its value, between two the
    // line that joins them.
    // A mean of sweeps reads its finer values.
    std::optional<double> levelAt(double x, Channel channel = Channel::A) const
    {
        return levelOf(channel == Channel::B ? 1 : 0, x);
    }
    // Likewise of a channel by index (A's 0), those beside A and B among them.
    std::optional<double> levelOf(std::size_t channel, double x) const
    {
        const std::optional<double> left = valueOf(channel, std::floor(x));
        const std::optional<double> right = valueOf(channel, std::ceil(x));
        if (!left || !right)
            return std::nullopt;
        const double share = x - std::floor(x);
        return *left + share * (*right - *left);
    }
    // A channel's value by index at a whole position x, as valueAt() reads A's and B's.
    std::optional<double> valueOf(std::size_t channel, double x) const
    {
        if (channel < 2)
            return valueAt(x, abOf(channel));
        const std::vector<Sample>& taken = samplesAt(channel);
        const double index = std::round(x) - firstPosition;
        if (!(index >= 0 && index < double(taken.size())))
            return std::nullopt;
        return taken[std::size_t(index)];
    }
    // The channel's value at a whole position x: a mean's finer one where it has it.
    std::optional<double> valueAt(double x, Channel channel = Channel::A) const
    {
        const std::vector<float>& values = fineOf(channel);
        const double index = std::round(x) - firstPosition;
        if (!values.empty() && index >= 0 && index < double(values.size()))
            return values[std::size_t(index)];
        const std::optional<Sample> sample = sampleAt(x, channel);
        return sample ? std::optional<double>(*sample) : std::nullopt;
    }
    // The position whose time is 0: the trigger sample's, in roll the newest sample's.
    double timeZero() const
    {
        return triggerPosition != NoTrigger ? triggerPosition : double(firstPosition) + double(samples.size()) - 1;
    }
    // The time at position, from time 0, at rate samples a second.
    double secondsAt(double position, double rate) const { return secondsFrom(position, timeZero(), rate); }

    // The part of the sweep from position from to position to (either way
    // round), the samples nearest both ends included, at their own positions:
    // what the figures of a gate between two cursors are measured over.
    // Empty where the part lies beside the sweep.
    Sweep between(double from, double to) const
    {
        Sweep part = *this;
        const double low = std::max(std::round(std::min(from, to)), double(firstPosition));
        const double high
            = std::min(std::round(std::max(from, to)), double(firstPosition) + double(samples.size()) - 1);
        const auto cut = [&](auto& taken) {
            if (taken.empty() || low > high) {
                taken.clear();
                return;
            }
            const auto first = std::ptrdiff_t(low - firstPosition), last = std::ptrdiff_t(high - firstPosition);
            taken.assign(taken.begin() + first, taken.begin() + last + 1);
        };
        cut(part.samples);
        cut(part.samplesB);
        cut(part.fine);
        cut(part.fineB);
        part.firstPosition = low > high ? firstPosition : std::int32_t(low);
        return part;
    }
};
