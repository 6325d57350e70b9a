/*
 * Turns plain figures into the German texts of the status line's fields. The functions build their
 * strings from left to right with small helpers that format decimals, turn bits into volts through
 * a VoltScale, or add a rate, a frequency or a cursor's levels. Nothing is remembered between
 * calls and no order of calls is needed: a text depends on the parameters and on the translator
 * that QCoreApplication::translate asks. Figures that may be missing arrive as optionals, and a
 * missing one drops its part, shows a dash or turns times into counts of samples.
 */
#include "scope/statustexts.h"

#include "scope/timeunit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
// Brings its own blanks, so callers add none around it.
const QString Dot = QStringLiteral(" \u00B7 ");

// QString::number ignores the locale, which keeps the decimal point a "." under a German system
// too.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Callers also pass differences of bits, such as max - min, so voltsOf has to be a plain factor
// without an offset for those to come out right. The suffix follows the number directly and must
// bring any blank itself.
QString volts(double bits, const VoltScale& scale)
{
    return fixed(scale.voltsOf(bits), 2) + QLatin1String(scale.unitSuffix());
}
}

QString portFieldText(bool open, const std::string& devicePath, std::int32_t baudRate)
{
    if (!open)
        return QCoreApplication::translate("StatusTexts", "Geschlossen");
    return QString::fromStdString(devicePath) + Dot + QString::number(baudRate) + QStringLiteral(" Bd");
}

QString flowFieldText(const FlowFigures& flow)
{
    if (!flow.open)
        return {};
    // The pace outside roll; in roll the whole text is replaced below.
    QString pace = fixed(flow.sweepsPerSecond, 1) + QCoreApplication::translate("StatusTexts", " Sweeps/s");
    if (flow.rollSamples) {
        const std::optional<double>& rate = flow.samplesPerSecond;
        QString span = QString::number(*flow.rollSamples) + QStringLiteral(" Samples");
        // Without a positive rate the division has no meaning and the span stays a count of
        // samples. With one, 5000 samples at 10000 a second are 0.5 s, which a unit of 1000 per
        // second shows as 500.0.
        if (rate && *rate > 0) {
            const double seconds = *flow.rollSamples / *rate;
            const TimeUnit unit = timeUnitFor(seconds);
            span = fixed(seconds * unit.perSecond, 1) + QLatin1Char(' ') + unit.name;
        }
        pace = QCoreApplication::translate("StatusTexts", "Rollen") + Dot + span
            + QCoreApplication::translate("StatusTexts", " sichtbar");
    }
    // Part of the pace, so it disappears together with it once the data stops.
    if (flow.filledPercent)
        pace += Dot + QCoreApplication::translate("StatusTexts", "Sweep %1 %").arg(*flow.filledPercent);
    // "Keine Daten" replaces both throughput and pace, while the losses added below stay visible.
    // A kB is 1000 bytes here: 11520 bytes a second read 11.5 kB/s.
    QString text = flow.dataInLastSecond ? fixed(flow.bytesPerSecond / 1000, 1) + QStringLiteral(" kB/s") + Dot + pace
                                         : QCoreApplication::translate("StatusTexts", "Keine Daten");
    // Appends to text in place, so the order of the calls is the order on screen. A count of zero
    // leaves no trace, and exactly 1 takes the singular.
    auto add = [&text](std::uint64_t count, const char* one, const char* many) {
        if (count > 0)
            text += Dot + QString::number(count) + QLatin1Char(' ')
                + QCoreApplication::translate("StatusTexts", count == 1 ? one : many);
    };
    // The lambda passes translate a pointer, which lupdate cannot read a text from;
    // QT_TRANSLATE_NOOP marks the literals so that they reach the translation files.
    add(flow.losses.overruns, QT_TRANSLATE_NOOP("StatusTexts", "Überlauf"),
        QT_TRANSLATE_NOOP("StatusTexts", "Überläufe"));
    add(flow.losses.frameErrors, QT_TRANSLATE_NOOP("StatusTexts", "Rahmenfehler"),
        QT_TRANSLATE_NOOP("StatusTexts", "Rahmenfehler"));
    add(flow.losses.parityErrors, QT_TRANSLATE_NOOP("StatusTexts", "Paritätsfehler"),
        QT_TRANSLATE_NOOP("StatusTexts", "Paritätsfehler"));
    add(flow.losses.droppedFrames, QT_TRANSLATE_NOOP("StatusTexts", "Rahmen verworfen"),
        QT_TRANSLATE_NOOP("StatusTexts", "Rahmen verworfen"));
    add(flow.losses.skippedLines, QT_TRANSLATE_NOOP("StatusTexts", "Zeile übersprungen"),
        QT_TRANSLATE_NOOP("StatusTexts", "Zeilen übersprungen"));
    // The int is converted to the unsigned type of the counters and must not be negative, or it
    // would show as a huge count.
    add(std::uint64_t(flow.unshownChannels), QT_TRANSLATE_NOOP("StatusTexts", "Kanal nicht gezeigt"),
        QT_TRANSLATE_NOOP("StatusTexts", "Kanäle nicht gezeigt"));
    return text;
}

