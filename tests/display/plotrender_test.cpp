// Sweeps drawn from their samples: the min/max envelope where there are more
// samples than columns, a plain line where there are fewer, and the marks.
#include "display/plotrender.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {
// Opaque, since pixel() gives an RGB32 image's colours with full alpha; a colour without it would
// never compare equal.
constexpr QRgb Trace = 0xFF000000;
// Unlike the trace's colour, so that traceRows() does not take the frame for the trace.
constexpr QRgb Frame = 0xFFFF0000;

// A small plot with its samples and ranges. Tests set the fields, call draw() and then compare
// pixels by row() and traceRows().
struct Picture {
    QImage plot {574, 386, QImage::Format_RGB32};
    std::vector<Sample> samples;
    Range x {0, 1};
    Range y {0, 256};

    // Borrowed, as the samples are: the image has to live until draw() returns.
    const QImage* underlay = nullptr;
    double underlaySpan = 0;
    // firstX is the position of the first sample; sample i stands at firstX + i.
    void draw(double firstX = 0)
    {
        PlotExtras extras;
        extras.underlay = underlay;
        extras.underlaySpan = underlaySpan;
        extras.trace = {&samples, firstX, Trace};
        // No margins, and a size one less than the image's: 573 steps lie between 574 columns.
        drawPlot(
            plot, 1, {plot.width() - 1, plot.height() - 1, 0, 0, 0, 0}, Qt::white, QColor::fromRgba(Frame), {},
            [this](int, Range& rx, Range& ry) {
                rx = x;
                ry = y;
            },
            extras);
    }
    // The row where a value should be drawn, with y.high in row 0 and y.low in the last. For
    // 0..256 over 386 rows, 200 lies in row 84 and 128 in row 193 (192.5 rounded up).
    int row(double value) const { return int(std::lround((y.high - value) * (plot.height() - 1) / (y.high - y.low))); }
    // The rows of the trace's pixels in a column, inside the frame: first and last, or -1.
    std::pair<int, int> traceRows(int column) const
    {
        // The frame's rows at the top and bottom are left out. A gap between the first and last
        // pixel is not noticed.
        int top = -1, bottom = -1;
        for (int r = 1; r < plot.height() - 1; ++r)
            if (plot.pixel(column, r) == Trace) {
                top = top < 0 ? r : top;
                bottom = r;
            }
        return {top, bottom};
    }
};

// Each column spans exactly the extremes of the samples that fall in it,
// joined to the column before: against a brute-force min/max per column.
TEST(PlotRender, TheEnvelopeHoldsEveryColumnsExtremes)
{
    // About 87, 1745 and 2 samples per column; the last is only just more than the plot has
    // columns for.
    for (const std::size_t count : {std::size_t(50000), std::size_t(1000000), std::size_t(1201)}) {
        Picture p;
        // A fixed seed, so that every run draws the same noise.
        std::mt19937 random(7);
        p.samples.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            p.samples[i] = std::uint8_t(100 + 40 * std::sin(double(i) / double(count) * 12) + double(random() % 9));
        // The sine and its noise stay between 60 and 148, so 250 and 5 are each the extreme of
        // their column.
        p.samples[count / 3] = 250; // one sample's spike
        p.samples[count / 2] = 5;
        p.x = {0, double(count)};
        p.draw();

        const double scale = (p.plot.width() - 1) / (p.x.high - p.x.low);
        // Start values outside 0..255, so the first sample of a column replaces both; a high still
        // at -1 marks a column without samples.
        std::vector<int> low(std::size_t(p.plot.width()), 256), high(std::size_t(p.plot.width()), -1);
        std::vector<int> last(std::size_t(p.plot.width()), -1);
        for (std::size_t i = 0; i < count; ++i) {
            const auto c = std::size_t(std::lround(double(i) * scale));
            low[c] = std::min(low[c], int(p.samples[i]));
            high[c] = std::max(high[c], int(p.samples[i]));
            last[c] = int(p.samples[i]);
        }
        int previous = -1, spikes = 0;
        for (int c = 1; c < p.plot.width() - 1; ++c) {
            const auto k = std::size_t(c);
            if (high[k] < 0)
                continue;
            // The column reaches to the last value of the column before. If it spans 90 to 110 and
            // the one before ended at 120, the trace runs from 120 down to 90. The top is the
            // larger value but the smaller row.
            const int top = std::max(high[k], previous), bottom = previous < 0 ? low[k] : std::min(low[k], previous);
            EXPECT_EQ(p.traceRows(c), std::make_pair(std::max(1, p.row(top)), p.row(bottom)))
                << count << " samples, column " << c;
            // Counts the columns that hold a spike, once each.
            spikes += high[k] == 250 || low[k] == 5;
            previous = last[k];
        }
        // Shows that both spikes fell in different columns inside the frame, near 191 and 287, so
        // the comparison above did cover them.
        EXPECT_EQ(spikes, 2) << count;
    }
}

