#pragma once
// The unit a time axis reads well in: the one in which the span it shows is
// a number from 1 to below 1000 where it can be.
#include <QString>

struct TimeUnit {
    double perSecond; // the unit's count in one second
    QString name;
};
TimeUnit timeUnitFor(double spanSeconds);
