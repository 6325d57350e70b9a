#pragma once
// The samples' scale as the chart shows it: a sweep spans SweepLength samples
// (the engine's), 256 bits span 5 V.
constexpr double FullScaleBits = 256;
constexpr double FullScaleVolts = 5;

// Volts of a sample value.
constexpr double voltsOf(double bits)
{
    return bits * FullScaleVolts / FullScaleBits;
}
