#include "scope/fullscale.h"

#include <algorithm>
#include <cmath>

void VoltScale::setReferenceVolts(double volts)
{
    m_referenceVolts = std::clamp(volts, MinReferenceVolts, MaxReferenceVolts);
    follow();
}

bool spanFollowsValues(const WireSettings& settings)
{
    return WireFormats::wordBytes(settings.format) == 0;
}

SampleSpan spanCovering(double low, double high)
{
    const bool below = low < 0;
    // The largest distance from the span's start (0, or the middle about 0).
    const double reach = below ? std::max(-low, high + 1) * 2 : high + 1;
    double counts = 16;
    // A span the trigger slider's whole numbers can hold.
    while (counts < reach && counts < 0x1p31)
        counts *= 2;
    return {below ? -counts / 2 : 0, counts};
}

SampleSpan spanOf(const WireSettings& settings)
{
    if (spanFollowsValues(settings))
        return {0, 1024};
    if (WireFormats::wordBytes(settings.format) < 2)
        return {};
    const double counts = std::ldexp(1.0, settings.bits);
    return {settings.format == WireFormat::S16le ? -counts / 2 : 0, counts};
}

namespace {
// Where PCM's 0 lies: an unsigned span's middle, a signed span's 0.
double pcmZero(const SampleSpan& span)
{
    return span.low < 0 ? 0 : span.middle();
}
}

std::int16_t pcmOf(double value, const SampleSpan& span)
{
    return std::int16_t(std::clamp(std::lround((value - pcmZero(span)) * 65536 / span.counts), -32768L, 32767L));
}

double countOf(std::int16_t pcm, const SampleSpan& span)
{
    return double(pcm) * span.counts / 65536 + pcmZero(span);
}
