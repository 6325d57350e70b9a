// "XY": channel B against channel A in a square plot, scaled in Bit and Volt
// both ways, zoomed by the drag on both axes, with persistence.
#include "display/scopechart.h"
#include "features/channels/channels.h"
#include "features/channels/xymode.h"
#include "features/connection/wireformatchoice.h"
#include "features/presentation/darkscheme.h"
#include "features/reading/persistence.h"
#include "tests/support/drag.h"
#include "tests/support/windowfixture.h"

#include <cmath>

namespace {
struct XyModeTest : WindowFixture {
    // Sweeps of a sine on A and the same sine 90° later on B: a circle.
    void circle(int sweeps)
    {
        std::vector<std::uint8_t> a(std::size_t(500 * sweeps + 1)), b(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            a[i] = std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * double(i) / 100)));
            b[i] = std::uint8_t(std::lround(128 + 100 * std::sin(2 * M_PI * (double(i) - 25) / 100)));
        }
        feed(a, b);
    }
    // The bounding box of the plot's black pixels, inside its frame.
    QRect traceBox()
    {
        chart->repaintNow();
        const QImage& plot = chart->plotPicture();
        QRect box;
        for (int y = 2; y < plot.height() - 2; ++y)
            for (int x = 2; x < plot.width() - 2; ++x)
                if ((plot.pixel(x, y) | 0xFF000000) == 0xFF000000)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_F(XyModeTest, ACircleIsRoundInASquarePlot)
{
    const ChartGeometry designed = chart->chartGeometry();
    window->xyMode().setOn(true);
    EXPECT_TRUE(window->channels().twoChannels()) << "XY takes two channels";
    circle(2);
    const ChartGeometry& g = chart->chartGeometry();
    EXPECT_EQ(g.plotWidth(), g.plotHeight());
    EXPECT_EQ(g.marginLeft, designed.marginLeft);
    // Both bottom axes read as the left ones do: bits, and volts beneath,
    // A's across and B's up.
    EXPECT_EQ(chart->axisX(1).caption, "A Bit");
    EXPECT_EQ(chart->axisY(1).caption, "B Bit");
    EXPECT_EQ(chart->axisY(2).caption, "B Volt");
    EXPECT_EQ(chart->axisX(1).range, (Range {0, 256}));
    EXPECT_TRUE(chart->axisX(2).visible);
    EXPECT_EQ(chart->axisX(2).caption, "A Volt");
    EXPECT_NEAR(chart->axisX(2).range.high, 5, 1e-9);
    const QRect box = traceBox();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.width(), box.height(), 3) << box.width() << "x" << box.height();
    // 200 bits of 256 across the square.
    EXPECT_NEAR(box.width(), 200.0 / 256 * g.plotWidth(), 4);

    // The zoom drag works on both axes; the volt scales follow.
    dragWithLeftButton(chart, {{g.marginLeft + 100, g.marginTop + 100}, {g.marginLeft + 150, g.marginTop + 60}});
    EXPECT_LT(chart->axisX(1).range.high - chart->axisX(1).range.low, 256);
    EXPECT_LT(chart->axisY(1).range.high - chart->axisY(1).range.low, 256);
    EXPECT_NEAR(chart->axisX(2).range.high, chart->axisX(1).range.high * 5 / 256, 1e-9);
    // B's own reference: the volts up are B's, across A's.
    window->channels().setReferenceVoltsB(2.5);
    EXPECT_NEAR(chart->axisY(2).range.high, chart->axisY(1).range.high * 2.5 / 256, 1e-9);
    EXPECT_NEAR(chart->axisX(2).range.high, chart->axisX(1).range.high * 5 / 256, 1e-9);
    // Zoom zurücksetzen shows the whole figure: A's bits across, as before the drag.
    window->findChild<QAction*>(QStringLiteral("resetZoom"))->trigger();
    EXPECT_EQ(chart->axisX(1).range, (Range {0, 256}));
    EXPECT_EQ(chart->axisY(1).range, (Range {0, 256}));
    EXPECT_NEAR(chart->axisX(2).range.high, 5, 1e-9);

    // The dark scheme colours the volt scale across as the one up.
    window->darkScheme().setOn(true);
    EXPECT_EQ(chart->axisX(2).color, chart->axisY(2).color);
    window->darkScheme().setOn(false);

    // Off: the sweep over time again, in the designed geometry and ranges.
    window->channels().setTwoChannels(false);
    EXPECT_FALSE(window->xyMode().isOn()) << "no XY without channel B";
    EXPECT_EQ(chart->chartGeometry().plotWidth(), designed.plotWidth());
    EXPECT_EQ(chart->chartGeometry().plotHeight(), designed.plotHeight());
    EXPECT_EQ(chart->axisX(1).range, (Range {0, 500}));
    EXPECT_EQ(chart->axisY(1).range, (Range {0, 256}));
    EXPECT_EQ(chart->axisX(1).caption, "");
    EXPECT_EQ(chart->axisY(1).caption, "Bit");
    EXPECT_EQ(chart->axisY(2).caption, "Volt");
    EXPECT_EQ(chart->axisX(1).color, chart->axisY(1).color);
    EXPECT_FALSE(chart->axisX(2).visible);
    EXPECT_NEAR(chart->axisY(2).range.high, 5, 1e-9) << "the volts up are A's again";
}

// Any two channels: C across and D up of a frame of four, a circle where A
// against B (B steady) would be a line.
TEST_F(XyModeTest, AnyTwoChannelsAcrossAndUp)
{
    window->findChild<WireFormatChoice*>()->setFormatSetting(int(WireFormat::U8));
    window->channels().setCount(4);
    window->xyMode().setOn(true);
    window->xyMode().setAcross(2);
    window->xyMode().setUp(3);
    const auto sine = [](int i, double late) {
        return int(std::lround(128 + 100 * std::sin(2 * M_PI * (double(i) - late) / 100)));
    };
    feedValues(2 * 500 + 1, [&](int i) { return std::vector {sine(i, 0), 128, sine(i, 0), sine(i, 25)}; });
    EXPECT_EQ(chart->axisX(1).caption, "C Bit");
    EXPECT_EQ(chart->axisY(1).caption, "D Bit");
    EXPECT_EQ(chart->axisY(2).caption, "D Volt");
    const QRect box = traceBox();
    const ChartGeometry& g = chart->chartGeometry();
    EXPECT_NEAR(box.width(), 200.0 / 256 * g.plotWidth(), 4);
    EXPECT_NEAR(box.height(), 200.0 / 256 * g.plotHeight(), 4);
    // A and B again, as without a choice.
    window->xyMode().setAcross(0);
    window->xyMode().setUp(1);
    EXPECT_EQ(chart->axisY(1).caption, "B Bit");
    EXPECT_LE(traceBox().height(), 2) << "B is steady";
}

TEST_F(XyModeTest, PersistenceKeepsTheFigure)
{
    window->xyMode().setOn(true);
    window->persistence().setDepth(PersistenceMap::Unending);
    circle(3);
    const PersistenceMap& map = window->persistence().map();
    ASSERT_EQ(map.length(), 256);
    std::vector<std::uint8_t> shades;
    map.shades(shades);
    auto shadeAt
        = [&](int a, int b) { return shades[std::size_t(255 - b) * std::size_t(map.columns()) + std::size_t(a)]; };
    // On the circle (A at its right end while B is mid-way) and not at its centre.
    EXPECT_GT(shadeAt(228, 128), 0);
    EXPECT_GT(shadeAt(128, 28), 0);
    EXPECT_EQ(shadeAt(128, 128), 0);
}
}