namespace {
// A relative uncertainty in per cent, rounded up to one significant digit.
QString uncertaintyText(double share)
{
    // The floor keeps log10 away from zero, where it gives minus infinity, and figures below
    // 0.0001 would print with an exponent.
    const double percent = std::max(100 * share, 1e-4);
    // The power of ten of the first digit: 0.234 % gives 0.1.
    const double unit = std::pow(10.0, std::floor(std::log10(percent)));
    // Rounds up so that the uncertainty is not understated: 0.234 / 0.1 is 2.34, which becomes 3
    // and shows as 0.3 %. The tiny subtraction keeps a quotient that is whole but for floating
    // point noise, such as 3.0000000000000004, from becoming 4.
    const double shown = std::ceil(percent / unit - 1e-9) * unit;
    return QStringLiteral(" \u00B1") + QString::number(shown, 'g', 1) + QStringLiteral(" %");
}

QString rateText(const TriggerFigures& trigger)
{
    // Non-empty results start with Dot and the silent case is an empty string, so the caller can
    // append the result without a test.
    if (!trigger.samplesPerSecond)
        return trigger.showRate ? Dot + QCoreApplication::translate("StatusTexts", "Abtastrate unbekannt") : QString();
    const double rate = *trigger.samplesPerSecond;
    // A set rate carries no uncertainty and drops its decimals from 100 on: 50 reads 50.00, 9600
    // reads 9600. A measured one keeps a decimal there, 9600.0.
    if (trigger.rateSet)
        return Dot + QString::number(rate, 'f', rate < 100 ? 2 : 0) + QStringLiteral(" Samples/s ")
            + QCoreApplication::translate("StatusTexts", "eingestellt");
    return Dot + QString::number(rate, 'f', rate < 100 ? 2 : 1) + QStringLiteral(" Samples/s ")
        + QCoreApplication::translate("StatusTexts", "gemessen")
        + (trigger.rateUncertainty ? uncertaintyText(*trigger.rateUncertainty) : QString());
}
}

