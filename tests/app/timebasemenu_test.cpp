// The time base's and the display aids' items in "Extras", in the window.
#include "display/statusfield.h"
#include "features/analysis/measurementswindow.h"
#include "features/reading/displayaids.h"
#include "features/trigger/timebasemenu.h"
#include "scope/fullscale.h"
#include "tests/support/stream.h"
#include "tests/support/windowfixture.h"

#include <QMenu>

namespace {
// Triggers the window's time base and display aid actions and checks what follows in the engine,
// the chart and the status fields. Both number dialogs are replaced by one lambda that logs its
// question and returns `answer`, so a test sets `answer` before it triggers an item that asks; an
// empty one stands for a cancelled dialog. Samples come in through feed, or over the pty once
// Start has opened the port, and then the event loop has to be pumped before the result can be
// checked.
struct TimeBaseMenuTest : WindowFixture {
    std::optional<double> answer; // what a number dialog answers
    QStringList questions;
    void SetUp() override
    {
        // The base set-up goes first, as the lines after it already work on the window.
        WindowFixture::SetUp();
        auto ask = [this](const QString& title, const QString&, double value, double low, double high, int) {
            // Only title, present value and range are logged; a bound of a billion comes out as
            // 1e+09, which the expected texts have to match.
            questions << QStringLiteral("%1 %2 %3..%4").arg(title).arg(value).arg(low).arg(high);
            return answer;
        };
        window->timeBaseMenu().setAskValue(ask);
        window->displayAids().setAskValue(ask);
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }
    // Finds an entry by its exact visible text, so a reworded menu entry needs the same change
    // here: callers use the result without a null check.
    QAction* choice(const char* menu, const QString& text)
    {
        for (QAction* item : window->findChild<QMenu*>(QLatin1String(menu))->actions())
            if (item->text() == text)
                return item;
        return nullptr;
    }
    QString triggerField() const { return window->findChild<StatusField*>("triggerField")->text(); }
};

TEST_F(TimeBaseMenuTest, LengthPreTriggerAndRollReachTheSweeps)
{
    EXPECT_TRUE(choice("length", "500 Samples")->isChecked());
    choice("length", "1000 Samples")->trigger();
    EXPECT_EQ(engine().length(), 1000);
    EXPECT_EQ(chart->axisX(1).range, (Range {0, 1000}));
    choice("preTrigger", "25 %")->trigger();
    EXPECT_EQ(engine().preTrigger(), 25);
    // No trigger until the quarter before it is full: the first 200 passes.
    feed(std::vector<std::uint8_t>(100, 50));
    EXPECT_TRUE(engine().fillsPreTrigger());
    // A quarter of 1000 is 250 samples. The step from 50 to 200 comes after only 100 of them, too
    // early to trigger, and these 150 just complete the quarter.
    feed(std::vector<std::uint8_t>(150, 200));
    EXPECT_FALSE(engine().isCapturing());
    // 100 + 150 + 750 makes exactly one sweep of 1000, so it holds everything fed and begins at
    // position 0.
    feed(std::vector<std::uint8_t>(750, 200));
    ASSERT_TRUE(window->shownSweep());
    EXPECT_EQ(window->shownSweep()->samples.size(), 1000u);
    EXPECT_EQ(window->shownSweep()->firstPosition, 0);
    EXPECT_TRUE(chart->hasShownSweep());
    EXPECT_TRUE(chart->elements().empty()); // drawn from the samples
    const QImage& plot = chart->plotPicture();
    // Sample 200 lies 256 - 200 = 56 steps of 256 below the top, and the middle column falls in
    // the flat part at 200, so the trace must be black there.
    EXPECT_EQ(plot.pixel(plot.width() / 2, chart->chartGeometry().plotHeight() * 56 / 256), qRgb(0, 0, 0));

    // Roll: the latest samples since Start, at the frame after they arrive.
    action("roll")->trigger();
    EXPECT_TRUE(engine().roll());
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    std::vector<std::uint8_t> pairs;
    for (int i = 0; i < 10; ++i)
        pairs.insert(pairs.end(), {99, 0});
    pty->write(pairs);
    ASSERT_TRUE(pumpUntil([&] { return window->shownSweep()->triggerPosition == Sweep::NoTrigger; }));
    EXPECT_EQ(window->shownSweep()->samples, std::vector<Sample>(10, 99));
    // Ten samples in a window of 1000 sit at its right end: 1000 - 10 = 990.
    EXPECT_EQ(window->shownSweep()->firstPosition, 990);
    EXPECT_EQ(triggerField(), "Rollen, ohne Trigger");
    // Measured as the window shown, in Messungen as in the status line.
    window->findChild<QAction*>("measurements")->trigger();
    pty->write(pairs);
    ASSERT_TRUE(pumpUntil([&] {
        return window->findChild<QLabel*>("measurementSummary")->text().startsWith(QStringLiteral("1 Rollbilder"));
    }));
    // All samples are 99, and 99 * 5 V / 256 = 1.9336 V, shown with three decimals here and two in
    // the status line.
    EXPECT_TRUE(window->measurements().tableText().contains(QStringLiteral("Mittel\t1.934 V")))
        << window->measurements().tableText().toStdString();
    EXPECT_TRUE(window->findChild<StatusField*>("measurementField")->text().startsWith(QStringLiteral("Min 1.93 V")));
    ASSERT_TRUE(pumpUntil([&] { return window->findChild<StatusField*>("flowField")->text().contains("Rollen"); }));
    // The visible count is the window's length, not the 20 samples that have arrived.
    EXPECT_TRUE(window->findChild<StatusField*>("flowField")->text().endsWith(QStringLiteral("1000 Samples sichtbar")))
        << window->findChild<StatusField*>("flowField")->text().toStdString();
}

TEST_F(TimeBaseMenuTest, TheTimeAxisNamesItsRate)
{
    action("timeAxis")->trigger();
    EXPECT_TRUE(triggerField().endsWith("Abtastrate unbekannt")) << triggerField().toStdString();
    answer = 5760;
    action("sampleRate")->trigger();
    EXPECT_TRUE(triggerField().endsWith("5760 Samples/s eingestellt")) << triggerField().toStdString();
    EXPECT_TRUE(chart->axisX(2).visible);
    EXPECT_EQ(chart->axisX(2).caption, "Zeit in ms");
    answer = 0; // back to the measured rate
    action("sampleRate")->trigger();
    // The second question starts from 5760, the rate set before; 0 has to stay within the range
    // because it is the way back.
    EXPECT_EQ(questions, QStringList({"Abtastrate 0 0..1e+09", "Abtastrate 5760 0..1e+09"}));
    EXPECT_TRUE(triggerField().endsWith("Abtastrate unbekannt"));
    // Without a rate there are no milliseconds to show, so the other x axis takes over again.
    EXPECT_TRUE(chart->axisX(1).visible);
}

TEST_F(TimeBaseMenuTest, TheLevelLineShowsWhileTheLevelIsSet)
{
    levelSlider->setValue(100);
    EXPECT_FALSE(chart->levelLine());
    action("levelLine")->trigger();
    // A value other than 100, since a Qt slider signals only a change.
    levelSlider->setValue(90);
    EXPECT_EQ(chart->levelLine(), 90.0);
    EXPECT_TRUE(pumpUntil([&] { return !chart->levelLine(); }));
}

TEST_F(TimeBaseMenuTest, TheReferenceVoltageScalesEveryVoltFigure)
{
    EXPECT_EQ(chart->axisY(2).range.high, 5.0);
    choice("referenceVolts", "3,3 V")->trigger();
    EXPECT_DOUBLE_EQ(chart->axisY(2).range.high, 3.3);
    // Half of full scale: 128 * 3.3 V / 256 = 1.65 V.
    EXPECT_TRUE(triggerField().startsWith("Trigger 128 (1.65 V)")) << triggerField().toStdString();
    answer = 1.8;
    choice("referenceVolts", QString::fromUtf8("Andere…"))->trigger();
    EXPECT_EQ(window->displayAids().referenceVolts(), 1.8);
    answer.reset(); // cancelled: stays, and so does its check
    choice("referenceVolts", QString::fromUtf8("Andere…"))->trigger();
    EXPECT_EQ(window->displayAids().referenceVolts(), 1.8);
    EXPECT_TRUE(choice("referenceVolts", QString::fromUtf8("Andere…"))->isChecked());
    choice("referenceVolts", "5 V")->trigger();
    EXPECT_EQ(triggerField().left(20), "Trigger 128 (2.50 V)");
}

// A sweep that takes longer than a quarter second is shown as it fills, with
// its progress; the finished sweep then takes its place.
TEST_F(TimeBaseMenuTest, ALongSweepIsShownAsItFills)
{
    window->timeBaseMenu().setLength(20000);
    window->timeBaseMenu().setSampleRate(10000); // two seconds a sweep
    press(startButton);
    ASSERT_TRUE(port().isOpen());
    int index = 0;
    // The step down at 3000 marks where the first part ends, so sample 2999 must still read 200.
    const PairAt pairs = [](int i) { return std::make_pair(i < 3000 ? 200 : 100, 0); };
    ASSERT_TRUE(streamUntil(*pty, index, pairs, [&] { return index >= 3000; }));
    ASSERT_TRUE(pumpUntil([&] { return window->shownSweep() && window->shownSweep()->samples.size() == 3000; }));
    EXPECT_EQ(window->shownSweep()->number, 1u);
    EXPECT_TRUE(chart->hasShownSweep());
    EXPECT_EQ(window->shownSweep()->sampleAt(2999), std::optional<std::uint8_t>(200));
    // 3000 of 20000 samples are 15 %.
    ASSERT_TRUE(pumpUntil([&] { return window->findChild<StatusField*>("flowField")->text().endsWith("Sweep 15 %"); }))
        << window->findChild<StatusField*>("flowField")->text().toStdString();
    // The filling sweep already bears number 1, but the count takes in finished sweeps only.
    EXPECT_EQ(engine().sweepCount(), 0u);
    ASSERT_TRUE(streamUntil(*pty, index, pairs, [&] { return engine().sweepCount() == 1; }));
    EXPECT_EQ(window->shownSweep()->samples.size(), 20000u);
    EXPECT_TRUE(chart->trail().empty()) << "a whole sweep is drawn alone";
    // The next one fills over the one before, which stays right of where it has got to.
    const auto next = [](int i) { return std::make_pair(i % 20000 < 3000 ? 200 : 100, 0); };
    ASSERT_TRUE(pumpUntil([&] {
        // The inner condition holds from the outset, so the outer one decides when to stop; index
        // carries on from call to call.
        streamUntil(*pty, index, next, [&] { return true; });
        return window->shownSweep()->number == 2 && window->shownSweep()->samples.size() >= 3000;
    }));
    const std::size_t reached = window->shownSweep()->samples.size();
    // The trail is what the new sweep has not yet covered. At least 3000 samples are in, so its
    // first value comes from the earlier sweep's part at 100.
    EXPECT_EQ(chart->trail().size(), 20000u - reached);
    EXPECT_EQ(chart->trail().front(), 100) << "the sweep before's own samples";
    press(stopButton);
}
}
