/*
 * Derives a trigger level and sweep length from a frequency reading, or a reason why not, and
 * words the result. autoSet rules out the cases without a stable picture first; autoSetText takes
 * a missing setting as the sign to show the reason.
 */
#include "scope/autoset.h"

#include "scope/sweepengine.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
constexpr double PeriodsShown = 3;
}

AutoSetOutcome autoSet(const FrequencyReading& reading)
{
    // low above high marks a reading without data. Tested first, or the negative difference would
    // pass for a small swing.
    if (reading.low > reading.high)
        return {std::nullopt, QCoreApplication::translate("AutoSet", "kein Datenstrom in der letzten Sekunde")};
    if (reading.high - reading.low < FrequencyCounter::MinSwing)
        return {std::nullopt,
            QCoreApplication::translate("AutoSet", "das Signal bleibt bei %1 Bit, keine Flanke zum Triggern")
                .arg(reading.low)};
    if (reading.spread)
        return {
            std::nullopt, QCoreApplication::translate("AutoSet", "Rauschen ohne feste Periode, kein stabiles Bild")};
    AutoSetting setting;
    // The 1 rounds a half up: 100 and 155 give 128.
    setting.level = (reading.low + reading.high + 1) / 2;
    setting.periodSamples = reading.periodSamples;
    setting.length = SweepEngine::DefaultLength;
    // A period of 250 samples gives 750; the limits can leave more or fewer than three periods in
    // view.
    if (reading.periodSamples)
        setting.length = std::clamp(std::int32_t(std::lround(PeriodsShown * *reading.periodSamples)),
            SweepEngine::MinLength, SweepEngine::MaxLength);
    return {setting, {}};
}

QString autoSetText(const AutoSetOutcome& outcome)
{
    if (!outcome.setting)
        return QCoreApplication::translate("AutoSet", "Automatisch: nichts eingestellt, %1").arg(outcome.reason);
    const AutoSetting& s = *outcome.setting;
    // Counted from the length as clamped, so it tells the periods the sweep really spans.
    const QString periods = s.periodSamples
        ? QCoreApplication::translate("AutoSet", " (%1 Perioden)").arg(double(s.length) / *s.periodSamples, 0, 'f', 1)
        : QCoreApplication::translate("AutoSet", " (keine Periode gefunden)");
    return QCoreApplication::translate(
        "AutoSet", "Automatisch: Pegel %1, steigende Flanke, %2 Samples%3, Vortrigger %4 %")
        .arg(s.level)
        .arg(s.length)
        .arg(periods)
        .arg(AutoSetting::PreTriggerPercent);
}
