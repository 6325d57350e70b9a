#pragma once
// The samples' scale as the chart shows it: 256 bits span the reference
// voltage, 5 V unless the user sets the board's own.
constexpr double FullScaleBits = 256;
constexpr double DefaultReferenceVolts = 5;
constexpr double MinReferenceVolts = 0.001;
constexpr double MaxReferenceVolts = 1000;

// One channel's scale in volts. The window owns one a channel and hands it
// to whatever makes a volt figure of that channel's samples.
class VoltScale {
public:
    double referenceVolts() const { return m_referenceVolts; }
    // Clamped to MinReferenceVolts..MaxReferenceVolts.
    void setReferenceVolts(double volts);

    // Volts of a sample value.
    double voltsOf(double bits) const { return bits * m_referenceVolts / FullScaleBits; }

private:
    double m_referenceVolts = DefaultReferenceVolts;
};
