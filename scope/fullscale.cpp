#include "scope/fullscale.h"

#include <algorithm>
#include <cmath>

void VoltScale::setReferenceVolts(double volts)
{
    m_referenceVolts = std::clamp(volts, MinReferenceVolts, MaxReferenceVolts);
}

SampleSpan spanOf(const WireSettings& settings)
{
    if (WireFormats::wordBytes(settings.format) < 2)
        return {};
    const double counts = std::ldexp(1.0, settings.bits);
    return {settings.format == WireFormat::S16le ? -counts / 2 : 0, counts};
}
