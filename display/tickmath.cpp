#include "display/tickmath.h"

#include <charconv>
#include <cmath>

namespace {
constexpr double Tolerance = 1e-10;
constexpr std::size_t MaxLabelLength = 14;

// The index of the first major tick: the lowest multiple of the step not
// below Low less 0.001 step.
double firstMajor(Range range, TickStep t)
{
    return std::ceil((range.low - 0.001 * t.step) / t.step);
}
}

TickStep tickStep(double span, int minTicks)
{
    double g = std::log10(std::abs(span) / minTicks);
    double k = std::floor(g);
    double h = g - k;
    if (h < Tolerance || 1 - h < Tolerance) {
        g = std::round(g);
        k = g;
        h = 0;
    }
    const double power = std::pow(10.0, k);
    if (h < std::log10(2.0) + Tolerance)
        return {power, 5};
    if (h < std::log10(5.0) + Tolerance)
        return {2 * power, 4};
    return {5 * power, 5};
}

std::vector<double> majorTicks(Range range, TickStep t)
{
    std::vector<double> ticks;
    // Values are made from whole multiples, so no error adds up along the axis.
    for (double i = firstMajor(range, t); i * t.step <= range.high + 0.001 * t.step; ++i)
        ticks.push_back(i * t.step);
    return ticks;
}

std::vector<double> shortTicks(Range range, TickStep t)
{
    std::vector<double> ticks;
    const double spacing = t.step / t.subdivisions;
    const double start = (firstMajor(range, t) - 1) * t.step;
    for (int j = 0;; ++j) {
        const double v = start + j * spacing;
        if (v > range.high + 0.001 * spacing)
            break;
        if (v >= range.low)
            ticks.push_back(v);
    }
    return ticks;
}

int labelDecimals(double span)
{
    span = std::abs(span);
    if (span >= 1e6 || span <= 1e-4)
        return ExponentForm;
    if (span >= 100)
        return 0;
    // nearbyint rounds half to even under the default rounding mode.
    return 2 - static_cast<int>(std::nearbyint(std::log(span) / 2.5));
}

std::string labelText(double value, double span, int decimals)
{
    const bool zero = std::abs(value) < 1e-14 * std::abs(span);
    if (zero && std::abs(span) > 100000)
        return decimals == ExponentForm ? "0.0" : "0";
    if (zero)
        value = 0;

    char text[64];
    std::to_chars_result r;
    if (decimals == ExponentForm)
        r = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 2);
    else
        r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string label(text, r.ptr);
    if (decimals == ExponentForm) {
        const std::size_t e = label.find('e');
        label[e] = 'E';
        // A signed exponent of two digits; one that needs more shows as asterisks.
        if (label.size() - e - 2 > 2)
            label.assign(label.size(), '*');
    }
    if (label.size() > MaxLabelLength)
        label.resize(MaxLabelLength);
    return label;
}
