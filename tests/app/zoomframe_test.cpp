// "Zoom-Rahmen": a rectangle to zoom into, a middle drag that pans, the
// wheel at the pointer; off, the designed centre zoom.
#include "features/reading/zoomframe.h"
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {
struct ZoomFrameTest : WindowFixture {
    QPoint at(double x, double y) const
    {
        return {columnOf(x, chart->axisX(1).range, chart->chartGeometry()),
            rowOf(y, chart->axisY(1).range, chart->chartGeometry())};
    }
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint point)
    {
        QMouseEvent event(type, QPointF(point), chart->mapToGlobal(QPointF(point)), button, held, Qt::NoModifier);
        QApplication::sendEvent(chart, &event);
    }
    void drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        send(QEvent::MouseButtonPress, button, button, from);
        send(QEvent::MouseMove, Qt::NoButton, button, (from + to) / 2);
        send(QEvent::MouseMove, Qt::NoButton, button, to);
        send(QEvent::MouseButtonRelease, button, Qt::NoButton, to);
    }
};

TEST_F(ZoomFrameTest, ARectangleThePanAndTheWheel)
{
    window->findChild<ZoomFrame*>()->setOn(true);
    EXPECT_EQ(chart->mouseAction, MouseAction::ZoomRect);
    const QPoint from = at(100, 200), to = at(200, 50);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    ASSERT_TRUE(chart->zoomBand());
    EXPECT_EQ(*chart->zoomBand(), QRect(from.x(), from.y(), to.x() - from.x() + 1, to.y() - from.y() + 1));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    EXPECT_FALSE(chart->zoomBand());
    Range x = chart->axisX(1).range, y = chart->axisY(1).range;
    EXPECT_NEAR(x.low, 100, 1);
    EXPECT_NEAR(x.high, 200, 1);
    EXPECT_NEAR(y.low, 50, 1);
    EXPECT_NEAR(y.high, 200, 1);

    // The middle button pans: what was under the pointer follows it.
    drag(Qt::MiddleButton, at(150, 100), at(175, 100));
    EXPECT_NEAR(chart->axisX(1).range.low, x.low - 25, 0.5);
    EXPECT_NEAR(chart->axisX(1).range.high, x.high - 25, 0.5);
    EXPECT_NEAR(chart->axisY(1).range.low, y.low, 0.5);

    // A notch of the wheel zooms in by a fifth about the pointer.
    x = chart->axisX(1).range;
    const QPoint pointer = at(125, 100);
    const double under = chart->xAtColumn(pointer.x());
    QWheelEvent wheel(QPointF(pointer), chart->mapToGlobal(QPointF(pointer)), {}, {0, 120}, Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);
    EXPECT_NEAR(chart->axisX(1).range.high - chart->axisX(1).range.low, 0.8 * (x.high - x.low), 1e-9);
    EXPECT_NEAR(chart->xAtColumn(pointer.x()), under, 1e-9);

    // A click draws no rectangle and zooms nothing; off, the centre zoom is back.
    x = chart->axisX(1).range;
    drag(Qt::LeftButton, at(130, 100), at(130, 100));
    EXPECT_EQ(chart->axisX(1).range, x);
    window->findChild<ZoomFrame*>()->setOn(false);
    EXPECT_EQ(chart->mouseAction, MouseAction::ZoomDrag);
}
}
