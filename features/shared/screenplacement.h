#pragma once
// Keeps a window on its screen: a stored place that would put part of it off
// the available area (a small or high-density screen) is moved in.
#include <QPoint>
#include <QRect>

class QWidget;

// The top-left corner for frame, moved by as little as needed to lie within
// available; a frame larger than available keeps its top-left corner inside.
QPoint placedWithin(const QRect& frame, const QRect& available);

// Moves window so that its frame lies within its screen's available area.
void keepOnScreen(QWidget& window);

// Where a window with a frame of this size goes beside the main window (its
// frame mainFrame): right of it where the screen has room, else left of it,
// else over the plot, its top-left at the plot's, as high as fits above
// statusTop (the main window's status line stays readable); within available.
QRect placedBeside(
    const QSize& frame, const QRect& mainFrame, const QRect& plot, int statusTop, const QRect& available);

// Shortens window, placed over the plot, so that it ends above statusLine,
// which may have grown since (a readout taking more rows); a window clear of
// it is left as it is.
void keepOffStatusLine(QWidget& window, const QWidget& statusLine);

// Places window beside mainWindow so, the first time it is shown.
void placeBeside(QWidget& window, const QWidget& mainWindow, const QWidget& plot, const QWidget& statusLine);
