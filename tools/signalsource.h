#pragma once
// The waveforms the signal generator plays, one 8-bit sample per packet.
#include <cstdint>
#include <random>
#include <vector>

enum class Waveform { Sine, Square, Triangle, Sawtooth, Pulse, Noise };

struct SignalSettings {
    Waveform wave = Waveform::Sine;
    double periodSamples = 250; // two periods per sweep of 500
    double amplitude = 100;     // 0..255, half the peak-to-peak swing
    double offset = 128;        // 0..255, the middle of the swing
};

// The samples of a signal in order; noise is a fixed pseudo-random sequence.
class SignalSource {
public:
    explicit SignalSource(SignalSettings settings, std::uint32_t seed = 1);
    // The next sample, limited to 0..255.
    std::uint8_t next()
    {
        if (period.empty())
            return compute();
        const std::uint8_t s = period[at];
        at = at + 1 == period.size() ? 0 : at + 1;
        return s;
    }
    const SignalSettings& settings() const { return shape; }

private:
    std::uint8_t compute();

    SignalSettings shape;
    std::uint64_t n = 0;
    std::mt19937 rng;
    // A whole-numbered period of a repeating wave, worked out once and replayed.
    std::vector<std::uint8_t> period;
    std::size_t at = 0;
};
