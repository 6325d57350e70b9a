// Cursors A and B: placed by the right button, dragged by the left one
// beside the zoom drag, read in the status line with the pointer.
#include "display/statusfield.h"
#include "features/channels/channels.h"
#include "features/connection/wireformatchoice.h"
#include "features/presentation/statusline.h"
#include "features/reading/cursors.h"
#include "features/trigger/timebasemenu.h"
#include "tests/support/drag.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {
struct CursorsTest : WindowFixture {
    Cursors& cursors() { return window->cursors(); }
    QString readout() const { return window->statusLine().readoutText(); }
    // The pulse on A, and on B 50 samples a level of 100, then 40.
    void feedPulseAndSteps()
    {
        std::vector<std::uint8_t> a(100, 20), b(100, 0);
        for (int i = 0; i < 501; ++i) {
            a.push_back(i < 100 || i == 500 ? 200 : 20);
            b.push_back(i < 50 ? 100 : 40);
        }
        feed(a, b);
    }
    QPoint at(double x) const { return {columnOf(x, chart->axisX(1).range, chart->chartGeometry()), 200}; }
    void press(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(
            QEvent::MouseButtonPress, QPointF(point), chart->mapToGlobal(QPointF(point)), button, button, modifiers);
        QApplication::sendEvent(chart, &event);
    }
    void showPulse()
    {
        // From the trigger: 100 samples at 200, then 20; drawn at 1..500.
        std::vector<std::uint8_t> samples(100, 20);
        for (int i = 0; i < 501; ++i)
            samples.push_back(i < 100 || i == 500 ? 200 : 20);
        feed(samples);
    }
};

