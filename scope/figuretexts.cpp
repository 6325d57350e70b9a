/*
 * Converts measured figures to seconds and Hz and puts them into words. Figures arrive in samples
 * or per sample; figuresInUnits() applies the rate, and the texts rely on the caller's timed flag
 * to say whether that took place. Duty, phase, frequency and the time figures are picked out by
 * name, and whatever remains counts as a level, shown through the VoltScale.
 */
#include "scope/figuretexts.h"

#include "scope/fullscale.h"
#include "scope/timeunit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
QString significant(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // 12.3456 has exponent 1, so two decimals: 12.35. 0.05 has -2, so five. From 10000 on more
    // than four digits show, and below 0.001 the cap of six decimals costs digits.
    const int decimals = std::clamp(3 - int(std::floor(std::log10(std::fabs(value)))), 0, 6);
    return QString::number(value, 'f', decimals);
}
}

bool isTimeFigure(Figure figure)
{
    switch (figure) {
    case Figure::Period:
    case Figure::PositiveWidth:
    case Figure::NegativeWidth:
    case Figure::RiseTime:
    case Figure::FallTime:
    case Figure::Delay: return true;
    default: return false;
    }
}

QString figureName(Figure figure)
{
    // Indexed by the figure's value, so the order must be the enum's. The macro only marks the
    // texts; the translation happens on each call.
    static const char* const names[FigureCount] = {QT_TRANSLATE_NOOP("FigureTexts", "Frequenz"),
        QT_TRANSLATE_NOOP("FigureTexts", "Periode"), QT_TRANSLATE_NOOP("FigureTexts", "Vpp"),
        QT_TRANSLATE_NOOP("FigureTexts", "Min"), QT_TRANSLATE_NOOP("FigureTexts", "Max"),
        QT_TRANSLATE_NOOP("FigureTexts", "Mittel"), QT_TRANSLATE_NOOP("FigureTexts", "Effektivwert"),
        QT_TRANSLATE_NOOP("FigureTexts", "Amplitude"), QT_TRANSLATE_NOOP("FigureTexts", "Breite positiv"),
        QT_TRANSLATE_NOOP("FigureTexts", "Breite negativ"), QT_TRANSLATE_NOOP("FigureTexts", "Tastgrad"),
        QT_TRANSLATE_NOOP("FigureTexts", "Anstiegszeit"), QT_TRANSLATE_NOOP("FigureTexts", "Abfallzeit"),
        QT_TRANSLATE_NOOP("FigureTexts", "Verzögerung A→B"), QT_TRANSLATE_NOOP("FigureTexts", "Phase A→B")};
    return QCoreApplication::translate("FigureTexts", names[std::size_t(figure)]);
}

FigureValues figuresInUnits(FigureValues values, std::optional<double> samplesPerSecond)
{
    // The negated comparison also turns away a NaN rate.
    if (!samplesPerSecond || !(*samplesPerSecond > 0))
        return values;
    // At 1000 samples per second, 0.02 per sample becomes 20 Hz and 50 samples become 0.05 s;
    // converting twice would scale twice.
    for (std::size_t i = 0; i < FigureCount; ++i) {
        std::optional<double>& value = values[i];
        if (value && Figure(i) == Figure::Frequency)
            *value *= *samplesPerSecond;
        else if (value && isTimeFigure(Figure(i)))
            *value /= *samplesPerSecond;
    }
    return values;
}

bool belowResolution(Figure figure, double value, double resolution)
{
    return isTimeFigure(figure) && figure != Figure::Delay && std::fabs(value) < resolution;
}

double timeResolution(std::optional<double> samplesPerSecond)
{
    return samplesPerSecond && *samplesPerSecond > 0 ? 2 / *samplesPerSecond : 2;
}

bool isLevelFigure(Figure figure)
{
    // By exclusion: a figure added to the enum is a level until it is named here or in
    // isTimeFigure().
    return figure != Figure::Duty && figure != Figure::Phase && figure != Figure::Frequency && !isTimeFigure(figure);
}

QString figureUnit(Figure figure, bool timed)
{
    if (figure == Figure::Duty)
        return QStringLiteral("%");
    if (figure == Figure::Phase)
        return QStringLiteral("°");
    if (figure == Figure::Frequency)
        return timed ? QStringLiteral("Hz") : QStringLiteral("/Sample");
    if (isTimeFigure(figure))
        return timed ? QStringLiteral("s") : QStringLiteral("Samples");
    return QStringLiteral("V");
}

QString figureText(
    Figure figure, const std::optional<double>& value, bool timed, double resolution, const VoltScale& scale)
{
    if (!value)
        return QStringLiteral("\u2013");
    const double v = *value;
    if (figure == Figure::Duty)
        return significant(v) + QStringLiteral(" %");
    if (figure == Figure::Phase)
        return QString::number(v, 'f', 1) + QStringLiteral(" °");
    if (figure == Figure::Frequency)
        return significant(v) + (timed ? QStringLiteral(" Hz") : QStringLiteral(" /Sample"));
    if (isTimeFigure(figure)) {
        const QString below = belowResolution(figure, v, resolution) ? QStringLiteral("< ") : QString();
        // At 1000 samples per second the resolution is 0.002 s, so a rise time of 0.0015 s reads
        // as below 0.002 s.
        const double shown = below.isEmpty() ? v : resolution;
        if (!timed)
            return below + significant(shown) + QStringLiteral(" Samples");
        // The size alone picks the unit, so a negative delay keeps its sign in the number.
        const TimeUnit unit = timeUnitFor(std::fabs(shown));
        return below + significant(shown * unit.perSecond) + QLatin1Char(' ') + unit.name;
    }
    return significant(scale.voltsOf(v)) + QLatin1String(scale.unitSuffix());
}
