#include "app/screenplacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint placedWithin(const QRect& frame, const QRect& available)
{
    // The far edges first, then the near ones, so that the top-left stays visible.
    const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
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