QString triggerFieldText(const TriggerFigures& trigger, const VoltScale& scale)
{
    // Leaves before the Auto and holdoff parts as well; just the rate follows.
    if (trigger.roll)
        return QCoreApplication::translate("StatusTexts", "Rollen, ohne Trigger") + rateText(trigger);
    const QString edge = trigger.mode == TriggerMode::Rising ? QStringLiteral("\u2191")
        : trigger.mode == TriggerMode::Falling               ? QStringLiteral("\u2193")
                                                             : QString();
    // The blank belongs to the arrow, so that without a source and an edge the text reads "Trigger
    // 128" and not with two blanks.
    const QString arrow
        = trigger.source + edge + (trigger.source.isEmpty() && edge.isEmpty() ? QString() : QStringLiteral(" "));
    // A value in its own unit is its own figure, with no volts beside it.
    QString text = scale.ownUnit()
        ? QCoreApplication::translate("StatusTexts", "Trigger %1%2").arg(arrow).arg(trigger.level)
        : QCoreApplication::translate("StatusTexts", "Trigger %1%2 (%3)")
              .arg(arrow)
              .arg(trigger.level)
              .arg(volts(trigger.level, scale));
    if (trigger.autoRun)
        text += Dot + QStringLiteral("Auto");
    // 480 samples at 9600 a second read 50.0 ms. The factor 1000.0 makes the product a double, so
    // a long holdoff cannot overflow the integer.
    if (trigger.holdoff > 0) {
        const std::optional<double>& rate = trigger.samplesPerSecond;
        text += Dot + QCoreApplication::translate("StatusTexts", "Holdoff ")
            + (rate && *rate > 0 ? fixed(1000.0 * trigger.holdoff / *rate, 1) + QStringLiteral(" ms")
                                 : QString::number(trigger.holdoff) + QStringLiteral(" Samples"));
    }
    // There is no default: a state added to TriggerState needs its own case here, or the field
    // says nothing about it.
    switch (trigger.state) {
    case TriggerState::Closed: break;
    case TriggerState::NoData: text += Dot + QCoreApplication::translate("StatusTexts", "wartet"); break;
    case TriggerState::Triggered: text += Dot + QCoreApplication::translate("StatusTexts", "ausgelöst"); break;
    // The span comes from StreamMonitor's idle samples of the last second, which sends 0 and 0
    // when it saw none.
    case TriggerState::Waiting:
        text += Dot
            + QCoreApplication::translate("StatusTexts", "wartet: Signal %1…%2")
                  .arg(trigger.signalLow)
                  .arg(trigger.signalHigh);
        break;
    case TriggerState::Swapped:
        text += Dot + QCoreApplication::translate("StatusTexts", "Paarung vertauscht? Ctrl+K");
        break;
    case TriggerState::TextLines:
        text += Dot
            + QCoreApplication::translate(
                "StatusTexts", "Textzeilen statt Samples: Serial.write() statt print()? Oder Ctrl+Shift+T");
        break;
    case TriggerState::Filling: text += Dot + QCoreApplication::translate("StatusTexts", "füllt Vortrigger"); break;
    case TriggerState::Held:
        text += Dot + QCoreApplication::translate("StatusTexts", "gehalten – Start für den nächsten");
        break;
    case TriggerState::Halted:
        text += Dot + QCoreApplication::translate("StatusTexts", "angehalten – Start fährt fort");
        break;
    }
    return text + rateText(trigger);
}

namespace {
// Rate over period: 10000 samples a second and a period of 100 samples give 100.0 Hz. A period
// that is present is divided by as it stands, so it must not be zero.
QString frequencyText(std::optional<double> periodSamples, std::optional<double> samplesPerSecond)
{
    return periodSamples && samplesPerSecond && *samplesPerSecond > 0
        ? fixed(*samplesPerSecond / *periodSamples, 1) + QStringLiteral(" Hz")
        : QStringLiteral("\u2013");
}
}

QString measurementFieldText(const std::optional<SweepMeasurement>& sweep, const VoltScale& scale,
    std::optional<double> samplesPerSecond, bool lossy, const std::optional<FrequencyReading>& counter)
{
    if (!sweep)
        return {};
    // Built ahead of the text because both returns below end with it.
    QString mark = lossy ? Dot + QCoreApplication::translate("StatusTexts", "Sweep mit Datenverlust") : QString();
    // Put in front of the loss mark so that the doubt stands right beside the frequency it
    // concerns.
    if (counter && counter->undersampled)
        mark = QCoreApplication::translate("StatusTexts", " Unterabtastung?") + mark;
    // A counter without a period does not fall back to the sweep's: the frequency becomes a dash
    // even if the sweep has a period.
    const std::optional<double> periodSamples = counter ? counter->periodSamples : sweep->periodSamples;
    const QString gap = QStringLiteral("  ");
    QString text = QStringLiteral("Min ") + volts(sweep->min, scale) + gap + QStringLiteral("Max ")
        + volts(sweep->max, scale) + gap + QStringLiteral("Vpp ") + volts(sweep->max - sweep->min, scale) + gap
        + QCoreApplication::translate("StatusTexts", "Mittel ") + volts(sweep->mean, scale) + gap
        + QStringLiteral("f ");
    text += frequencyText(periodSamples, samplesPerSecond);
    // The period in samples needs no rate, so a known period without a rate still reads "f – (96
    // Samples)".
    if (!periodSamples)
        return text + mark;
    // A period of 96 reads 96 and one of 96.04 reads 96.0, so the decimal alone shows that it is
    // not whole.
    const double period = *periodSamples;
    // Whole periods without decimals, others with one.
    const QString samples = period == double(qRound64(period)) ? QString::number(qRound64(period)) : fixed(period, 1);
    return text + QStringLiteral(" (") + samples + QStringLiteral(" Samples)") + mark;
}

