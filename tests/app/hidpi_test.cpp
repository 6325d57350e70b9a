// The chart on a screen of twice the pixel density (QT_SCALE_FACTOR=2): both
// pictures at the screen's resolution, a trace one device pixel wide, the
// frame and ticks where the scaled layout puts them.
#include "display/statusfield.h"
#include "features/channels/channels.h"
#include "features/channels/mathtrace.h"
#include "features/reading/cursors.h"
#include "features/shared/screenplacement.h"
#include "tests/support/windowfixture.h"

#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <cmath>

namespace {
// Before the test program's QApplication exists: this program's screen has
// twice the density.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");

using HighDpiTest = WindowFixture;

TEST_F(HighDpiTest, PicturesAreDrawnAtTheScreensResolution)
{
    ASSERT_TRUE(scaled);
    ASSERT_EQ(chart->devicePixelRatioF(), 2.0);
    // A ramp: a shallow diagonal across the whole plot area.
    std::vector<std::uint8_t> ramp;
    ramp.reserve(500);
    for (int i = 0; i < 500; ++i)
        ramp.push_back(std::uint8_t(1 + i * 254 / 499));
    levelSlider->setValue(0);
    feed(ramp);
    const QImage& plot = chart->plotPicture();
    EXPECT_EQ(plot.size(), QSize(554, 348) * 2);
    EXPECT_EQ(plot.devicePixelRatio(), 2.0);

    // The trace is one logical pixel wide: at least two dark device pixels in
    // every column, black or white and nothing between (sharp). A 1x picture
    // scaled up would start every dark run on an even row; at the screen's
    // resolution about half of them start on odd rows.
    int columns = 0, thick = 0, oddStarts = 0, grey = 0;
    for (int x = 8; x < plot.width() - 8; ++x) { // the ends run into the frame
        int run = 0, start = -1;
        for (int y = 4; y < plot.height() - 4; ++y) {
            const int g = qGray(plot.pixel(x, y));
            grey += g > 0 && g < 255;
            if (g < 128) {
                start = start < 0 ? y : start;
                run += start >= 0 && run == y - start ? 1 : 0;
            }
        }
        ++columns;
        thick += run >= 2;
        oddStarts += start % 2;
    }
    EXPECT_EQ(thick, columns);
    EXPECT_EQ(grey, 0);
    EXPECT_GT(oddStarts, columns / 4);

    // The frame is two device pixels wide at the plot area's scaled edges, the
    // Bit axis's tick at 50 where the scaled layout puts it, and the labels'
    // text drawn at full resolution (not only in 2x2 blocks).
    const QImage shown = chart->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(673, 417) * 2);
    auto black = [&](int x, int y) { return shown.pixel(x, y) == qRgb(0, 0, 0); };
    for (int x : {200, 201, 1306, 1307})
        EXPECT_TRUE(black(x, 400)) << x;
    for (int y : {60, 61, 754, 755})
        EXPECT_TRUE(black(600, y)) << y;
    EXPECT_FALSE(black(202, 400));
    const int r50 = 2 * rowOf(50, {0, 256}, chart->chartGeometry());
    EXPECT_TRUE(black(190, r50) && black(199, r50));
    int oddEdges = 0; // a dark pixel beside a light one across a block boundary
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x + 1 < shown.width(); x += 2)
            oddEdges += (qGray(shown.pixel(x, y)) < 128) != (qGray(shown.pixel(x + 1, y)) < 128);
    EXPECT_GT(oddEdges, 20); // "Volt" and "Bit" drawn at the device resolution
}
}

namespace {
TEST(ScreenPlacement, MovesInByAsLittleAsNeeded)
{
    const QRect screen(0, 0, 1600, 1000);
    struct Case {
        QRect frame;
        QPoint placed;
    };
    const Case cases[] = {
        {{434, 239, 958, 500}, {434, 239}}, // fits: stays
        {{434, 239, 1437, 750}, {163, 239}}, // 1.5x: moved left just enough
        {{434, 600, 958, 500}, {434, 500}}, // moved up just enough
        {{-20, -5, 958, 500}, {0, 0}}, // off the top-left
        {{434, 239, 1916, 1000}, {0, 0}}, // larger than the screen: its corner shows
    };
    for (const Case& c : cases)
        EXPECT_EQ(placedWithin(c.frame, screen), c.placed) << c.frame.x() << "," << c.frame.y();
    EXPECT_EQ(placedWithin({100, 100, 200, 200}, {1600, 0, 1280, 1024}), QPoint(1600, 100)); // a second screen
}

// Messungen beside the main window: right of it, else left, else over the
// plot and never down over the status line.
TEST(ScreenPlacement, BesideTheMainWindowOrOverThePlot)
{
    const QRect plot(450, 290, 673, 417);
    const int statusTop = 720;
    struct Case {
        const char* name;
        QRect main;
        QRect screen;
        QRect placed;
    };
    const Case cases[] = {
        {"room on the right", {434, 239, 980, 560}, {0, 0, 2560, 1440}, {1422, 239, 560, 420}},
        {"room on the left only", {1000, 239, 980, 560}, {0, 0, 2000, 1000}, {432, 239, 560, 420}},
        {"no room: over the plot, cut above the status line", {434, 239, 980, 560}, {0, 0, 1600, 1000},
            {450, 290, 560, 430}},
        {"high on a low screen: moved up to fit", {434, 700, 980, 300}, {0, 0, 2560, 900}, {1422, 480, 560, 420}},
    };
    for (const Case& c : cases) {
        const QSize size = std::string(c.name).rfind("no room", 0) == 0 ? QSize(560, 600) : QSize(560, 420);
        EXPECT_EQ(placedBeside(size, c.main, plot, statusTop, c.screen), c.placed) << c.name;
    }
}

// With two channels, A−B and both kinds of cursor, every status field's
// text fits its field: a long readout takes rows of its own.
TEST_F(HighDpiTest, EveryReadoutIsWholeWithEverythingOn)
{
    window->channels().setTwoChannels(true);
    window->mathTrace().setOperation(MathOperation::AMinusB);
    window->cursors().setOn(true);
    window->cursors().setLevelsOn(true);
    window->cursors().setLevels(60, 200);
    std::vector<std::uint8_t> a, b;
    for (int i = 0; i < 1500; ++i) {
        a.push_back(std::uint8_t(i % 100 < 50 ? 228 : 28));
        b.push_back(std::uint8_t(128 + 100 * std::sin(i * 2 * M_PI / 100)));
    }
    press(startButton);
    feed(a, b);
    window->cursors().setPositions(100, 200);
    QTest::qWait(600); // a tick of the status line
    int fields = 0;
    for (const StatusField* field : window->statusBar()->findChildren<StatusField*>()) {
        if (field->isHidden() || field->text().isEmpty())
            continue;
        ++fields;
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->width())
            << field->objectName().toStdString() << ": " << field->text().toStdString();
    }
    EXPECT_GE(fields, 7) << "port, flow, trigger, A, B and two readout rows";
    press(stopButton);
}

TEST_F(HighDpiTest, TheWindowOpensWithinItsScreen)
{
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->frameGeometry().topLeft()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y();
}
}
