// "Dunkel": the window's palette, the plot and the trace go dark and light,
// the sweep already shown included, and a saved picture keeps what is shown.
#include "display/scopechart.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/darkscheme.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {
using DarkSchemeTest = WindowFixture;

// The plot's background and the trace's colour, in the picture as drawn.
std::pair<QColor, QColor> backgroundAndTrace(const QImage& plot)
{
    const QColor background = plot.pixelColor(plot.width() / 2, 5);
    // The flat sweep at 150 of 256: the row whose colour differs most from the background.
    QColor trace = background;
    for (int y = 1; y < plot.height() - 1; ++y) {
        const QColor c = plot.pixelColor(plot.width() / 2, y);
        if (std::abs(c.lightness() - background.lightness()) > std::abs(trace.lightness() - background.lightness()))
            trace = c;
    }
    return {background, trace};
}

TEST_F(DarkSchemeTest, WindowPlotAndTraceGoDarkAndBack)
{
    feed(std::vector<std::uint8_t>(500, 150));
    ASSERT_TRUE(chart->hasShownSweep());
    chart->repaintNow();
    auto [background, trace] = backgroundAndTrace(chart->plotPicture());
    EXPECT_EQ(background, QColor(Qt::white));
    EXPECT_EQ(trace, QColor(Qt::black));

    window->darkScheme().setOn(true);
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 64);
    EXPECT_GT(QApplication::palette().color(QPalette::WindowText).lightness(), 192);
    chart->repaintNow();
    std::tie(background, trace) = backgroundAndTrace(chart->plotPicture());
    EXPECT_LT(background.lightness(), 32);
    EXPECT_GT(trace.lightness(), 224) << "the sweep shown takes the light trace";
    QTemporaryDir folder;
    window->captureTools().savePicture(folder.filePath("dark.png"));
    const QImage saved(folder.filePath("dark.png"));
    EXPECT_LT(saved.pixelColor(saved.width() / 2, saved.height() / 2).lightness(), 64) << "saved as shown";

    window->darkScheme().setOn(false);
    chart->repaintNow();
    std::tie(background, trace) = backgroundAndTrace(chart->plotPicture());
    EXPECT_EQ(background, QColor(Qt::white));
    EXPECT_EQ(trace, QColor(Qt::black));
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 192);
}
}
