#include "scope/fullscale.h"

#include <algorithm>

namespace {
double& referenceSetting()
{
    static double volts = DefaultReferenceVolts;
    return volts;
}
}

double referenceVolts()
{
    return referenceSetting();
}

void setReferenceVolts(double volts)
{
    referenceSetting() = std::clamp(volts, MinReferenceVolts, MaxReferenceVolts);
}
