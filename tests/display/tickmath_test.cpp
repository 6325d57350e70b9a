// Axis ticks, decimals and label texts for designed and zoomed ranges.
#include "display/tickmath.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {
// Compares the tick positions and label texts of an axis with lists written out by hand. A range's
// span gives the step and its subdivisions, these give the labelled and the short ticks, and the
// span again gives the decimals of the labels. The parameterized test runs this whole path, and
// the later ones check single stages at their limits. Positions are compared with a tolerance,
// texts exactly.
std::vector<double> every(double from, double to, double by)
{
    std::vector<double> v;
    // Adding 0.2 again and again gathers rounding errors, so x may arrive just above 5. Half a
    // step of slack keeps that last value and still drops 5.2.
    for (double x = from; x <= to + by / 2; x += by)
        v.push_back(x);
    return v;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // A fatal failure leaves only this helper, not the calling test; it keeps the loop from
    // reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

std::vector<std::string> labels(Range r, int minTicks)
{
    const double span = r.high - r.low;
    std::vector<std::string> out;
    // The decimals follow the span, not the step: 118 to 138 has a step of 2 and still gets
    // "118.0", because a span of 20 asks for one decimal.
    for (double v : majorTicks(r, tickStep(span, minTicks)))
        out.push_back(labelText(v, span, labelDecimals(span)));
    return out;
}

struct AxisCase {
    const char* name;
    Range range;
    int minTicks;
    double step;
    int subdivisions;
    // Short ticks lie step / subdivisions apart and include the places of the labelled ones: 1 / 5
    // gives 0.2 on the volt axis.
    std::vector<double> shorts;
    std::vector<std::string> labels;
};

class TickMathTest : public ::testing::TestWithParam<AxisCase> { };

TEST_P(TickMathTest, StepsTicksAndLabels)
{
    const AxisCase& c = GetParam();
    const TickStep t = tickStep(c.range.high - c.range.low, c.minTicks);
    EXPECT_DOUBLE_EQ(t.step, c.step);
    EXPECT_EQ(t.subdivisions, c.subdivisions);
    expectNear(shortTicks(c.range, t), c.shorts);
    EXPECT_EQ(labels(c.range, c.minTicks), c.labels);
}

// The step is one that fits into the span at least minTicks times. 256 / 50 is 5.12, enough for 5;
// zoomed to 225.304 it would be 4.5, so the step drops to 20. The names become parts of the test
// names and have to be unique.
INSTANTIATE_TEST_SUITE_P(TickMath, TickMathTest,
    ::testing::Values(
        AxisCase {"sampleAxis", {0, 500}, 3, 100, 5, every(0, 500, 20), {"0", "100", "200", "300", "400", "500"}},
        AxisCase {"bitAxisNoTickAt256", {0, 256}, 5, 50, 5, every(0, 250, 10), {"0", "50", "100", "150", "200", "250"}},
        AxisCase {"voltAxis", {0, 5}, 3, 1, 5, every(0, 5, 0.2), {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0"}},
        AxisCase {"sampleAxisZoomed", {37.147, 462.853}, 3, 100, 5, every(40, 460, 20), {"100", "200", "300", "400"}},
        AxisCase {"bitAxisZoomed", {15.348, 240.652}, 5, 20, 4, every(20, 240, 5),
            {"20", "40", "60", "80", "100", "120", "140", "160", "180", "200", "220", "240"}},
        AxisCase {"bitAxisNarrow", {118, 138}, 5, 2, 4, every(118, 138, 0.5),
            {"118.0", "120.0", "122.0", "124.0", "126.0", "128.0", "130.0", "132.0", "134.0", "136.0", "138.0"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TickMath, DecimalsFromTheSpan)
{
    // The exponent form begins at exactly 1e6 and still holds at 1e-4; 999999 and 2e-4 are written
    // plainly.
    const std::pair<double, int> cases[] = {{500, 0}, {256, 0}, {50, 0}, {20, 1}, {5, 1}, {2, 2}, {0.1, 3}, {0.001, 5},
        {100, 0}, {999999, 0}, {1e6, ExponentForm}, {1e-4, ExponentForm}, {2e-4, 5}, {99.9, 0}};
    for (const auto& [span, decimals] : cases)
        EXPECT_EQ(labelDecimals(span), decimals) << span;
}

TEST(TickMath, LabelTexts)
{
    struct Case {
        double value, span;
        int decimals;
        const char* text;
    };
    // A value tiny against its span prints as zero without a minus sign, in the exponent form as
    // "0.0". A three-digit exponent gives asterisks, and decimals stop at 12 even when 14 are
    // asked for.
    const Case cases[] = {
        {1e-13, 500, 0, "0"},
        {-1e-15, 5, 1, "0.0"},
        {3e-12, 2e6, ExponentForm, "0.0"},
        {1e-10, 2e5, 0, "0"},
        {100, 500, 0, "100"},
        {2, 20, 1, "2.0"},
        {-2.5, 20, 1, "-2.5"},
        {1234567, 1e7, ExponentForm, "1.23E+06"},
        {-5e-5, 1e-4, ExponentForm, "-5.00E-05"},
        {1e150, 1e151, ExponentForm, "*********"},
        {123456789.123, 50, 1, "123456789.1"},
        {1.5, 2, 12, "1.500000000000"},
        {1.5, 2, 14, "1.500000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labelText(c.value, c.span, c.decimals), c.text) << c.value;
}

TEST(TickMath, MajorTicksWithinATolerancePastTheEnds)
{
    // 0.0005 of a step outside the range: still a tick.
    expectNear(majorTicks({100.05, 299.95}, {100, 5}), {100, 200, 300});
    // 100.2 misses the tick at 100 by 0.002 of a step, which is already too far.
    expectNear(majorTicks({100.2, 299.8}, {100, 5}), {200});
}

TEST(TickMath, LabelsKeepThePointUnderACommaLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A null result means the locale is not installed and LC_NUMERIC is unchanged; the test then
    // goes on with Qt's locale alone.
    const bool cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(labelText(2, 20, 1), "2.0");
    EXPECT_EQ(labelText(12345.5, 5e6, ExponentForm), "1.23E+04");
    // Both locales apply to the whole process and would leak into later tests. The checks above
    // are EXPECTs, so a failure still reaches these lines.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(before);
    if (!cLocale)
        GTEST_LOG_(INFO) << "no de_DE locale installed: checked under Qt's German locale only";
}
}