QString channelFieldText(const QString& name, const std::optional<SweepMeasurement>& sweep, const VoltScale& scale,
    std::optional<double> samplesPerSecond, const std::optional<FrequencyReading>& counter)
{
    if (!sweep)
        return {};
    // The counter takes precedence as in measurementFieldText, but its undersampling flag is not
    // shown in this short form.
    const std::optional<double> periodSamples = counter ? counter->periodSamples : sweep->periodSamples;
    const QString gap = QStringLiteral("  ");
    return name + gap + QStringLiteral("Vpp ") + volts(sweep->max - sweep->min, scale) + gap
        + QCoreApplication::translate("StatusTexts", "Mittel ") + volts(sweep->mean, scale) + gap + QStringLiteral("f ")
        + frequencyText(periodSamples, samplesPerSecond);
}

namespace {
// Separates the channels within one part of a text, where Dot separates the parts.
const QString ChannelGap = QStringLiteral(" / ");

// A's level at a point, and B's after it where the sweep has two channels.
QString levelText(const TracePoint& point, const VoltScales& scales)
{
    auto one = [](const std::optional<double>& bits, const VoltScale& scale) {
        return bits ? volts(*bits, scale) : QStringLiteral("\u2013");
    };
    // A missing level of A becomes a dash instead of being left out, so B's value cannot be taken
    // for A's: "– / 1.20 V".
    QString text = one(point.bits, scales.a()) + (point.bitsB ? ChannelGap + one(point.bitsB, scales.b()) : QString());
    for (const double bits : point.more)
        text += ChannelGap + volts(bits, scales.a());
    return text;
}

// Samples as a whole number, or with two decimals where a cursor sits on an
// edge between them.
QString samplesText(double samples)
{
    // 12 reads 12, and 12.5 reads 12.50.
    return samples == std::round(samples) ? QString::number(std::lround(samples)) : fixed(samples, 2);
}

// A time in the unit of span, or the position in samples without a rate.
QString positionText(double position, double zeroPosition, std::optional<double> rate, double spanSeconds)
{
    // Without a rate the position counts from the sweep's left end and zeroPosition is not used.
    if (!rate || *rate <= 0)
        return samplesText(position);
    // The unit follows the span handed in, not this position's own time, so that both cursors of a
    // field share one unit.
    const TimeUnit unit = timeUnitFor(spanSeconds);
    return fixed(secondsFrom(position, zeroPosition, *rate) * unit.perSecond, 2) + QLatin1Char(' ') + unit.name;
}
}

