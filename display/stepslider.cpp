#include "display/stepslider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {
constexpr int RepeatMs = 400;
}

StepSlider::StepSlider(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    repeatTimer.setInterval(RepeatMs);
    connect(&repeatTimer, &QTimer::timeout, this, [this] { repeatStep(); });
}

void StepSlider::setRange(int min, int max)
{
    minValue = min;
    maxValue = std::max(min, max);
    setValue(current);
}

void StepSlider::setValue(int newValue)
{
    newValue = std::clamp(newValue, minValue, maxValue);
    if (newValue == current)
        return;
    current = newValue;
    update();
    emit valueChanged(current);
}

int StepSlider::steppedValue(int v, int inc, int direction, int min, int max)
{
    // nearbyint rounds half to even: 125 -> 120, 135 -> 140 for an increment of 10.
    const int nearest = static_cast<int>(std::nearbyint(double(v) / inc)) * inc;
    return std::clamp(nearest + direction * inc, min, max);
}

void StepSlider::step(int direction)
{
    setValue(steppedValue(current, stepSize, direction, minValue, maxValue));
}

int StepSlider::thumbTopOf(int v) const
{
    if (maxValue == minValue)
        return 0;
    return static_cast<int>(std::lround(double(maxValue - v) * travel() / (maxValue - minValue)));
}

int StepSlider::valueAtThumbTop(int top) const
{
    if (travel() <= 0)
        return current;
    const double v = maxValue - double(top) * (maxValue - minValue) / travel();
    return std::clamp(static_cast<int>(std::lround(v)), minValue, maxValue);
}

void StepSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int cx = width() / 2;
    const int half = ThumbHeight / 2;

    // Track: a sunken groove along the thumb's travel.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(cx - 2, half, cx - 2, height() - half);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(cx + 2, half, cx + 2, height() - half);

    // Points at every increment.
    p.setPen(palette().color(QPalette::WindowText));
    for (int v = minValue; v <= maxValue; v += stepSize)
        p.drawPoint(3, thumbTopOf(v) + half);

    const QRect thumb(6, thumbTopOf(current), width() - 12, ThumbHeight);
    p.fillRect(thumb, palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(thumb.adjusted(0, 0, -1, -1));
    p.drawLine(thumb.left() + 3, thumb.center().y(), thumb.right() - 3, thumb.center().y());

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void StepSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pointerY = static_cast<int>(event->position().y());
    const int top = thumbTopOf(current);
    if (pointerY >= top && pointerY < top + ThumbHeight) {
        draggingThumb = true;
        grabOffset = pointerY - top;
        return;
    }
    repeatDirection = pointerY < top ? +1 : -1;
    step(repeatDirection);
    repeatTimer.start();
}

void StepSlider::mouseMoveEvent(QMouseEvent* event)
{
    pointerY = static_cast<int>(event->position().y());
    if (draggingThumb)
        setValue(valueAtThumbTop(pointerY - grabOffset));
}

void StepSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    draggingThumb = false;
    repeatDirection = 0;
    repeatTimer.stop();
}

void StepSlider::repeatStep()
{
    const int top = thumbTopOf(current);
    const bool beyond = repeatDirection > 0 ? pointerY < top : pointerY >= top + ThumbHeight;
    if (repeatDirection != 0 && beyond)
        step(repeatDirection);
}

void StepSlider::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up: step(+1); break;
    case Qt::Key_Down: step(-1); break;
    case Qt::Key_Home: setValue(minValue); break;
    case Qt::Key_End: setValue(maxValue); break;
    default: QWidget::keyPressEvent(event); return;
    }
}
