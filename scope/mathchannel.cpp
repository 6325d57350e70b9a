/*
 * Computes the math trace in two steps. mathValues turns a sweep and a choice into values in A's
 * bits, by a filter over one channel or by arithmetic on two, and mathDrawn maps those values onto
 * the chart's counts. mathName and mathLabel supply the text beside the trace. Nothing is kept
 * between calls, so a filter starts anew with each sweep and depends only on that sweep's samples.
 */
#include "scope/mathchannel.h"

#include "scope/voltscales.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

// mathDrawn takes the trace's scale from this and mathLabel its wording, so a new filter has to be
// listed here as well.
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
        // The running sum drops the sample that leaves the window, so the cost doesn't grow with
        // the window's length. With a window of 3, the value at i = 3 covers samples 1 to 3.
        if (i >= window)
            sum -= samples[i - window];
        // Until the window has filled, the divisor is the number of samples summed so far.
        values[i] = sum / double(std::min(i + 1, window));
    }
    return values;
}

// y[i] = y[i−1] + α (x[i] − y[i−1]), α = 1 − e^(−2π fc / fs): the sampled RC
// low-pass, whose step response is 1 − (1 − α)^(n+1); the high-pass is what
// the low-pass leaves out, x − y.
std::vector<double> firstOrder(const std::vector<Sample>& samples, double cornerHz, double samplesPerSecond, bool high)
{
    // A corner of 100 Hz at 10000 samples a second gives α of about 0.061. For positive arguments
    // α stays between 0 and 1, so the step below never overshoots its input.
    const double alpha = 1 - std::exp(-2 * M_PI * cornerHz / samplesPerSecond);
    std::vector<double> values(samples.size());
    // Starting at the first sample rather than at 0 avoids a settling curve: the first low-pass
    // value is that sample itself, the first high-pass value 0.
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
    // B's bits count in A's; the channels beside them have A's scale.
    const std::vector<Sample>& first = sweep.samplesAt(choice.first);
    // Only index 1 has a scale of its own here; each other channel counts one to one.
    const double firstInA = choice.first == 1 ? bInA : 1, secondInA = choice.second == 1 ? bInA : 1;
    // Scaling after the filter gives what scaling before it would, since both filters are linear.
    auto inA = [firstInA](std::vector<double> values) {
        for (double& v : values)
            v *= firstInA;
        return values;
    };
    if (operation == MathOperation::Average)
        return inA(
            movingAverage(first, std::size_t(std::clamp(choice.window, MathChoice::MinWindow, MathChoice::MaxWindow))));
    if (operation == MathOperation::LowPass || operation == MathOperation::HighPass) {
        // The negated comparison also turns away a NaN, which would otherwise spread through every
        // value.
        if (!samplesPerSecond || !(*samplesPerSecond > 0) || !(choice.cornerHz > 0))
            return {};
        return inA(firstOrder(first, choice.cornerHz, *samplesPerSecond, operation == MathOperation::HighPass));
    }
    // The filters have returned by now, so a missing second channel can't stop them.
    const std::vector<Sample>& second = sweep.samplesAt(choice.second);
    if (operation == MathOperation::Off || !sweep.hasB() || second.empty())
        return {};
    // Channels of unequal length are paired from the start, and the longer one's tail is left out.
    const std::size_t count = std::min(first.size(), second.size());
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double a = first[i] * firstInA, b = second[i] * secondInA;
        // The last branch takes whatever is neither Sum nor AMinusB, here BMinusA.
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
    // For bytes, a sum of 510 lands on 255, and a difference of −255 becomes −127.5, is cut to
    // −127 and lands on 1 with the middle at 128. Truncation treats both signs alike, so
    // differences of 1 and −1 both land on the middle. The clamp catches what a rescaled B pushes
    // past the span.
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
    // The macro only marks the text for translation and returns it unchanged; mathLabel does the
    // lookup in the same context.
    case MathOperation::Average: return QT_TRANSLATE_NOOP("MathChannel", "Mittel");
    case MathOperation::LowPass: return QT_TRANSLATE_NOOP("MathChannel", "TP");
    case MathOperation::HighPass: return QT_TRANSLATE_NOOP("MathChannel", "HP");
    // Off gives an empty string rather than a null pointer, so that mathLabel can convert it
    // without a check.
    default: return "";
    }
}

QString mathLabel(const MathChoice& choice)
{
    const bool filter = isFilter(choice.operation);
    QString name = filter ? QCoreApplication::translate("MathChannel", mathName(choice.operation))
                          : QString::fromUtf8(mathName(choice.operation));
    // The default pair A and B keeps the plain name, with no channel letter before a filter's.
    if (choice.first != 0 || choice.second != 1) {
        // The operation's letters are A for the first and B for the second.
        const QChar first = defaultChannelName(choice.first).front(),
                    second = defaultChannelName(choice.second).front();
        // A translated filter name may itself contain an A or a B, so it gets the letter in front
        // and its own letters are left alone. An operation's name has them replaced in a single
        // pass, which lets a swapped pair work: first 1 and second 0 turn "A−B" into "B−A".
        if (filter)
            name = first + QLatin1Char(' ') + name;
        else
            for (QChar& letter : name)
                letter = letter == QLatin1Char('A') ? first : letter == QLatin1Char('B') ? second : letter;
    }
    if (choice.operation == MathOperation::Average)
        return name + QLatin1Char(' ') + QString::number(choice.window);
    // Four significant digits: a corner of 33.333 reads "33.33 Hz".
    if (choice.operation == MathOperation::LowPass || choice.operation == MathOperation::HighPass)
        return name + QLatin1Char(' ') + QString::number(choice.cornerHz, 'g', 4) + QStringLiteral(" Hz");
    return name;
}
