/*
 * Splits placing a window into arithmetic on rectangles, in placedWithin() and placedBeside(), and
 * functions that read the widgets and apply the result. The rectangles are frames with their
 * decoration, while resize() takes the size without it, so the decoration is added before the
 * arithmetic and taken off afterwards.
 */
#include "features/shared/screenplacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint placedWithin(const QRect& frame, const QRect& available)
{
    // The far edges first, then the near ones, so that the top-left stays visible.
    const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    // QRect's bottom() is the last row inside, hence the + 1: with rows 0 to 999 available, a
    // frame 300 high may start at 1000 - 300 = 700 at the lowest.
    const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {x, y};
}

void keepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect frame = window.frameGeometry();
    const QPoint place = placedWithin(frame, screen->availableGeometry());
    if (place != frame.topLeft())
        window.move(place);
}

QRect placedBeside(const QSize& frame, const QRect& mainFrame, const QRect& plot, int statusTop, const QRect& available)
{
    const int gap = 8;
    const int top = std::max(available.top(), std::min(mainFrame.top(), available.bottom() + 1 - frame.height()));
    if (mainFrame.right() + gap + frame.width() <= available.right() + 1)
        return {QPoint(mainFrame.right() + 1 + gap, top), frame};
    // With the main frame starting at 300 and a frame 200 wide, the window would start at 300 - 8
    // - 200 = 92.
    if (mainFrame.left() - gap - frame.width() >= available.left())
        return {QPoint(mainFrame.left() - gap - frame.width(), top), frame};
    QRect over(plot.topLeft(), frame);
    // Only here is the height cut: a frame 500 high at 100 ends at 599, and with statusTop 550 it
    // is shortened to end at 549.
    if (over.bottom() >= statusTop)
        over.setBottom(std::max(over.top() + 1, statusTop - 1));
    over.moveTopLeft(placedWithin(over, available));
    return over;
}

void placeBeside(QWidget& window, const QWidget& mainWindow, const QWidget& plot, const QWidget& statusLine)
{
    const QScreen* screen = mainWindow.screen();
    if (!screen)
        return;
    // A window not yet shown has no frame of its own: it gets the main window's decoration.
    const QSize decoration = mainWindow.frameGeometry().size() - mainWindow.size();
    const QRect frame = placedBeside(window.size() + decoration, mainWindow.frameGeometry(),
        QRect(plot.mapToGlobal(QPoint(0, 0)), plot.size()), statusLine.mapToGlobal(QPoint(0, 0)).y(),
        screen->availableGeometry());
    window.resize(frame.size() - decoration);
    window.move(frame.topLeft());
}

void keepOffStatusLine(QWidget& window, const QWidget& statusLine)
{
    const QRect status(statusLine.mapToGlobal(QPoint(0, 0)), statusLine.size());
    const QRect frame = window.frameGeometry();
    // A window that starts at or below the status line's top cannot end above it by getting
    // shorter.
    if (!frame.intersects(status) || frame.top() >= status.top())
        return;
    // For a status line at 600, a frame at 200 and 30 rows of decoration, the window gets 600 -
    // 200 - 30 = 370 rows.
    const int decoration = frame.height() - window.height();
    window.resize(window.width(), std::max(1, status.top() - frame.top() - decoration));
}
