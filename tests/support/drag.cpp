/*
 * Sends mouse events straight to the widget, bypassing the real pointer: one move per point, then
 * a release at the last. No press comes first.
 */
#include "tests/support/drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

void dragWithLeftButton(QWidget* widget, const std::vector<QPoint>& path)
{
    for (const QPoint& at : path) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    // The path needs at least one point, as back() on an empty vector is undefined.
    const QPoint last = path.back();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(last), widget->mapToGlobal(QPointF(last)), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}
