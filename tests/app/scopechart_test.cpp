// The scope chart in the window: pictures, what the screen shows at each
// moment, the zoom drag and the axes as the window sets them up.
#include "display/axis.h"
#include "display/scopechart.h"
#include "features/channels/channels.h"
#include "tests/support/drag.h"
#include "tests/support/windowfixture.h"

#include <QBackingStore>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

namespace {
class ScopeChartTest : public WindowFixture {
protected:
    // What the control paints, as the window would show it.
    QRgb at(int column, int row) { return chart->grab().toImage().pixel(column, row); }
    bool black(int column, int row) { return at(column, row) == qRgb(0, 0, 0); }
    bool white(int column, int row) { return at(column, row) == qRgb(255, 255, 255); }
    // True when the plot area holds nothing but its frame.
    bool plotEmpty()
    {
        const QImage& plot = chart->plotPicture();
        for (int y = 1; y < plot.height() - 1; ++y)
            for (int x = 1; x < plot.width() - 1; ++x)
                if (plot.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }
    void sweepOf(std::uint8_t value) { feed(std::vector<std::uint8_t>(500, value)); }
};

TEST_F(ScopeChartTest, EmptyChartShowsFramedWhitePlotArea)
{
    EXPECT_EQ(chart->plotPicture().size(), QSize(554, 348));
    EXPECT_TRUE(plotEmpty());
    for (int c : {100, 300, 653})
        EXPECT_TRUE(black(c, 30) && black(c, 377)) << c;
    for (int r : {30, 200, 377})
        EXPECT_TRUE(black(100, r) && black(653, r)) << r;
    EXPECT_TRUE(white(101, 31) && white(652, 376));
    EXPECT_EQ(at(3, 412), window->palette().color(QPalette::Window).rgb());
}

TEST_F(ScopeChartTest, SweepAppearsAtItsLastSampleAndReplacesThePrevious)
{
    press(startButton); // pen at (0, 0)
    feed(std::vector<std::uint8_t>(499, 255));
    EXPECT_TRUE(plotEmpty());
    feed({255});
    EXPECT_TRUE(black(101, 31) && black(400, 31) && black(653, 31));
    EXPECT_TRUE(black(100, 377)); // the first segment starts at (0, 0)
    EXPECT_TRUE(white(400, 204));

    sweepOf(200); // below the last sample: no trigger
    EXPECT_TRUE(black(400, 31)); // the screen keeps the last finished sweep
    feed({0});
    sweepOf(150);
    EXPECT_TRUE(black(400, rowOf(150, {0, 256}, chart->chartGeometry())));
    EXPECT_TRUE(white(400, 31)); // the old sweep is gone entirely
    press(stopButton);
}

// A steady signal's sweeps draw what the screen shows: no frame is painted
// for them, while any sweep or mark that changes a pixel is, within a frame.
TEST_F(ScopeChartTest, ASweepThatDrawsThePixelsShownCostsNoPaint)
{
    press(startButton);
    const int frame = chart->frameIntervalMs();
    auto framesAfter = [&](const std::function<void()>& change) {
        QTest::qWait(3 * frame);
        const std::uint64_t before = chart->frameCount();
        change();
        QTest::qWait(3 * frame);
        return chart->frameCount() - before;
    };
    // Each sweep's first line comes from the last sample of the one before:
    // every sweep ends as it begins.
    auto sweep = [this](std::uint8_t high) {
        feed({0});
        std::vector<std::uint8_t> samples(500, 150);
        std::fill(samples.begin() + 250, samples.end() - 50, high);
        feed(samples);
    };
    sweep(200); // after Start's pen at (0, 0)
    sweep(200);
    const std::uint64_t shown = chart->shownSweepNumber();
    EXPECT_EQ(framesAfter([&] { sweep(200); }), 0u);
    EXPECT_GT(chart->shownSweepNumber(), shown) << "the sweep was taken all the same";
    EXPECT_EQ(framesAfter([&] { sweep(201); }), 1u);
    EXPECT_TRUE(black(400, rowOf(201, {0, 256}, chart->chartGeometry())));
    EXPECT_EQ(framesAfter([&] { chart->setCursors(100, std::nullopt); }), 1u);
    EXPECT_EQ(framesAfter([&] { sweep(201); }), 0u);
    press(stopButton);
}

// A burst read in several blocks (a USB adapter's chunk) shows its newest
// sweep in one frame, however the blocks fall between frames.
TEST_F(ScopeChartTest, ABurstsSweepsShareOneFrame)
{
    // Slow frames, so that the event loop between two blocks never reaches a held one.
    chart->setFrameRateLimit(10);
    press(startButton);
    const int frame = chart->frameIntervalMs();
    sweepOf(100);
    QTest::qWait(2 * frame);
    auto framesFor = [&](const std::function<void()>& burst) {
        const std::uint64_t before = chart->frameCount();
        burst();
        QTest::qWait(2 * frame);
        return chart->frameCount() - before; // before a grab() paints one more
    };
    EXPECT_EQ(framesFor([&] {
        chart->setBurstContinues(true);
        sweepOf(150);
        QTest::qWait(5); // between the blocks, as between two hand-overs
        sweepOf(200);
        chart->setBurstContinues(false);
    }),
        1u)
        << "a frame for the burst's first sweep";
    EXPECT_TRUE(black(400, rowOf(200, {0, 256}, chart->chartGeometry())));

    // A burst whose end never comes holds its frame for half a frame at most.
    EXPECT_EQ(framesFor([&] {
        chart->setBurstContinues(true);
        sweepOf(220);
    }),
        1u);
    EXPECT_TRUE(black(400, rowOf(220, {0, 256}, chart->chartGeometry())));
    press(stopButton);
}

// What reaches the screen: the window's own pixels of the plot area, each
// frame drawn over the one before, are the plot picture drawn afresh.
TEST_F(ScopeChartTest, TheWindowsPixelsAreThePictureFrameAfterFrame)
{
    press(startButton);
    auto windowPlot = [this] {
        const ChartGeometry& g = chart->chartGeometry();
        const auto* store = static_cast<const QImage*>(chart->backingStore()->paintDevice());
        const QPoint at = chart->mapTo(chart->window(), QPoint(g.marginLeft, g.marginTop));
        return store->copy(QRect(at, QSize(g.plotWidth(), g.plotHeight()))).convertToFormat(QImage::Format_RGB32);
    };
    // A cursor's tag is drawn over the plot area, beside the picture: it
    // is looked at once gone.
    struct Step {
        std::uint8_t high;
        std::optional<double> cursor;
        std::optional<double> level;
    };
    const Step steps[] = {
        {200, {}, {}}, {100, {}, {}}, {255, {}, 128.0}, {255, 250.0, {}}, {30, {}, {}}, {180, {}, 60.0}, {180, {}, {}}};
    for (const Step& step : steps) {
        feed({0});
        std::vector<std::uint8_t> samples(500, 150);
        for (std::size_t i = 100; i < 400; ++i)
            samples[i] = std::uint8_t(i % 50 < 25 ? step.high : 150);
        feed(samples);
        chart->setCursors(step.cursor, std::nullopt);
        chart->setLevelLine(step.level);
        QTest::qWait(3 * chart->frameIntervalMs());
        if (!step.cursor) {
            EXPECT_TRUE(windowPlot() == chart->plotPicture().convertToFormat(QImage::Format_RGB32)) << int(step.high);
        }
    }
    press(stopButton);
}

// With two channels each trace is named over the plot; a name that moves
// with its trace leaves nothing behind in the window's pixels, which then
// hold what a whole paint draws.
// Names that move with their traces, or that a stream renames over a
// steady sweep: the screen holds what a whole paint draws.
TEST_F(ScopeChartTest, TraceNamesThatMoveOrChangeLeaveNothingBehind)
{
    window->channels().setTwoChannels(true);
    press(startButton);
    const auto plotOf = [this](const QImage& image, QPoint at) {
        const ChartGeometry& g = chart->chartGeometry();
        return image.copy(QRect(at, QSize(g.plotWidth(), g.plotHeight()))).convertToFormat(QImage::Format_RGB32);
    };
    const auto screenIsWhole = [&] {
        const ChartGeometry& g = chart->chartGeometry();
        const auto* store = static_cast<const QImage*>(chart->backingStore()->paintDevice());
        const QImage shown = plotOf(*store, chart->mapTo(chart->window(), QPoint(g.marginLeft, g.marginTop)));
        return shown == plotOf(chart->grab().toImage(), QPoint(g.marginLeft, g.marginTop));
    };
    const auto sweepWithB = [&](int b) {
        feed({0});
        feed(std::vector<std::uint8_t>(500, 150), std::uint8_t(b));
        QTest::qWait(3 * chart->frameIntervalMs());
    };
    for (const int b : {40, 120, 200, 90})
        sweepWithB(b);
    EXPECT_TRUE(screenIsWhole());
    sweepWithB(90); // painted whole after the grab, as a steady sweep's frames are compared from then on
    chart->setChannelNames({QStringLiteral("temp"), QStringLiteral("light")});
    sweepWithB(90);
    EXPECT_TRUE(screenIsWhole()) << "renamed over the same sweep";
    press(stopButton);
}

TEST_F(ScopeChartTest, ClrEmptiesThePlotAtOnceAndStartKeepsIt)
{
    sweepOf(200);
    EXPECT_FALSE(plotEmpty());
    press(startButton);
    EXPECT_FALSE(plotEmpty()); // Start leaves the last sweep on the screen
    press(stopButton);
    press(clearButton);
    EXPECT_TRUE(plotEmpty());
    EXPECT_TRUE(chart->elements().empty());
}

TEST_F(ScopeChartTest, ClrMidSweepDrawsNoLineFromTheCorner)
{
    feed(std::vector<std::uint8_t>(100, 200));
    press(clearButton);
    feed(std::vector<std::uint8_t>(400, 200));
    const int row = rowOf(200, {0, 256}, chart->chartGeometry());
    const int firstColumn = columnOf(101, {0, 500}, chart->chartGeometry());
    EXPECT_TRUE(black(firstColumn, row) && black(653, row));
    EXPECT_TRUE(white(firstColumn - 2, row));
    // Nothing between the plot area's top-left corner and the first sample.
    for (int c = 102; c < firstColumn - 1; ++c) {
        const int r = 30 + (row - 30) * (c - 100) / (firstColumn - 100);
        EXPECT_TRUE(white(c, r)) << c;
    }
}

TEST_F(ScopeChartTest, ZoomDragTable)
{
    struct Case {
        std::vector<QPoint> path;
        Range x, y;
    };
    const double fx = 573.0 / 673, fy = 367.0 / 417;
    const Case cases[] = {
        {{{300, 200}, {400, 200}}, {250 - 250 * fx, 250 + 250 * fx}, {0, 256}},
        {{{300, 200}, {300, 150}}, {0, 500}, {128 - 128 * fy, 128 + 128 * fy}},
        {{{300, 200}, {400, 150}, {300, 200}}, {0, 500}, {0, 256}},
        {{{50, 200}, {80, 200}, {150, 200}}, {250 - 250 * fx, 250 + 250 * fx}, {0, 256}}, // starts outside
        {{{300, 200}, {660, 200}}, {0, 500}, {0, 256}}, // ends outside the plot area: nothing applied
    };
    for (const Case& c : cases) {
        chart->axisX(1).range = {0, 500};
        chart->axisY(1).range = {0, 256};
        dragWithLeftButton(chart, c.path);
        EXPECT_NEAR(chart->axisX(1).range.low, c.x.low, 1e-9);
        EXPECT_NEAR(chart->axisX(1).range.high, c.x.high, 1e-9);
        EXPECT_NEAR(chart->axisY(1).range.low, c.y.low, 1e-9);
        EXPECT_NEAR(chart->axisY(1).range.high, c.y.high, 1e-9);
        // The Volt scale reads the same trace: 256 bits are 5 V at any zoom.
        EXPECT_NEAR(chart->axisY(2).range.low, c.y.low * 5 / 256, 1e-9);
        EXPECT_NEAR(chart->axisY(2).range.high, c.y.high * 5 / 256, 1e-9);
    }
    EXPECT_NEAR(250 - 250 * fx, 37.147, 1e-3);
    EXPECT_NEAR(128 + 128 * fy, 240.652, 1e-3);

    // Back to the start point restores the ranges exactly.
    chart->axisX(1).range = {0, 500};
    chart->axisY(1).range = {0, 256};
    dragWithLeftButton(chart, {{300, 200}, {417, 111}, {300, 200}});
    EXPECT_EQ(chart->axisX(1).range, (Range {0, 500}));
    EXPECT_EQ(chart->axisY(1).range, (Range {0, 256}));

    // Two drags multiply: each is measured from its own reference.
    dragWithLeftButton(chart, {{300, 200}, {400, 200}});
    dragWithLeftButton(chart, {{300, 200}, {400, 200}});
    EXPECT_NEAR(chart->axisX(1).range.high - chart->axisX(1).range.low, 500 * fx * fx, 1e-9);
}

TEST_F(ScopeChartTest, AfterStopAZoomRescalesTheLastSweep)
{
    press(startButton);
    sweepOf(200);
    press(stopButton);
    const int row = rowOf(200, {0, 256}, chart->chartGeometry());
    EXPECT_TRUE(black(400, row));
    dragWithLeftButton(chart, {{300, 200}, {300, 150}});
    const int zoomedRow = rowOf(200, chart->axisY(1).range, chart->chartGeometry());
    EXPECT_NE(zoomedRow, row);
    EXPECT_TRUE(black(400, zoomedRow));
    EXPECT_TRUE(white(400, row));
}

TEST_F(ScopeChartTest, ExtremeZoomIsLimitedWithoutWrapping)
{
    chart->axisX(1).range = {250, 250 + 1e-9};
    chart->axisY(1).range = {300, 300 + 1e-9};
    feed(std::vector<std::uint8_t>(500, 200));
    EXPECT_TRUE(plotEmpty());
    chart->axisY(1).range = {199.5, 200.5};
    chart->repaintNow();
    EXPECT_TRUE(black(300, rowOf(200, chart->axisY(1).range, chart->chartGeometry())));
}

TEST_F(ScopeChartTest, DrawNewShowsTheListAsItWasWhateverFollows)
{
    chart->moveTo(0, 200);
    chart->lineTo(500, 200);
    chart->drawNew();
    chart->lineTo(250, 0); // appended without a clear: not shown
    const ChartGeometry& g = chart->chartGeometry();
    const int row = rowOf(200, {0, 256}, g);
    // (375, 100) lies on the segment appended after drawNew().
    const int c = columnOf(375, {0, 500}, g), r = rowOf(100, {0, 256}, g);
    auto unseen = [&] { return white(c, r - 1) && white(c, r) && white(c, r + 1); };
    EXPECT_TRUE(black(400, row));
    EXPECT_TRUE(unseen());
    EXPECT_EQ(chart->elements().size(), 3u);
    chart->clear();
    chart->repaintNow();
    EXPECT_TRUE(black(400, row));
    EXPECT_TRUE(unseen());
}

TEST_F(ScopeChartTest, AxesStandWhereTheLayoutPutsThem)
{
    const QRgb maroon = qRgb(128, 0, 0);
    const ChartGeometry& g = chart->chartGeometry();
    const QImage shown = chart->grab().toImage();
    auto has = [&](int c0, int c1, int r0, int r1, QRgb color) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (shown.pixel(c, r) != color)
                    return false;
        return true;
    };
    auto anyDark = [&](int c0, int c1, int r0, int r1) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (qGray(shown.pixel(c, r)) < 100)
                    return true;
        return false;
    };
    const QRgb black = qRgb(0, 0, 0);
    // Sample axis: line on row 377, a 7-pixel major tick at 100, a short tick at 120.
    EXPECT_TRUE(has(100, 653, 377, 377, black));
    const int c100 = columnOf(100, {0, 500}, g), c120 = columnOf(120, {0, 500}, g);
    EXPECT_TRUE(has(c100, c100, 377, 383, black));
    EXPECT_TRUE(has(c120, c120, 377, 380, black) && !has(c120, c120, 381, 381, black));
    EXPECT_TRUE(anyDark(c100 - 12, c100 + 12, 384, 400)); // its label "100"
    // Bit axis: column 100, a 6-pixel major tick at 50, no tick at 256.
    EXPECT_TRUE(has(100, 100, 30, 377, black));
    const int r50 = rowOf(50, {0, 256}, g);
    EXPECT_TRUE(has(95, 100, r50, r50, black));
    EXPECT_FALSE(anyDark(90, 99, 29, 30));
    EXPECT_TRUE(anyDark(80, 100, 5, 20)); // "Bit" from (80, 5)
    // Volt axis: maroon column 50, ticks to the left, "Volt" ending at column 45.
    EXPECT_TRUE(has(50, 50, 30, 377, maroon));
    const int r1 = rowOf(1, {0, 5}, g);
    EXPECT_TRUE(has(45, 50, r1, r1, maroon));
    EXPECT_TRUE(anyDark(20, 45, 5, 20));
    EXPECT_FALSE(anyDark(46, 49, 5, 20));

    // A horizontal zoom moves the sample axis's ticks and leaves "Volt" as it is.
    dragWithLeftButton(chart, {{300, 200}, {400, 200}});
    const QImage wider = chart->grab().toImage();
    EXPECT_NE(wider.copy(0, 378, 673, 39), shown.copy(0, 378, 673, 39));
    EXPECT_EQ(wider.copy(0, 0, 60, 417), shown.copy(0, 0, 60, 417));
    // A vertical zoom moves the "Volt" ticks with the "Bit" ticks.
    dragWithLeftButton(chart, {{300, 200}, {300, 150}});
    const QImage taller = chart->grab().toImage();
    EXPECT_NE(taller.copy(0, 30, 60, 348), wider.copy(0, 30, 60, 348));
}

TEST_F(ScopeChartTest, ThePointerIsNeverChanged)
{
    EXPECT_FALSE(chart->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(chart->focusPolicy(), Qt::NoFocus);
}
}