// Zoomed in to fewer samples than columns: a line through every sample, and
// through the ones just outside to the edges; a sweep that starts late
// leaves its beginning empty.
TEST(PlotRender, FewSamplesAreALine)
{
    Picture p;
    for (int i = 0; i < 1000; ++i)
        p.samples.push_back(std::uint8_t(i % 2 ? 200 : 50));
    // 200 steps over 573 pixels, so neighbouring samples stand almost three columns apart.
    p.x = {400, 600};
    p.draw();
    int top = p.plot.height(), bottom = -1;
    for (int c = 1; c < p.plot.width() - 1; ++c) {
        const auto [first, last] = p.traceRows(c);
        // A column without trace gives -1 and fails here too.
        EXPECT_GE(first, p.row(200)) << c; // none empty, none beyond the samples
        top = std::min(top, first);
        bottom = std::max(bottom, last);
    }
    // The line reaches the full height of the samples, with no peak cut or smoothed away.
    EXPECT_EQ(top, p.row(200));
    EXPECT_EQ(bottom, p.row(50));

    // 100 samples from position 100 on, in a view of 0..200: the trace begins in the middle, at
    // 286.5 pixels. The checks stand two columns to either side of it, clear of the rounding.
    p.samples.assign(100, 128);
    p.x = {0, 200};
    p.draw(100);
    const int middle = (p.plot.width() - 1) / 2;
    EXPECT_EQ(p.traceRows(middle - 2).first, -1);
    EXPECT_EQ(p.traceRows(middle + 2), std::make_pair(p.row(128), p.row(128)));
}

// At twice the density the trace is two device pixels wide and stays sharp.
TEST(PlotRender, TheTraceIsOneLogicalPixelWide)
{
    Picture p;
    p.samples.assign(2000, 128);
    p.x = {0, 2000};
    PlotExtras extras;
    extras.trace = {&p.samples, 0, Trace};
    extras.levelY = 64;
    extras.triggerX = 1000;
    // Called directly, because Picture::draw() always draws at a ratio of 1.
    drawPlot(
        p.plot, 2, {}, Qt::white, QColor::fromRgba(Frame), {},
        [&p](int, Range& rx, Range& ry) {
            rx = p.x;
            ry = p.y;
        },
        extras);
    EXPECT_EQ(p.traceRows(100), std::make_pair(p.row(128), p.row(128) + 1));
    // The level line is dashed, two rows high; the trigger mark hangs from the top.
    int dashed = 0;
    // Counts the columns where both rows have the mark's colour. A solid line would give nearly
    // all of them and a missing one none; the dashes have to lie between a third and two thirds.
    for (int c = 2; c < p.plot.width() - 2; ++c)
        dashed += p.plot.pixel(c, p.row(64)) == extras.markColor && p.plot.pixel(c, p.row(64) + 1) == extras.markColor;
    EXPECT_GT(dashed, p.plot.width() / 3);
    EXPECT_LT(dashed, p.plot.width() * 2 / 3);
    // 1000 of 2000 is 286.5 pixels, rounded to column 287. Twenty columns further on the
    // background shows again, so the mark is narrow.
    const int mark = int(std::lround(1000 * (p.plot.width() - 1) / 2000.0));
    EXPECT_EQ(p.plot.pixel(mark, 3), extras.markColor);
    EXPECT_EQ(p.plot.pixel(mark + 20, 3), qRgb(255, 255, 255));
}