QString cursorFieldText(const TracePoint& a, const TracePoint& b, double zeroPosition,
    std::optional<double> samplesPerSecond, const VoltScales& scales)
{
    const bool timed = samplesPerSecond && *samplesPerSecond > 0;
    // Signed: negative when B lies to the left of A.
    const double samples = b.position - a.position;
    // The largest of both times and their distance, as the distance wins when the cursors lie on
    // either side of the zero: -3 ms and 4 ms are 7 ms apart. The test for timed matches the one
    // in positionText, so positions and Δt switch to samples together.
    const double span = timed ? std::max({std::fabs(secondsFrom(a.position, zeroPosition, *samplesPerSecond)),
                            std::fabs(secondsFrom(b.position, zeroPosition, *samplesPerSecond)),
                            std::fabs(samples / *samplesPerSecond)})
                              : 0;
    // arg with two texts fills both places in one pass, so nothing inserted for the first is
    // searched for the second.
    QString text = QStringLiteral("A %1 %2").arg(
                       positionText(a.position, zeroPosition, samplesPerSecond, span), levelText(a, scales))
        + Dot
        + QStringLiteral("B %1 %2").arg(
            positionText(b.position, zeroPosition, samplesPerSecond, span), levelText(b, scales))
        + Dot;
    if (timed) {
        const TimeUnit unit = timeUnitFor(span);
        text += QStringLiteral("\u0394t %1 %2").arg(fixed(samples / *samplesPerSecond * unit.perSecond, 2), unit.name);
        // Cursors on the same position have no frequency, and the division would be by zero. The
        // frequency drops the sign that Δt keeps: 77 samples at 10000 a second give 129.9 Hz in
        // either direction.
        if (samples != 0)
            text += Dot + QStringLiteral("1/\u0394t %1 Hz").arg(fixed(*samplesPerSecond / std::fabs(samples), 1));
    } else {
        text += QStringLiteral("\u0394t %1 Samples").arg(samplesText(samples));
    }
    if (a.bits && b.bits)
        text += Dot + QStringLiteral("\u0394V %1").arg(volts(*b.bits - *a.bits, scales.a()));
    // A's levels are tested again because this part continues the ΔV begun above; without that,
    // the separator would follow Δt directly.
    if (a.bits && b.bits && a.bitsB && b.bitsB)
        text += ChannelGap + volts(*b.bitsB - *a.bitsB, scales.b());
    // Channels are paired by index, and the shorter list sets the end where the two points carry
    // different numbers of them.
    for (std::size_t k = 0; a.bits && b.bits && k < std::min(a.more.size(), b.more.size()); ++k)
        text += ChannelGap + volts(b.more[k] - a.more[k], scales.a());
    return text;
}

QString levelCursorFieldText(double a, double b, const VoltScale& scale)
{
    // The difference is B minus A, negative when B is the lower level.
    return QCoreApplication::translate("StatusTexts", "Pegel ") + QStringLiteral("A ") + volts(a, scale) + Dot
        + QStringLiteral("B ") + volts(b, scale) + Dot + QStringLiteral("\u0394V %1").arg(volts(b - a, scale));
}

QString cursorHintText(bool times, bool levels)
{
    // Joining a list puts the separator just between two hints; with no cursor on, the result is
    // an empty string.
    QStringList parts;
    if (times)
        parts << QCoreApplication::translate("StatusTexts", "Rechtsklick A · Umschalt+Rechtsklick B · Tab wechselt");
    if (levels)
        parts << QCoreApplication::translate(
            "StatusTexts", "Strg+Rechtsklick Pegel A · Strg+Umschalt+Rechtsklick Pegel B");
    return parts.join(Dot);
}

QString pointerFieldText(
    const TracePoint& at, double zeroPosition, std::optional<double> samplesPerSecond, const VoltScales& scales)
{
    const bool timed = samplesPerSecond && *samplesPerSecond > 0;
    // With a single point the span is its own distance from the zero, so the unit changes as the
    // pointer moves.
    const double span = timed ? std::fabs(secondsFrom(at.position, zeroPosition, *samplesPerSecond)) : 0;
    // Without a rate the pointer names the nearest sample, 140.4 as 140, where cursors keep two
    // decimals.
    QString text = QCoreApplication::translate("StatusTexts", "Zeiger ")
        + (timed ? positionText(at.position, zeroPosition, samplesPerSecond, span)
                 : QStringLiteral("Sample %1").arg(std::lround(at.position)));
    // The bits get no fixed number of decimals: 140 stays 140, and a level drawn between samples
    // may read 140.5.
    if (at.bits)
        text += Dot + QStringLiteral("%1 Bit %2").arg(*at.bits).arg(volts(*at.bits, scales.a()));
    if (at.bits && at.bitsB)
        text += ChannelGap + QStringLiteral("%1 Bit %2").arg(*at.bitsB).arg(volts(*at.bitsB, scales.b()));
    for (const double bits : at.more)
        text += ChannelGap + QStringLiteral("%1 Bit %2").arg(bits).arg(volts(bits, scales.a()));
    return text;
}
