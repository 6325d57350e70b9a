/*
 * Clamps a channel's reference voltage: 0 V becomes 0.001 V.
 */
#include "scope/fullscale.h"

#include <algorithm>

void VoltScale::setReferenceVolts(double volts)
{
    m_referenceVolts = std::clamp(volts, MinReferenceVolts, MaxReferenceVolts);
}