TEST(PlotRender, TheUnderlaySpansItsPositionsAndValuesBeneathTheTrace)
{
    // Two columns over positions 0..2: the left one red at the values 0..127,
    // the right one empty.
    QImage underlay(2, 256, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    underlay.fill(Qt::transparent);
    // Row 0 of the underlay is the value 255 and row 255 the value 0, so rows 128 to 255 are the
    // values 127 to 0.
    for (int row = 128; row < 256; ++row)
        underlay.setPixel(0, row, 0xFFFF0000u);
    Picture p;
    p.underlay = &underlay;
    p.underlaySpan = 2;
    p.x = {0, 4}; // zoomed out: the underlay takes the left half
    p.samples = {64, 64, 64, 64, 64};
    p.draw();
    const int w = p.plot.width();
    // With 0..4 across, each underlay column takes a quarter of the width. The eighths are the
    // middles of those quarters: w/8 is in the red column, 3w/8 in the empty one and 5w/8 beyond
    // the underlay.
    EXPECT_EQ(p.plot.pixel(w / 8, p.row(32)), 0xFFFF0000u);
    EXPECT_EQ(p.plot.pixel(w / 8, p.row(200)), 0xFFFFFFFFu);
    EXPECT_EQ(p.plot.pixel(3 * w / 8, p.row(32)), 0xFFFFFFFFu);
    EXPECT_EQ(p.plot.pixel(5 * w / 8, p.row(32)), 0xFFFFFFFFu);
    EXPECT_EQ(p.plot.pixel(w / 8, p.row(64)), Trace); // the trace on top
}
}

// A footprint stands for the picture: equal where the pixels are, different
// where any would be; a trace too long to compare says so.
// A mean's finer values are drawn in place of its nearest bits: zoomed to
// two bits, 100.5 lies three quarters down, where the bits would draw it at
// 101, half way.
TEST(PlotRender, FinerValuesAreDrawnBetweenTheBits)
{
    const ChartGeometry geometry {673, 417, 100, 20, 30, 40};
    const LayerRanges zoomed = [](int, Range& x, Range& y) {
        x = {0, 10};
        y = {100, 102};
    };
    const std::vector<Sample> bits(11, 101);
    const std::vector<float> fine(11, 100.5f);
    PlotExtras extras;
    extras.trace = {&bits, 0, 0xFF0000FF};
    // The topmost row of the trace in the middle column, or -1 without one.
    const auto rowOfTrace = [&](const PlotExtras& e, const LayerRanges& ranges) {
        QImage plot;
        renderPlotPicture(plot, 1, geometry, Qt::white, Qt::black, {}, ranges, e);
        for (int y = 1; y < plot.height() - 1; ++y)
            if (plot.pixel(plot.width() / 2, y) == 0xFF0000FF)
                return y;
        return -1;
    };
    const int height = plotPixels(geometry, 1).height();
    EXPECT_NEAR(rowOfTrace(extras, zoomed), (height - 1) / 2.0, 1) << "101 of 100..102: half way";
    // The footprint has to follow the finer values as the picture does: if both came out equal,
    // the change would go unnoticed.
    std::vector<std::uint64_t> rounded, finer;
    ASSERT_TRUE(plotFootprint(rounded, 1, geometry, Qt::white, Qt::black, {}, zoomed, extras));
    extras.trace.fine = &fine;
    // (102 - 100.5) / 2 = 0.75 of the height, counted from the top.
    EXPECT_NEAR(rowOfTrace(extras, zoomed), (height - 1) * 0.75, 1) << "100.5: three quarters down";
    ASSERT_TRUE(plotFootprint(finer, 1, geometry, Qt::white, Qt::black, {}, zoomed, extras));
    EXPECT_NE(rounded, finer);
    // More values than columns: the envelope of the finer values.
    const std::vector<Sample> manyBits(10000, 101);
    const std::vector<float> manyFine(10000, 100.5f);
    // 10,000 values over 554 columns are about 18 for each, so they are drawn as an envelope and
    // not as a line.
    extras.trace = {&manyBits, 0, 0xFF0000FF, false, &manyFine};
    const LayerRanges wide = [](int, Range& x, Range& y) {
        x = {0, 10000};
        y = {100, 102};
    };
    EXPECT_NEAR(rowOfTrace(extras, wide), (height - 1) * 0.75, 1) << "as an envelope";
}

