#pragma once
// The waveforms the signal generator plays, one sample a frame, within the
// wire format's full scale (a byte's by default).
#include <cstdint>
#include <vector>

enum class Waveform { Sine, Square, Triangle, Sawtooth, Pulse, Noise };

struct SignalSettings {
    Waveform wave = Waveform::Sine;
    double periodSamples = 250; // two periods per sweep of 500
    double amplitude = 100; // half the peak-to-peak swing
    double offset = 128; // the middle of the swing
    double delaySamples = 0; // the wave runs this many samples late (noise: rounded)
    // Uniform noise of up to this many bits either way on every sample, from
    // the sample's place (so a delayed copy carries the same noise): the
    // sweeps of a repeating wave then differ as a real input's do.
    int noiseBits = 0;
    // The values the wire can carry; a sample beyond them is limited to them.
    std::int32_t low = 0;
    std::int32_t high = 255;
};

// The samples of a signal in order; noise is a fixed pseudo-random sequence,
// each value given by its place in it, so that a delayed copy repeats it.
class SignalSource {
public:
    explicit SignalSource(SignalSettings settings, std::uint32_t seed = 1);
    // The next sample, limited to low..high.
    std::int32_t next()
    {
        if (m_period.empty() || m_settings.noiseBits > 0)
            return compute();
        const std::int32_t s = m_period[m_at];
        m_at = m_at + 1 == m_period.size() ? 0 : m_at + 1;
        return s;
    }
    const SignalSettings& settings() const { return m_settings; }

private:
    std::int32_t compute();

    SignalSettings m_settings;
    std::uint64_t m_n = 0;
    std::uint32_t m_seed;
    // A whole-numbered period of a repeating wave, worked out once and replayed.
    std::vector<std::int32_t> m_period;
    std::size_t m_at = 0;
};
