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
