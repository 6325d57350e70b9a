#include "scope/figuretexts.h"

#include "scope/fullscale.h"
#include "scope/timeunit.h"

#include <algorithm>
#include <cmath>

namespace {
QString significant(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const int decimals = std::clamp(3 - int(std::floor(std::log10(std::fabs(value)))), 0, 6);
    return QString::number(value, 'f', decimals);
}

bool isTime(Figure figure)
{
    switch (figure) {
    case Figure::Period:
    case Figure::PositiveWidth:
    case Figure::NegativeWidth:
    case Figure::RiseTime:
    case Figure::FallTime: return true;
    default: return false;
    }
}
}

QString figureName(Figure figure)
{
    static const char* const names[FigureCount] = {"Frequenz", "Periode", "Vpp", "Min", "Max", "Mittel", "Effektivwert",
        "Amplitude", "Breite positiv", "Breite negativ", "Tastgrad", "Anstiegszeit", "Abfallzeit"};
    return QString::fromUtf8(names[std::size_t(figure)]);
}

QString figureText(Figure figure, const std::optional<double>& value, std::optional<double> samplesPerSecond)
{
    if (!value)
        return QStringLiteral("\u2013");
    const double v = *value;
    const bool timed = samplesPerSecond && *samplesPerSecond > 0;
    if (figure == Figure::Duty)
        return significant(v) + QStringLiteral(" %");
    if (figure == Figure::Frequency)
        return timed ? significant(v * *samplesPerSecond) + QStringLiteral(" Hz")
                     : significant(v) + QStringLiteral(" /Sample");
    if (isTime(figure)) {
        if (!timed)
            return significant(v) + QStringLiteral(" Samples");
        const double seconds = v / *samplesPerSecond;
        const TimeUnit unit = timeUnitFor(std::fabs(seconds));
        return significant(seconds * unit.perSecond) + QLatin1Char(' ') + unit.name;
    }
    return significant(voltsOf(v)) + QStringLiteral(" V");
}
