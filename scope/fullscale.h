#pragma once
// The samples' scale as the chart shows it: 256 bits span the reference
// voltage, 5 V unless the user sets the board's own.
constexpr double FullScaleBits = 256;
constexpr double DefaultReferenceVolts = 5;
constexpr double MinReferenceVolts = 0.001;
constexpr double MaxReferenceVolts = 1000;

// One setting for the whole program, read wherever a volt figure is made; the
// GUI thread alone sets and reads it. Clamped to MinReferenceVolts..MaxReferenceVolts.
double referenceVolts();
void setReferenceVolts(double volts);

// Volts of a sample value.
inline double voltsOf(double bits)
{
    return bits * referenceVolts() / FullScaleBits;
}
