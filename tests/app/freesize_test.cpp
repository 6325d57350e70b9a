// "Fenstergröße frei": the chart takes the space, the controls keep their
// places at the right, and off the designed frame is back.
#include "features/presentation/freesize.h"
#include "tests/support/windowfixture.h"

#include <QLayout>
#include <QStatusBar>

namespace {
struct FreeSizeTest : WindowFixture {
    QWidget* client() const { return window->centralWidget(); }
};

TEST_F(FreeSizeTest, TheChartTakesTheSpaceAndTheControlsStayAtTheRight)
{
    // Taken before the first resize, these geometries are what each later check is measured
    // against, so nothing may move a widget above here.
    const QSize designed = window->size();
    const QRect chartBefore = chart->geometry();
    const QRect sliderBefore = levelSlider->geometry();
    const QRect startBefore = startButton->geometry();
    const QRect infoBefore = infoLabel->geometry();
    window->resize(designed + QSize(300, 200));
    EXPECT_EQ(window->size(), designed); // a fixed frame

    window->freeSize().setOn(true);
    window->resize(designed + QSize(300, 200));
    ASSERT_TRUE(pumpUntil([&] { return window->size() == designed + QSize(300, 200); }));
    EXPECT_EQ(chart->geometry(), chartBefore.adjusted(0, 0, 300, 200));
    // adjusted() shifts edges, not sizes: moving left and right by 300 slides the slider over at
    // its old width, while the bottom edge gives it 200 more height. The chart above keeps its
    // left edge and so grows in both directions.
    EXPECT_EQ(levelSlider->geometry(), sliderBefore.adjusted(300, 0, 300, 200));
    EXPECT_EQ(startButton->geometry(), startBefore.translated(300, 0));
    EXPECT_EQ(infoLabel->geometry(), infoBefore.translated(300, 0));
    EXPECT_EQ(chart->chartGeometry().width, chartBefore.width() + 300); // the axes and the plot follow
    EXPECT_GE(window->statusBar()->geometry().top(), client()->geometry().bottom());
    EXPECT_TRUE(window->statusBar()->isSizeGripEnabled());
    // Never smaller than designed.
    window->resize(designed - QSize(200, 100));
    // The request is smaller than designed, so the window must stop at the designed size, which
    // takes back the 300 by 200 the chart had gained.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(chart->geometry(), chartBefore);

    window->freeSize().setOn(false);
    ASSERT_TRUE(pumpUntil([&] { return window->size() == designed; }));
    EXPECT_EQ(chart->geometry(), chartBefore);
    EXPECT_EQ(startButton->geometry(), startBefore);
    // SetFixedSize ties the window to its layout's size hint, so later resizes cannot stretch it.
    EXPECT_EQ(window->layout()->sizeConstraint(), QLayout::SetFixedSize);
}
}