// Each case makes one change to the same starting state and compares both the pictures and the
// footprints with the base. An equal footprint for different pixels would hide a change; a
// different one for equal pixels would cost a needless drawing.
TEST(PlotRender, EqualFootprintsAreEqualPictures)
{
    struct State {
        std::vector<DrawElement> elements;
        std::vector<Sample> samples = std::vector<Sample>(300, 100);
        PlotExtras extras;
        qreal ratio = 1;
        // The samples stay null here; picture() points the trace at the state's own samples just
        // before drawing. They stand at 100 to 399 of the 500 positions.
        State() { extras.trace = {nullptr, 100, 0xFF0000FF}; }
    };
    const ChartGeometry geometry {673, 417, 100, 20, 30, 40};
    auto sweepElements = [] {
        std::vector<DrawElement> list;
        for (int i = 0; i < 500; ++i) {
            DrawElement e;
            e.kind = i == 0 ? ElementKind::MoveTo : ElementKind::LineTo;
            e.x = i;
            e.y = 128.3 + 100 * std::sin(i / 20.0);
            list.push_back(e);
        }
        return list;
    };
    const LayerRanges ranges = [](int, Range& x, Range& y) {
        x = {0, 500};
        y = {0, 256};
    };
    auto picture = [&](State& s, std::vector<std::uint64_t>& footprint) {
        s.extras.trace.samples = &s.samples;
        // The footprint and the picture get the same arguments; otherwise comparing them would
        // prove nothing.
        const bool comparable
            = plotFootprint(footprint, s.ratio, geometry, Qt::white, Qt::black, s.elements, ranges, s.extras);
        QImage plot;
        renderPlotPicture(plot, s.ratio, geometry, Qt::white, Qt::black, s.elements, ranges, s.extras);
        EXPECT_TRUE(comparable);
        return plot;
    };
    struct Case {
        const char* name;
        // A plain function pointer, so the changes capture nothing and reach all they need through
        // the State.
        void (*change)(State&);
        bool samePixels;
    };
    const Case cases[] = {
        {"nothing", [](State&) {}, true},
        {"the sweep a hair higher, in the same pixels",
            [](State& s) {
                // One bit is about 1.4 pixels high here, so a millionth of a bit moves no pixel,
                // while the 5 bits of the next case are almost 7 pixels.
                for (DrawElement& e : s.elements)
                    e.y += 1e-6;
            },
            true},
        {"one element a few bits higher", [](State& s) { s.elements[250].y += 5; }, false},
        {"one sample of the trace", [](State& s) { s.samples[150] = 200; }, false},
        {"the trace's colour", [](State& s) { s.extras.trace.color = 0xFF00FF00; }, false},
        {"a cursor", [](State& s) { s.extras.cursorX[0] = 100; }, false},
        {"the trigger mark", [](State& s) { s.extras.triggerX = 250; }, false},
        {"the level line", [](State& s) { s.extras.levelY = 128; }, false},
        {"a mask's edge",
            [](State& s) {
                s.extras.maskEdges[0] = {&s.samples, 0, 0xFF808080, true};
            },
            false},
        {"a sample marked outside the mask",
            [](State& s) {
                s.extras.maskFailures = {{120, 100}};
            },
            false},
        {"twice the pixels", [](State& s) { s.ratio = 2; }, false},
    };
    State base;
    base.elements = sweepElements();
    std::vector<std::uint64_t> baseFootprint;
    const QImage basePicture = picture(base, baseFootprint);
    for (const Case& c : cases) {
        // Made anew for each case, so that the changes do not add up.
        State changed;
        changed.elements = sweepElements();
        c.change(changed);
        std::vector<std::uint64_t> footprint;
        const QImage changedPicture = picture(changed, footprint);
        // Checks the table itself against the pixels before the footprint is held to it.
        EXPECT_EQ(changedPicture == basePicture, c.samePixels) << c.name;
        EXPECT_EQ(footprint == baseFootprint, c.samePixels) << c.name;
    }

    // 100,000 samples over 554 columns: drawn anew rather than compared.
    State longTrace;
    longTrace.samples.assign(100000, 100);
    longTrace.extras.trace = {&longTrace.samples, 0, 0xFF0000FF};
    std::vector<std::uint64_t> footprint;
    // False means that the footprint cannot be compared, so the caller has to draw.
    EXPECT_FALSE(plotFootprint(footprint, 1, geometry, Qt::white, Qt::black, {}, ranges, longTrace.extras));
}

