/*
 * Works out a signal's samples one after another from its settings. compute() takes the next place
 * in the sequence from m_n, applies the delay, shapes the wave and adds noise. The constructor
 * stores one period in advance when the wave repeats after a whole number of samples, and next()
 * replays it unless noise is on.
 */
#include "tools/signalsource.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double PulseDuty = 0.1;
}

SignalSource::SignalSource(SignalSettings settings, std::uint32_t seed)
    : m_settings(settings),
      m_seed(seed)
{
    const double samples = m_settings.periodSamples;
    if (m_settings.wave != Waveform::Noise && samples == std::floor(samples) && samples <= 1e6) {
        m_period.resize(static_cast<std::size_t>(samples));
        // compute() moves m_n on by one whole period here, so with noise on, next() still begins
        // at the wave's start.
        for (auto& s : m_period)
            s = compute();
    }
}

namespace {
// -1..1 from a place in the sequence (splitmix64).
double noiseAt(std::int64_t place, std::uint32_t seed)
{
    std::uint64_t z = std::uint64_t(place) + (std::uint64_t(seed) << 32) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return double(z >> 11) / double(1ULL << 53) * 2 - 1;
}
}

std::int32_t SignalSource::compute()
{
    const double at = double(m_n++) - m_settings.delaySamples;
    double phase = std::fmod(at, m_settings.periodSamples) / m_settings.periodSamples; // 0..1
    // fmod keeps the sign: 62.5 samples late in a period of 250, the first sample has -0.25, which
    // becomes 0.75.
    if (phase < 0)
        phase += 1;
    double unit = 0; // -1..1
    switch (m_settings.wave) {
    case Waveform::Sine: unit = std::sin(2 * Pi * phase); break;
    case Waveform::Square: unit = phase < 0.5 ? 1 : -1; break;
    case Waveform::Triangle: unit = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
    case Waveform::Sawtooth: unit = 2 * phase - 1; break;
    case Waveform::Pulse: unit = phase < PulseDuty ? 1 : -1; break;
    case Waveform::Noise: unit = noiseAt(std::llround(at), m_seed); break;
    }
    long value = std::lround(m_settings.offset + m_settings.amplitude * unit);
    if (m_settings.noiseBits > 0) {
        // Its own sequence (another seed), so noise on a noise wave is not the wave again.
        const double u = (noiseAt(std::llround(at), m_seed + 1) + 1) / 2; // 0..1
        // With 3 bits, u * 7 truncates to 0..6 and shifts to -3..3; min catches a product rounded
        // up to 7.
        value += std::min(long(u * (2 * m_settings.noiseBits + 1)), 2L * m_settings.noiseBits) - m_settings.noiseBits;
    }
    return std::int32_t(std::clamp(value, long(m_settings.low), long(m_settings.high)));
}
