// Looking back at earlier sweeps, and persistence, in the window.
#include "display/statusfield.h"
#include "features/reading/cursors.h"
#include "features/reading/persistence.h"
#include "features/recording/historybrowser.h"
#include "features/trigger/timebasemenu.h"
#include "tests/support/windowfixture.h"

#include <QTest>

namespace {
struct HistoryTest : WindowFixture {
    QString readout() const { return window->findChild<StatusField*>("readoutField")->text(); }
    void key(const QKeySequence& keys) { QTest::keySequence(window.get(), keys); }
    // A sweep at a level of its own, above the trigger level.
    void showSweep(std::uint8_t level)
    {
        feed({0});
        feed(std::vector<std::uint8_t>(500, level));
    }
    Sample shownLevel() const { return window->shownSweep()->samples.back(); }
};

TEST_F(HistoryTest, StepsBackAndForthWhileStopped)
{
    // Off until chosen: nothing is kept.
    showSweep(140);
    EXPECT_TRUE(window->historyBrowser().history().empty());
    window->findChild<QAction*>("keepHistory")->trigger();
    ASSERT_EQ(window->historyBrowser().history().count(), SweepHistory::DefaultCount);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const int level : {150, 160, 170, 180})
        showSweep(std::uint8_t(level));
    ASSERT_EQ(window->historyBrowser().history().size(), 4u);
    EXPECT_EQ(shownLevel(), 180);
    const struct {
        QKeySequence keys;
        std::uint8_t level;
        const char* readout;
    } steps[] = {
        {Qt::ALT | Qt::Key_Left, 170, "Sweep 3 von 4"},
        {Qt::ALT | Qt::Key_Left, 160, "Sweep 2 von 4"},
        {Qt::ALT | Qt::Key_Home, 150, "Sweep 1 von 4"},
        {Qt::ALT | Qt::Key_Left, 150, "Sweep 1 von 4"}, // nothing older
        {Qt::ALT | Qt::Key_Right, 160, "Sweep 2 von 4"},
        {Qt::ALT | Qt::Key_End, 180, "Sweep 4 von 4"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.readout);
        key(step.keys);
        EXPECT_EQ(shownLevel(), step.level);
        EXPECT_TRUE(readout().startsWith(QLatin1String(step.readout) + QString::fromUtf8(" · ")))
            << readout().toStdString();
        // The chart shows the sweep stepped to, and the status line measures it.
        EXPECT_TRUE(window->findChild<StatusField*>("measurementField")
                        ->text()
                        .startsWith(QStringLiteral("Min %1 V").arg(step.level * 5.0 / 256, 0, 'f', 2)));
    }
    // The chart draws the sweep stepped to.
    const QImage& plot = chart->plotPicture();
    int traceRow = -1;
    for (int row = 1; row < plot.height() - 1 && traceRow < 0; ++row)
        if (plot.pixel(plot.width() / 2, row) == 0xFF000000u)
            traceRow = row;
    EXPECT_NEAR(traceRow, (255.0 - 180) * (plot.height() - 1) / 255, 1.5);
    // Start returns to live sweeps; Clr empties the history.
    press(startButton);
    EXPECT_EQ(readout(), QString());
    press(stopButton);
    press(clearButton);
    EXPECT_TRUE(window->historyBrowser().history().empty());
    key(Qt::ALT | Qt::Key_Left);
    EXPECT_FALSE(window->shownSweep());
}

TEST_F(HistoryTest, NoSteppingWhileSweepsComeAndItsCountIsKept)
{
    // Setting a count also turns keeping on; the menu action is not needed. Of the three sweeps,
    // 160 and 170 remain.
    window->historyBrowser().setCount(2);
    for (const int level : {150, 160, 170})
        showSweep(std::uint8_t(level));
    EXPECT_EQ(window->historyBrowser().history().size(), 2u);
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    EXPECT_FALSE(window->historyBrowser().step(-1));
    EXPECT_EQ(shownLevel(), 170);
    // Held by a single shot, it may.
    window->findChild<QAction*>("singleShot")->trigger();
    // 200 pushes out 160, so one step back from it is 170.
    showSweep(200);
    ASSERT_TRUE(engine().isHeld());
    EXPECT_TRUE(window->historyBrowser().step(-1));
    EXPECT_EQ(shownLevel(), 170);
}

// A sweep looked back at keeps its own time 0, on the time axis and under
// the cursors alike, after a pre-trigger has moved it for the sweeps since.
TEST_F(HistoryTest, ALookedBackSweepKeepsItsTimeZero)
{
    window->historyBrowser().setCount(4);
    window->timeBaseMenu().setSampleRate(1000);
    window->timeBaseMenu().setTimeAxis(true);
    window->cursors().setOn(true);
    showSweep(150);
    const double first = window->shownSweep()->timeZero();
    window->timeBaseMenu().setPreTrigger(50);
    feed(std::vector<std::uint8_t>(300, 0));
    feed(std::vector<std::uint8_t>(500, 160));
    ASSERT_EQ(shownLevel(), 160);
    ASSERT_EQ(window->shownSweep()->timeZero(), 250);
    ASSERT_TRUE(window->historyBrowser().toOldest());
    ASSERT_EQ(shownLevel(), 150);
    // 1000 samples a second in ms: the axis reads the sample axis less time 0.
    EXPECT_DOUBLE_EQ(chart->axisX(2).range.low, -first);
    window->cursors().setPositions(first, first + 10);
    EXPECT_TRUE(readout().contains(QString::fromUtf8("A 0.00 ms"))) << readout().toStdString();
}

TEST_F(HistoryTest, PersistenceKeepsEarlierTracesBeneathUntilClr)
{
    // Whether anything but white is drawn about a level's row, mid-plot.
    auto drawnAt = [this](std::uint8_t level) {
        const QImage& plot = chart->plotPicture();
        const int row = int(std::lround((255.0 - level) * (plot.height() - 1) / 255));
        // Two rows either side allow for rounding, and any shade but white counts, so a faded
        // trace is found too.
        for (int r = row - 2; r <= row + 2; ++r)
            if (plot.pixel(plot.width() / 2, r) != 0xFFFFFFFFu)
                return true;
        return false;
    };
    showSweep(140);
    showSweep(230);
    EXPECT_FALSE(drawnAt(140));
    // persistence0 is not the off state: it must keep the earlier trace as well.
    for (const char* item : {"persistence8", "persistence64", "persistence0"}) {
        SCOPED_TRACE(item);
        window->findChild<QAction*>(item)->trigger();
        showSweep(140);
        showSweep(230);
        ASSERT_TRUE(pumpUntil([&] { return drawnAt(140); }));
        EXPECT_TRUE(drawnAt(230));
        press(clearButton);
        // The old trace must be gone before the next pass, or it would pass for that setting's
        // own.
        ASSERT_TRUE(pumpUntil([&] { return !drawnAt(140); }));
    }
    window->findChild<QAction*>("persistenceOff")->trigger();
    EXPECT_FALSE(window->persistence().depth());
    showSweep(140);
    showSweep(230);
    // An absence can't be polled for, as it would hold at once; the fixed wait gives a late
    // drawing time to appear.
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(drawnAt(140));
}
}
