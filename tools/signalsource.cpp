#include "tools/signalsource.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double PulseDuty = 0.1;
}

SignalSource::SignalSource(SignalSettings settings, std::uint32_t seed)
    : m_settings(settings),
      m_rng(seed)
{
    const double samples = m_settings.periodSamples;
    if (m_settings.wave != Waveform::Noise && samples == std::floor(samples) && samples <= 1e6) {
        m_period.resize(static_cast<std::size_t>(samples));
        for (auto& s : m_period)
            s = compute();
    }
}

std::uint8_t SignalSource::compute()
{
    const double phase = std::fmod(double(m_n++), m_settings.periodSamples) / m_settings.periodSamples; // 0..1
    double unit = 0; // -1..1
    switch (m_settings.wave) {
    case Waveform::Sine: unit = std::sin(2 * Pi * phase); break;
    case Waveform::Square: unit = phase < 0.5 ? 1 : -1; break;
    case Waveform::Triangle: unit = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
    case Waveform::Sawtooth: unit = 2 * phase - 1; break;
    case Waveform::Pulse: unit = phase < PulseDuty ? 1 : -1; break;
    case Waveform::Noise: unit = std::uniform_real_distribution<double>(-1, 1)(m_rng); break;
    }
    return static_cast<std::uint8_t>(
        std::clamp(std::lround(m_settings.offset + m_settings.amplitude * unit), 0L, 255L));
}
