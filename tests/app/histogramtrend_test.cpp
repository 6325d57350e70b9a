// "Histogramm" and "Trend" against signals whose figures are known: a
// square's two levels, sweeps whose Vpp steps, the mean and σ of both, and
// the trend as CSV.
#include "features/analysis/histogramwindow.h"
#include "features/analysis/trendwindow.h"
#include "tests/support/windowfixture.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {
struct HistogramTrendTest : WindowFixture {
    HistogramWindow& histogram() const { return *window->findChild<HistogramWindow*>(); }
    TrendWindow& trend() const { return *window->findChild<TrendWindow*>(); }
    // A sweep of a square from 128 - swing to 128 + swing, 50 samples each.
    void showSquare(int swing)
    {
        feed({0});
        std::vector<std::uint8_t> samples(500);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::uint8_t((i / 50) % 2 ? 128 - swing : 128 + swing);
        feed(samples);
    }
};

TEST_F(HistogramTrendTest, TheHistogramCountsSampleValuesAndFigures)
{
    window->findChild<QAction*>("histogram")->trigger();
    ASSERT_TRUE(histogram().isVisible());
    for (const int swing : {100, 100, 100})
        showSquare(swing);
    // The sweep shown: its 500 samples at its two levels, half each.
    const Distribution& shown = histogram().distribution();
    EXPECT_EQ(shown.total, 500u);
    EXPECT_EQ(shown.counts[228], 250u);
    EXPECT_DOUBLE_EQ(shown.mean, 128);
    EXPECT_DOUBLE_EQ(shown.sigma, 100);
    EXPECT_EQ(
        histogram().summary(), QString::fromUtf8("Mittel 128.0 Bit (2.500 V) · σ 100.0 Bit (1.953 V) · 500 Samples"));
    histogram().setGathered(true);
    EXPECT_EQ(histogram().distribution().total, 1500u) << "every live sweep's";

    // Vpp of squares of 100, 50 and 150 bits a side: 200, 100 and 300 bits.
    histogram().reset();
    for (const int swing : {50, 100, 75, 25})
        showSquare(swing);
    histogram().setSource(HistogramWindow::FirstFigure + int(Figure::Vpp));
    const Distribution& vpp = histogram().distribution();
    ASSERT_EQ(vpp.total, 4u);
    EXPECT_DOUBLE_EQ(vpp.low, 50);
    EXPECT_DOUBLE_EQ(vpp.high, 200);
    EXPECT_DOUBLE_EQ(vpp.mean, 125);
    EXPECT_NEAR(vpp.sigma, std::sqrt((75.0 * 75 + 25 * 25 + 25 * 25 + 75 * 75) / 4), 1e-9);
    EXPECT_TRUE(histogram().summary().startsWith(QString::fromUtf8("Mittel 2.441 V · σ 1.092 V · 4 Sweeps")))
        << histogram().summary().toStdString();
}

TEST_F(HistogramTrendTest, TheTrendFollowsAFigureAndIsSavedAsCsv)
{
    window->findChild<QAction*>("trend")->trigger();
    trend().setFigure(Figure::Vpp);
    for (const int swing : {10, 20, 30})
        showSquare(swing);
    const std::vector<Trend::Point>& points = trend().trend().points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].seconds, 0) << "from the first sweep on";
    EXPECT_LE(points[1].seconds, points[2].seconds);
    EXPECT_DOUBLE_EQ(points[2].value, 60);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("trend.csv"));
    trend().save(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readLine(), "time_s,Vpp (V)\n");
    EXPECT_EQ(file.readLine(), "0,0.390625\n") << "20 bits of 5 V";
    EXPECT_EQ(file.readAll().count('\n'), 2);
    pumpFor(std::chrono::milliseconds(500)); // drawn a moment after the sweeps, not at each
    EXPECT_TRUE(window->findChild<QLabel*>("trendSummary")->text().contains(QString::fromUtf8("zuletzt 1.172 V")))
        << window->findChild<QLabel*>("trendSummary")->text().toStdString();

    // Start begins it again; closed, it measures nothing.
    press(startButton);
    EXPECT_TRUE(trend().trend().points().empty());
    trend().close();
    EXPECT_FALSE(window->findChild<QAction*>("trend")->isChecked());
    showSquare(40);
    EXPECT_TRUE(trend().trend().points().empty());
    press(stopButton);
}
}
