// Cursors A and B: placed by the right button, dragged by the left one
// beside the zoom drag, read in the status line with the pointer.
#include "app/cursors.h"
#include "app/timebasemenu.h"
#include "tests/support/drag.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QMouseEvent>

namespace {
struct CursorsTest : WindowFixture {
    Cursors& cursors() { return window->cursors(); }
    QString readout() const { return window->findChild<QLabel*>("readoutField")->text(); }
    QPoint at(double x) const { return {columnOf(x, chart->axisX(1).range, chart->chartGeometry()), 200}; }
    void press(Qt::MouseButton button, QPoint point)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(point), chart->mapToGlobal(QPointF(point)), button, button,
            Qt::NoModifier);
        QApplication::sendEvent(chart, &event);
    }
    void showPulse()
    {
        // From the trigger: 100 samples at 200, then 20; positions 0..499.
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
    EXPECT_EQ(cursors().positions(), (std::array<int, 2> {125, 375}));
    EXPECT_EQ(chart->cursors()[0], 125.0);
    showPulse();
    window->timeBaseMenu().setSampleRate(5000);
    EXPECT_EQ(
        readout().toStdString(), "A 25.00 ms 0.39 V · B 75.00 ms 0.39 V · Δt 50.00 ms · 1/Δt 20.0 Hz · ΔV 0.00 V");

    // The right button places the nearer cursor; the zoom stays.
    const Range zoom = chart->axisX(1).range;
    press(Qt::RightButton, at(60));
    EXPECT_EQ(cursors().positions()[0], 60);
    EXPECT_TRUE(readout().startsWith(QString::fromUtf8("A 12.00 ms 3.91 V · B 75.00 ms 0.39 V")))
        << readout().toStdString();
    // A left press on B drags it, not the zoom.
    press(Qt::LeftButton, at(375) + QPoint(2, 0));
    dragWithLeftButton(chart, {at(350), at(300)});
    EXPECT_EQ(cursors().positions()[1], 300);
    EXPECT_EQ(chart->axisX(1).range, zoom);
    // Elsewhere the left drag zooms as always, and the cursors keep their samples.
    press(Qt::LeftButton, at(200));
    dragWithLeftButton(chart, {at(200), at(250), at(300)});
    EXPECT_FALSE(chart->axisX(1).range == zoom);
    EXPECT_EQ(cursors().positions(), (std::array<int, 2> {60, 300}));
    showPulse();
    EXPECT_EQ(cursors().positions(), (std::array<int, 2> {60, 300}));
}

TEST_F(CursorsTest, ThePointerIsReadOverThePlot)
{
    showPulse();
    QMouseEvent move(QEvent::MouseMove, QPointF(at(50)), chart->mapToGlobal(QPointF(at(50))), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    EXPECT_EQ(readout(), QString::fromUtf8("Zeiger Sample 50 · 200 Bit 3.91 V"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    EXPECT_EQ(readout(), "");
    // No cursors without asking: the right button does nothing.
    press(Qt::RightButton, at(60));
    EXPECT_FALSE(cursors().isOn());
    EXPECT_FALSE(chart->cursors()[0]);
}
}
