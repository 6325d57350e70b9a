/*
 * Picks a time axis's unit by its span: 0.02 s reads as 20 ms.
 */
#include "scope/timeunit.h"

TimeUnit timeUnitFor(double spanSeconds)
{
    if (spanSeconds >= 1)
        return {1, QStringLiteral("s")};
    if (spanSeconds >= 1e-3)
        return {1e3, QStringLiteral("ms")};
    return {1e6, QStringLiteral("\u00B5s")};
}