TEST_F(CursorsTest, PlacedDraggedAndRead)
{
    window->findChild<QAction*>("cursors")->trigger();
    ASSERT_TRUE(cursors().isOn());
    EXPECT_EQ(cursors().positions(), (std::array<double, 2> {125, 375}));
    EXPECT_EQ(chart->cursors()[0], 125.0);
    showPulse();
    window->timeBaseMenu().setSampleRate(5000);
    EXPECT_EQ(
        readout().toStdString(), "A 24.80 ms 0.39 V · B 74.80 ms 0.39 V · Δt 50.00 ms · 1/Δt 20.0 Hz · ΔV 0.00 V");
    // At the pulse's falling edge, where a one-sample shift shows: the trace is
    // at 200 up to 100 and at 20 from 101 on, and time 0 is the trigger sample's.
    cursors().setPositions(100, 101);
    EXPECT_EQ(
        readout().toStdString(), "A 19.80 ms 3.91 V · B 20.00 ms 0.39 V · Δt 0.20 ms · 1/Δt 5000.0 Hz · ΔV -3.52 V");
    cursors().setPositions(1, 375);
    EXPECT_TRUE(readout().startsWith(QString::fromUtf8("A 0.00 ms 3.91 V"))) << readout().toStdString();
    cursors().setPositions(0, 375);
    EXPECT_TRUE(readout().startsWith(QString::fromUtf8("A -0.20 ms – · B"))) << readout().toStdString();
    cursors().setPositions(125, 375);

    // The right button places A, with Shift B, wherever the other is; the zoom stays.
    const Range zoom = chart->axisX(1).range;
    press(Qt::RightButton, at(360));
    EXPECT_EQ(cursors().positions(), (std::array<double, 2> {360, 375}));
    press(Qt::RightButton, at(70), Qt::ShiftModifier);
    EXPECT_EQ(cursors().positions(), (std::array<double, 2> {360, 70}));
    cursors().setPositions(125, 375);
    press(Qt::RightButton, at(60));
    EXPECT_EQ(cursors().positions()[0], 60);
    EXPECT_TRUE(readout().startsWith(QString::fromUtf8("A 11.80 ms 3.91 V · B 74.80 ms 0.39 V")))
        << readout().toStdString();
    // Each line carries its name at the top, in its colour.
    const QImage shown = chart->grab().toImage();
    const int top = chart->chartGeometry().marginTop;
    auto tagged = [&](int column, QRgb color) {
        for (int x = column + 2; x < column + 16; ++x)
            for (int y = top; y < top + 20; ++y)
                if (shown.pixel(x, y) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(tagged(at(60).x(), 0xFF008000));
    EXPECT_TRUE(tagged(at(375).x(), 0xFFC000C0));
    // A left press on B drags it, not the zoom.
    press(Qt::LeftButton, at(375) + QPoint(2, 0));
    dragWithLeftButton(chart, {at(350), at(300)});
    EXPECT_EQ(cursors().positions()[1], 300);
    EXPECT_EQ(chart->axisX(1).range, zoom);
    // Elsewhere the left drag zooms as always, and the cursors keep their samples.
    press(Qt::LeftButton, at(200));
    dragWithLeftButton(chart, {at(200), at(250), at(300)});
    EXPECT_FALSE(chart->axisX(1).range == zoom);
    EXPECT_EQ(cursors().positions(), (std::array<double, 2> {60, 300}));
    showPulse();
    EXPECT_EQ(cursors().positions(), (std::array<double, 2> {60, 300}));
}

// With two channels the cursors and the pointer read both traces, A's first.
// The pointer's figures follow the hint that stands in for them on entering.
TEST_F(CursorsTest, TwoChannelsAreReadBoth)
{
    window->channels().setTwoChannels(true);
    window->findChild<QAction*>("cursors")->trigger();
    feedPulseAndSteps();
    cursors().setPositions(25, 75);
    EXPECT_EQ(
        readout().toStdString(), "A 25 3.91 V / 1.95 V · B 75 3.91 V / 0.78 V · Δt 50 Samples · ΔV 0.00 V / -1.17 V");
    QMouseEvent move(QEvent::MouseMove, QPointF(at(60)), chart->mapToGlobal(QPointF(at(60))), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    // Entering, the clicks are named; a moment later the pointer is read.
    EXPECT_TRUE(readout().endsWith(QString::fromUtf8("1.17 V │ Rechtsklick A · Umschalt+Rechtsklick B · Tab wechselt")))
        << readout().toStdString();
    ASSERT_TRUE(pumpUntil(
        [&] { return readout().contains(QStringLiteral("Zeiger")); }, std::chrono::milliseconds(Cursors::HintMs * 3)));
    EXPECT_TRUE(readout().endsWith(QString::fromUtf8("1.17 V │ Zeiger Sample 60 · 200 Bit 3.91 V / 40 Bit 0.78 V")))
        << readout().toStdString();
    // Placing a cursor ends the hint at once.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    QApplication::sendEvent(chart, &move);
    ASSERT_TRUE(readout().endsWith(QStringLiteral("Tab wechselt")));
    press(Qt::RightButton, at(60));
    EXPECT_TRUE(readout().endsWith(QString::fromUtf8("│ Zeiger Sample 60 · 200 Bit 3.91 V / 40 Bit 0.78 V")))
        << readout().toStdString();
}

// The channels beside A and B are read too, after B, at A's volts.
TEST_F(CursorsTest, ChannelsBesideAAndBAreReadAfterB)
{
    window->findChild<WireFormatChoice*>()->setFormatSetting(int(WireFormat::U8));
    window->channels().setCount(4);
    window->findChild<QAction*>("cursors")->trigger();
    // A high for the first 50 samples, B at 100, C rising by one a sample, D at 20.
    feedValues(501, [](int i) { return std::vector {i < 50 ? 200 : 20, 100, i, 20}; });
    cursors().setPositions(25, 75);
    // C: 24 and 74 bits (the first sample is drawn at 1), 50 between them.
    EXPECT_TRUE(readout().startsWith(QString::fromUtf8(
        "A 25 3.91 V / 1.95 V / 0.47 V / 0.39 V · B 75 0.39 V / 1.95 V / 1.45 V / 0.39 V · Δt 50 Samples · "
        "ΔV -3.52 V / 0.00 V / 0.98 V / 0.00 V  ·  C  Vpp")))
        << readout().toStdString();
}

// Both kinds of cursor with two channels and the pointer read, and with
// eight: a readout longer than its row takes the rows below it, each whole,
// and the status bar grows by them; back to one row, it is as high as before.
TEST_F(CursorsTest, ALongReadoutTakesMoreRowsAndNoneIsCut)
{
    auto* bar = window->statusBar();
    const int height = bar->height();
    window->channels().setTwoChannels(true);
    window->findChild<QAction*>("cursors")->trigger();
    cursors().setLevelsOn(true);
    cursors().setLevels(40, 210);
    const auto noneCut = [&](const char* what) {
        SCOPED_TRACE(what);
        cursors().setPositions(25, 75);
        QMouseEvent move(QEvent::MouseMove, QPointF(at(60)), chart->mapToGlobal(QPointF(at(60))), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        QCoreApplication::processEvents();
        std::vector<const StatusField*> rows {window->findChild<StatusField*>("readoutField")};
        for (const StatusField* more : window->findChildren<StatusField*>("moreReadoutField"))
            if (!more->isHidden())
                rows.push_back(more);
        ASSERT_GE(rows.size(), 2u) << readout().toStdString();
        // Each row fits, is a piece of the readout, and together they hold all
        // of it but the separators at the breaks (at most five characters each).
        const QString whole = readout();
        qsizetype held = 0;
        for (const StatusField* row : rows) {
            EXPECT_LE(row->fontMetrics().horizontalAdvance(row->text()), row->width()) << row->text().toStdString();
            EXPECT_TRUE(whole.contains(row->text())) << row->text().toStdString();
            held += row->text().size();
        }
        EXPECT_GE(held + 5 * qsizetype(rows.size() - 1), whole.size());
        EXPECT_GT(bar->height(), height);
    };
    feedPulseAndSteps();
    noneCut("two channels");
    cursors().setLevelsOn(false);
    window->findChild<QAction*>("cursors")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->height(), height);

    window->findChild<QAction*>("cursors")->trigger();
    cursors().setLevelsOn(true);
    window->findChild<WireFormatChoice*>()->setFormatSetting(int(WireFormat::U8));
    window->channels().setCount(8);
    feedValues(1201, [](int i) {
        std::vector<int> values(8);
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = (i + int(k) * 13) % 200 + 20;
        return values;
    });
    noneCut("eight channels");
}

// "An Flanke": a pulse 17.3 samples wide, its edges ramps of four samples,
// reads its width between samples within 0.5 %; whole samples would read 17
// or 18. The keys move the cursor placed last, by samples or from edge to edge.
TEST_F(CursorsTest, OnEdgesAPulseReadsItsWidthBetweenSamples)
{
    // A pulse every 60 samples from 110.4 on; a sample's index is its time.
    constexpr double Rise = 110.4, Width = 17.3, Period = 60;
    auto ramp = [](double x) { return std::clamp(x / 4 + 0.5, 0.0, 1.0); };
    std::vector<std::uint8_t> samples;
    for (int t = 0; t < 700; ++t) {
        const double u = t < 100 ? -30 : std::fmod(t - Rise + Period / 2, Period) - Period / 2;
        samples.push_back(std::uint8_t(std::lround(20 + 180 * (ramp(u) - ramp(u - Width)))));
    }
    window->findChild<QAction*>("cursors")->trigger();
    cursors().setOnEdges(true);
    feed(samples);
    ASSERT_TRUE(window->shownSweep());
    // The sweep begins at the trigger, the first sample at the level or above.
    const auto trigger
        = double(std::find_if(samples.begin(), samples.end(), [](int s) { return s >= 128; }) - samples.begin());
    auto drawnAt = [&](double t) { return window->shownSweep()->firstPosition + t - trigger; };
    press(Qt::RightButton, at(drawnAt(Rise + Period - 3)));
    press(Qt::RightButton, at(drawnAt(Rise + Period + Width + 2)), Qt::ShiftModifier);
    const double width = cursors().positions()[1] - cursors().positions()[0];
    EXPECT_NEAR(cursors().positions()[0], drawnAt(Rise + Period), 0.05);
    EXPECT_NEAR(width, Width, Width * 0.005);
    window->timeBaseMenu().setSampleRate(5760);
    // Both read the middle between 20 and 200 bits, 2.15 V.
    EXPECT_TRUE(readout().contains(QStringLiteral("ms 2.15 V \u00B7 B"))) << readout().toStdString();
    EXPECT_TRUE(readout().contains(QStringLiteral("ms 2.15 V \u00B7 \u0394t 3.0"))) << readout().toStdString();

    // The keys: B (placed last) to the next edge and back; off edges, by samples.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->findChild<QWidget*>("startButton")->setFocus();
    const std::array<double, 2> onEdges = cursors().positions();
    QTest::keyClick(window.get(), Qt::Key_Right);
    EXPECT_NEAR(cursors().positions()[1], onEdges[1] + Period - Width, 0.1) << "the next edge, a rising one";
    QTest::keyClick(window.get(), Qt::Key_Left);
    EXPECT_EQ(cursors().positions(), onEdges);
    cursors().setOnEdges(false);
    QTest::keyClick(window.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(cursors().positions()[1], std::round(onEdges[1]) + 10);
    press(Qt::RightButton, at(200));
    QTest::keyClick(window.get(), Qt::Key_Left);
    EXPECT_EQ(cursors().positions()[0], 199) << "A, placed last";
    // Tab switches to B while the pointer is over the plot, and is the focus
    // chain's key again once it has left.
    QMouseEvent over(QEvent::MouseMove, QPointF(at(300)), chart->mapToGlobal(QPointF(at(300))), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &over);
    EXPECT_TRUE(readout().endsWith(QString::fromUtf8("Rechtsklick A · Umschalt+Rechtsklick B · Tab wechselt")))
        << readout().toStdString();
    const double b = cursors().positions()[1];
    QTest::keyClick(window.get(), Qt::Key_Tab);
    EXPECT_EQ(cursors().selected(), 1);
    QTest::keyClick(window.get(), Qt::Key_Left);
    EXPECT_EQ(cursors().positions()[1], b - 1);
    EXPECT_EQ(cursors().positions()[0], 199);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(cursors().selected(), 1);
    EXPECT_NE(QApplication::focusWidget(), focused) << "Tab moved the focus on";
    EXPECT_TRUE(window->findChild<QAction*>("cursorLeft")->isEnabled());
    cursors().setOn(false);
    EXPECT_FALSE(window->findChild<QAction*>("cursorLeft")->isEnabled()) << "the keys are the boxes' again";
}

// "Spannungscursor": two levels across, placed with Ctrl and the right
// button (Shift: B), dragged by the left one, read in volts with ΔV; the
// vertical cursors go on as before beside them.
TEST_F(CursorsTest, LevelCursorsReadTheirVoltsAndDifference)
{
    showPulse();
    window->findChild<QAction*>("levelCursors")->trigger();
    window->findChild<QAction*>("cursors")->trigger();
    ASSERT_TRUE(cursors().levelsOn());
    EXPECT_EQ(chart->levelCursors()[0], 64.0);
    const Range bits = chart->axisY(1).range;
    const ChartGeometry& g = chart->chartGeometry();
    auto rowAt = [&](double level) { return rowOf(level, bits, g); };
    press(Qt::RightButton, {at(300).x(), rowAt(20)}, Qt::ControlModifier);
    press(Qt::RightButton, {at(300).x(), rowAt(200)}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cursors().levels(), (std::array<double, 2> {20, 200}));
    EXPECT_TRUE(readout().startsWith(QString::fromUtf8("Pegel A 0.39 V · B 3.91 V · ΔV 3.52 V │ A ")))
        << readout().toStdString();
    EXPECT_EQ(cursors().positions(), (std::array<double, 2> {125, 375})) << "the vertical ones stay";
    // A left press on B's line drags it up and down, not the zoom.
    press(Qt::LeftButton, {at(250).x(), rowAt(200) + 2});
    dragWithLeftButton(chart, {{at(250).x(), rowAt(180)}, {at(250).x(), rowAt(150)}});
    EXPECT_EQ(cursors().levels()[1], 150);
    EXPECT_EQ(chart->axisY(1).range, bits);
    // Each line carries its name above its right end, in its colour.
    const QImage shown = chart->grab().toImage();
    bool tagged = false;
    for (int x = g.plotRight() - 20; x < g.plotRight(); ++x)
        for (int y = rowAt(150) - 20; y < rowAt(150) - 1; ++y)
            tagged = tagged || shown.pixel(x, y) == 0xFFC000C0;
    EXPECT_TRUE(tagged);
    window->findChild<QAction*>("levelCursors")->trigger();
    EXPECT_FALSE(chart->levelCursors()[0]);
    EXPECT_TRUE(readout().startsWith(QStringLiteral("A "))) << readout().toStdString();
}

TEST_F(CursorsTest, ThePointerIsReadOverThePlot)
{
    showPulse();
    QMouseEvent move(QEvent::MouseMove, QPointF(at(50)), chart->mapToGlobal(QPointF(at(50))), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    EXPECT_EQ(readout(), QString::fromUtf8("Zeiger Sample 50 · 200 Bit 3.91 V"));
    // Either side of the falling edge, as the trace shows it.
    for (const auto& [x, text] :
        {std::pair {100, "Zeiger Sample 100 · 200 Bit 3.91 V"}, std::pair {101, "Zeiger Sample 101 · 20 Bit 0.39 V"}}) {
        QMouseEvent over(QEvent::MouseMove, QPointF(at(x)), chart->mapToGlobal(QPointF(at(x))), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &over);
        EXPECT_EQ(readout(), QString::fromUtf8(text));
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    EXPECT_EQ(readout(), "");
    // No cursors without asking: the right button does nothing.
    press(Qt::RightButton, at(60));
    EXPECT_FALSE(cursors().isOn());
    EXPECT_FALSE(chart->cursors()[0]);
}
}
