#include "scope/mathchannel.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

bool isFilter(MathOperation operation)
{
    return operation == MathOperation::Average || operation == MathOperation::LowPass
        || operation == MathOperation::HighPass;
}

namespace {
// The mean of the last window samples, of fewer while fewer have come.
std::vector<double> movingAverage(const std::vector<Sample>& samples, std::size_t window)
{
    std::vector<double> values(samples.size());
    double sum = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i];
        if (i >= window)
            sum -= samples[i - window];
        values[i] = sum / double(std::min(i + 1, window));
    }
    return values;
}

// y[i] = y[i−1] + α (x[i] − y[i−1]), α = 1 − e^(−2π fc / fs): the sampled RC
// low-pass, whose step response is 1 − (1 − α)^(n+1); the high-pass is what
// the low-pass leaves out, x − y.
std::vector<double> firstOrder(const std::vector<Sample>& samples, double cornerHz, double samplesPerSecond, bool high)
{
    const double alpha = 1 - std::exp(-2 * M_PI * cornerHz / samplesPerSecond);
    std::vector<double> values(samples.size());
    double low = samples.empty() ? 0 : samples.front();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        low += alpha * (samples[i] - low);
        values[i] = high ? samples[i] - low : low;
    }
    return values;
}
}

std::vector<double> mathValues(
    const Sweep& sweep, const MathChoice& choice, double bInA, std::optional<double> samplesPerSecond)
{
    const MathOperation operation = choice.operation;
    if (operation == MathOperation::Average)
        return movingAverage(
            sweep.samples, std::size_t(std::clamp(choice.window, MathChoice::MinWindow, MathChoice::MaxWindow)));
    if (operation == MathOperation::LowPass || operation == MathOperation::HighPass) {
        if (!samplesPerSecond || !(*samplesPerSecond > 0) || !(choice.cornerHz > 0))
            return {};
        return firstOrder(sweep.samples, choice.cornerHz, *samplesPerSecond, operation == MathOperation::HighPass);
    }
    if (operation == MathOperation::Off || !sweep.hasB())
        return {};
    const std::size_t count = std::min(sweep.samples.size(), sweep.samplesB.size());
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double a = sweep.samples[i], b = sweep.samplesB[i] * bInA;
        values[i] = operation == MathOperation::Sum ? a + b : operation == MathOperation::AMinusB ? a - b : b - a;
    }
    return values;
}

std::vector<Sample> mathDrawn(
    const std::vector<double>& values, MathOperation operation, const SampleSpan& span, bool wholeCounts)
{
    // Halved toward the picture's zero, so that a flat 0 is drawn flat; a
    // filter keeps A's scale.
    const bool halved = !isFilter(operation);
    const double zero
        = operation == MathOperation::Sum || operation == MathOperation::Average || operation == MathOperation::LowPass
        ? 0
        : span.middle();
    std::vector<Sample> drawn(values.size());
    std::transform(values.begin(), values.end(), drawn.begin(), [zero, halved, wholeCounts, &span](double v) {
        const double scaled = halved ? v / 2 : v;
        const double shown = !wholeCounts ? scaled : halved ? std::trunc(scaled) : std::round(scaled);
        return Sample(std::clamp(zero + shown, span.low, span.high()));
    });
    return drawn;
}

const char* mathName(MathOperation operation)
{
    switch (operation) {
    case MathOperation::Sum: return "A+B";
    case MathOperation::AMinusB: return "A\u2212B";
    case MathOperation::BMinusA: return "B\u2212A";
    case MathOperation::Average: return QT_TRANSLATE_NOOP("MathChannel", "Mittel");
    case MathOperation::LowPass: return QT_TRANSLATE_NOOP("MathChannel", "TP");
    case MathOperation::HighPass: return QT_TRANSLATE_NOOP("MathChannel", "HP");
    default: return "";
    }
}

QString mathLabel(const MathChoice& choice)
{
    QString name = isFilter(choice.operation) ? QCoreApplication::translate("MathChannel", mathName(choice.operation))
                                              : QString::fromUtf8(mathName(choice.operation));
    if (choice.operation == MathOperation::Average)
        return name + QLatin1Char(' ') + QString::number(choice.window);
    if (choice.operation == MathOperation::LowPass || choice.operation == MathOperation::HighPass)
        return name + QLatin1Char(' ') + QString::number(choice.cornerHz, 'g', 4) + QStringLiteral(" Hz");
    return name;
}
