// The span text lines' values are drawn in, and their figures in their own unit.
#include "scope/fullscale.h"

#include <gtest/gtest.h>

TEST(FullScale, TheSpanOfValuesIsAPowerOfTwoFromZeroOrAboutIt)
{
    struct Case {
        double low, high;
        SampleSpan span;
    };
    const Case cases[] = {
        {512, 512, {0, 1024}}, // one value
        {0, 1023, {0, 1024}}, // analogRead()'s, exactly
        {0, 1024, {0, 2048}}, {10.5, 50, {0, 64}}, {0, 3.3, {0, 16}}, // at least 16 counts
        {-150, 150, {-256, 512}}, {-512, 511, {-512, 1024}}, {-5, 1023, {-1024, 2048}}, // about 0 once any is below it
        {-1e12, 1e30, {-0x1p30, 0x1p31}}, // no more than the slider's whole numbers hold
    };
    for (const Case& c : cases) {
        const SampleSpan span = spanCovering(c.low, c.high);
        EXPECT_EQ(span, c.span) << c.low << ".." << c.high << ": " << span.low << " + " << span.counts;
    }
}

TEST(FullScale, ValuesInTheirOwnUnitAreTheirOwnFigures)
{
    VoltScale scale;
    scale.setCounts(4096);
    scale.setReferenceVolts(3.3);
    EXPECT_DOUBLE_EQ(scale.voltsOf(4096), 3.3);
    EXPECT_STREQ(scale.unitSuffix(), " V");
    scale.setOwnUnit(true);
    EXPECT_EQ(scale.voltsOf(1000), 1000);
    EXPECT_EQ(scale.voltsOf(-2.5), -2.5);
    EXPECT_STREQ(scale.unitSuffix(), "");
    scale.setOwnUnit(false);
    scale.setReferenceVolts(5);
    EXPECT_DOUBLE_EQ(scale.voltsOf(4096), 5) << "the reference counts again";
}
