// The spectrum's frequency axis: ticks at round values, labelled as read.
#include "display/fftview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

TEST(FftView, FrequencyTicksStandAtRoundValues)
{
    struct Case {
        std::optional<double> rate;
        const char* labels; // joined by "|"
        double lastPlace; // the last tick's share of the axis
    };
    const Case cases[] = {
        {5760.0, "0|500|1 k|1.5 k|2 k|2.5 k", 2500 / 2880.0},
        {1000.0, "0|100|200|300|400|500", 1.0},
        {921600 / 20.0, "0|5 k|10 k|15 k|20 k", 20000 / 23040.0},
        {std::nullopt, "0|0.1|0.2|0.3|0.4|0.5", 1.0},
        {33.3, "0|2|4|6|8|10|12|14|16", 16 / 16.65},
    };
    for (const Case& c : cases) {
        QStringList labels;
        const auto ticks = frequencyTicks(c.rate);
        for (const auto& [place, label] : ticks)
            labels << label;
        EXPECT_EQ(labels.join('|').toStdString(), c.labels);
        EXPECT_DOUBLE_EQ(ticks.front().first, 0);
        EXPECT_NEAR(ticks.back().first, c.lastPlace, 1e-12) << c.labels;
    }
}

// The pointer's readout: over a sine's peak, its frequency and the trace's level
// there (the column's highest bin, a little below the tone between bins); outside
// the plot, nothing.
TEST(FftView, ThePointerReadsFrequencyAndLevel)
{
    const VoltScales volts;
    FftView view(volts);
    view.resize(640, 360);
    std::vector<Sample> samples(4096);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::uint8_t(std::lround(128 + 64 * std::sin(2 * M_PI * double(i) * 576 / 5760)));
    view.show(spectrumOf(samples, WindowFunction::Blackman), 5760.0);
    const QRect plot = view.plotRect();
    const int peak = plot.left() + int(576.0 / 2880 * plot.width());
    QStringList seen;
    for (int x = peak - 3; x <= peak + 3; ++x)
        seen << view.readoutAt(QPoint(x, plot.center().y()));
    EXPECT_FALSE(seen.filter(QRegularExpression(QStringLiteral("^57\\d\\.\\d Hz \u00B7 -6\\.\\d dB$"))).isEmpty())
        << seen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(view.readoutAt(QPoint(plot.left() - 5, plot.center().y())), QString());
    view.setDecibels(false);
    EXPECT_TRUE(view.readoutAt(QPoint(peak, plot.center().y())).contains(QStringLiteral(" V")));
}

// Zoom: the wheel narrows the view about the pointer, a drag pans within the
// spectrum, a double click shows it all; the ticks and the readout follow.
TEST(FftView, ZoomsAboutThePointerAndPans)
{
    const VoltScales volts;
    FftView view(volts);
    view.resize(640, 360);
    view.show(Spectrum {std::vector<double>(2049, 1.0), 1.0 / 4096}, 5760.0);
    const QRect plot = view.plotRect();
    const QPointF at(plot.left() + 0.2 * plot.width(), plot.center().y()); // 0.1 cycles, 576 Hz
    QWheelEvent notch(at, view.mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &notch);
    EXPECT_TRUE(view.zoomed());
    EXPECT_NEAR(view.high() - view.low(), 0.4, 1e-9);
    EXPECT_NEAR((0.1 - view.low()) / (view.high() - view.low()), 0.2, 1e-3); // 576 Hz stays under the pointer

    view.resetZoom();
    view.zoomAt(0.1, 0.5);
    EXPECT_DOUBLE_EQ(view.low(), 0.05);
    EXPECT_DOUBLE_EQ(view.high(), 0.3);
    QStringList labels;
    for (const auto& [place, label] : frequencyTicks(5760.0, view.low(), view.high()))
        labels << label;
    EXPECT_EQ(labels.join('|').toStdString(), "400|600|800|1 k|1.2 k|1.4 k|1.6 k");
    EXPECT_TRUE(view.readoutAt(QPoint(plot.left(), plot.center().y())).startsWith(QStringLiteral("28")));

    view.pan(-1); // as far as 0 and no further
    EXPECT_DOUBLE_EQ(view.low(), 0);
    EXPECT_DOUBLE_EQ(view.high(), 0.25);
    view.zoomAt(0.1, 1e-6);
    EXPECT_DOUBLE_EQ(view.high() - view.low(), FftView::MinSpan);
    QMouseEvent twice(
        QEvent::MouseButtonDblClick, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &twice);
    EXPECT_FALSE(view.zoomed());
}