// Drawn over the last picture, erasing only what that drawing set, every
// picture of a sequence is the picture drawn afresh: traces that move, reach
// the frame, marks that come and go, a painter's pen, an underlay.
TEST(PlotRender, ErasingWhatTheLastDrawingSetIsDrawingAfresh)
{
    const ChartGeometry geometry {673, 417, 100, 20, 30, 40};
    const LayerRanges ranges = [](int, Range& x, Range& y) {
        x = {0, 500};
        y = {0, 256};
    };
    // The clamp keeps the sum within a sample's range: an amplitude of 200 is cut flat at 0 and
    // 255, which brings the trace up to the frame.
    auto sine = [](double shift, double amplitude) {
        std::vector<Sample> s(500);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = std::uint8_t(std::clamp(128 + amplitude * std::sin(double(i) / 30 + shift), 0.0, 255.0));
        return s;
    };
    const std::vector<Sample> a = sine(0, 100), b = sine(1, 60), full = sine(2, 200);
    QImage underlay(500, 256, QImage::Format_RGB32);
    underlay.fill(qRgb(200, 200, 255));
    std::vector<DrawElement> dashed(2);
    dashed[1].kind = ElementKind::LineTo;
    dashed[0].x = 10, dashed[0].y = 20, dashed[1].x = 400, dashed[1].y = 230;
    for (DrawElement& e : dashed)
        e.penStyle = PenStyle::Dash;
    // What is drawn in one picture of the sequence. The marks are std::function because some of
    // them capture the traces and the underlay.
    struct Step {
        const char* name;
        const std::vector<Sample>* trace;
        std::function<void(PlotExtras&)> marks;
        const std::vector<DrawElement>* elements = nullptr;
    };
    const std::vector<DrawElement> none;
    // The order matters: each step has to erase what the step before it drew, so a kind of mark is
    // followed by a step without it. A new step belongs before one that lacks what it draws.
    const Step steps[] = {
        {"a sine", &a, [](PlotExtras&) {}},
        {"another", &b, [](PlotExtras&) {}},
        {"one over the frame", &full, [](PlotExtras&) {}},
        {"cursors, level and trigger", &b,
            [](PlotExtras& e) {
                e.cursorX = {100, 300};
                e.levelY = 128;
                e.triggerX = 250;
                e.levelCursorY[0] = 40;
            }},
        {"marks gone", &a, [](PlotExtras&) {}},
        {"a dashed reference and B", &a,
            [&](PlotExtras& e) {
                e.references.push_back({&b, 0, 0xFF808080, true});
                e.traceB = {&full, 0, 0xFFFF0000};
            }},
        {"an underlay", &b, [&](PlotExtras& e) { e.underlay = &underlay, e.underlaySpan = 500; }},
        {"the underlay gone", &a, [](PlotExtras&) {}},
        {"a mask with failures, one at the frame", &a,
            [&](PlotExtras& e) {
                e.maskEdges = {SampleTrace {&b, 0, 0xFF808080, true}, SampleTrace {&full, 0, 0xFF808080, true}};
                // The last two failures lie at opposite corners, where erasing a mark has to bring
                // the frame back as well.
                e.maskFailures = {{100, 120}, {0, 255}, {499, 0}};
            }},
        {"the failures gone", &a,
            [&](PlotExtras& e) {
                e.maskEdges[0] = {&b, 0, 0xFF808080, true};
            }},
        {"a painter's pen", &b, [](PlotExtras&) {}, &dashed},
        {"after the painter", &a, [](PlotExtras&) {}},
        {"empty", nullptr, [](PlotExtras&) {}},
    };
    QImage incremental, fresh;
    // Carries what the last drawing set on to the next one. It belongs to the incremental image,
    // so both live through the whole loop and are only used together.
    PlotDamage damage;
    for (const Step& step : steps) {
        PlotExtras extras;
        if (step.trace)
            extras.trace = {step.trace, 0, 0xFF000000};
        step.marks(extras);
        const std::vector<DrawElement>& elements = step.elements ? *step.elements : none;
        // Only in the first step; from then on the same image is drawn over. Its size has to be
        // that of plotPixels(), 554 by 348, for the comparison with the fresh picture.
        if (incremental.isNull())
            incremental = QImage(plotPixels(geometry, 1), QImage::Format_RGB32);
        drawPlot(incremental, 1, geometry, Qt::white, Qt::black, elements, ranges, extras, &damage);
        renderPlotPicture(fresh, 1, geometry, Qt::white, Qt::black, elements, ranges, extras);
        // Compares every pixel, so a single one left over from an earlier step fails.
        EXPECT_TRUE(incremental == fresh) << step.name;
    }
}
