/*
 * Parses a typed trigger level into whole counts, taking a comma or a point in voltages.
 */
#include "scope/levelentry.h"

#include "scope/fullscale.h"

#include <cmath>

std::optional<int> levelFromEntry(const QString& text, double fullScaleVolts, const SampleSpan& span)
{
    QString entry = text.trimmed();
    const bool volts = entry.endsWith(QLatin1Char('V'), Qt::CaseInsensitive);
    if (volts)
        entry.chop(1);
    entry = entry.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double bits = 0;
    if (volts) {
        const double v = entry.toDouble(&ok);
        // With 5 V over 256 counts, 2.05 V is 104.96 and rounds to 105.
        bits = std::round(v * span.counts / fullScaleVolts);
    } else {
        bits = entry.toInt(&ok);
    }
    // The negated range test also refuses NaN.
    if (!ok || !(bits >= span.low && bits <= span.high()))
        return std::nullopt;
    return int(bits);
}
