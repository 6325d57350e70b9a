#pragma once
// The waveforms the signal generator plays, one 8-bit sample per packet.
#include <cstdint>
#include <random>

enum class Waveform { Sine, Square, Triangle, Sawtooth, Pulse, Noise };

struct SignalSpec {
    Waveform wave = Waveform::Sine;
    double periodSamples = 250; // two periods per sweep of 500
    double amplitude = 100;     // 0..255, half the peak-to-peak swing
    double offset = 128;        // 0..255, the middle of the swing
};

// The samples of a signal in order; noise is a fixed pseudo-random sequence.
class SignalSource {
public:
    explicit SignalSource(SignalSpec spec, std::uint32_t seed = 1) : spec_(spec), rng(seed) {}
    // The next sample, limited to 0..255.
    std::uint8_t next();
    const SignalSpec& spec() const { return spec_; }

private:
    SignalSpec spec_;
    std::uint64_t n = 0;
    std::mt19937 rng;
};
