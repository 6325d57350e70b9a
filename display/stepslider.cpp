/*
 * Turns mouse, repeat-timer and key input into a bounded integer and paints it as a thumb on a
 * vertical track. Dragging, stepping and jumping keys end in setValue(), the one place that
 * stores, repaints and signals. thumbTopOf() and valueAtThumbTop() convert between value and
 * pixels, and painting and hit-testing share the former, so the thumb reacts where it is drawn. A
 * press chooses either a drag or a repeated step, and the left button's release ends both.
 */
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

StepSlider::StepSlider(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_repeatTimer.setInterval(RepeatMs);
    connect(&m_repeatTimer, &QTimer::timeout, this, [this] { repeatStep(); });
}

void StepSlider::setRange(int min, int max)
{
    m_minimum = min;
    // A max below min collapses the range to min, keeping the bounds in order for std::clamp.
    m_maximum = std::max(min, max);
    setValue(m_value);
}

void StepSlider::setValue(int newValue)
{
    newValue = std::clamp(newValue, m_minimum, m_maximum);
    // Stopping here on an unchanged value also ends the loop when a receiver sets the same value
    // back.
    if (newValue == m_value)
        return;
    m_value = newValue;
    update();
    emit valueChanged(m_value);
}

// Needs a nonzero inc; setIncrement() keeps the member at 1 or more. With 10 in 0..95, 47 rounds
// to 50 and steps up to 60 or down to 40, while 90 stepped up is cut from 100 to 95.
int StepSlider::steppedValue(int v, int inc, int direction, int min, int max)
{
    // nearbyint rounds half to even: 125 -> 120, 135 -> 140 for an increment of 10.
    const int nearest = static_cast<int>(std::nearbyint(double(v) / inc)) * inc;
    return std::clamp(nearest + direction * inc, min, max);
}

void StepSlider::step(int direction)
{
    setValue(steppedValue(m_value, m_increment, direction, m_minimum, m_maximum));
}

int StepSlider::thumbTopOf(int v) const
{
    if (m_maximum == m_minimum)
        return 0;
    // With a travel of 100 and a range of 0..200, value 50 lies at 150 * 100 / 200 = 75 pixels
    // from the top.
    return static_cast<int>(std::lround(double(m_maximum - v) * travel() / (m_maximum - m_minimum)));
}

int StepSlider::valueAtThumbTop(int top) const
{
    if (travel() <= 0)
        return m_value;
    const double v = m_maximum - double(top) * (m_maximum - m_minimum) / travel();
    // A drag can carry the pointer past either end of the track, so the result is limited to the
    // range.
    return std::clamp(static_cast<int>(std::lround(v)), m_minimum, m_maximum);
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
    for (int v = m_minimum; v <= m_maximum; v += m_increment)
        p.drawPoint(3, thumbTopOf(v) + half);

    const QRect thumb(6, thumbTopOf(m_value), width() - 12, ThumbHeight);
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
    m_pointerY = static_cast<int>(event->position().y());
    const int top = thumbTopOf(m_value);
    if (m_pointerY >= top && m_pointerY < top + ThumbHeight) {
        m_draggingThumb = true;
        // Keeps the grabbed spot under the pointer; without it the thumb's top would jump to the
        // pointer on the first move.
        m_grabOffset = m_pointerY - top;
        return;
    }
    m_repeatDirection = m_pointerY < top ? +1 : -1;
    step(m_repeatDirection);
    m_repeatTimer.start();
}

void StepSlider::mouseMoveEvent(QMouseEvent* event)
{
    m_pointerY = static_cast<int>(event->position().y());
    if (m_draggingThumb)
        setValue(valueAtThumbTop(m_pointerY - m_grabOffset));
}

void StepSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_draggingThumb = false;
    m_repeatDirection = 0;
    m_repeatTimer.stop();
}

void StepSlider::repeatStep()
{
    const int top = thumbTopOf(m_value);
    // Stepping pauses once the thumb reaches or passes the pointer, but the timer runs on, so
    // moving the pointer further the same way while holding resumes it.
    const bool beyond = m_repeatDirection > 0 ? m_pointerY < top : m_pointerY >= top + ThumbHeight;
    if (m_repeatDirection != 0 && beyond)
        step(m_repeatDirection);
}

void StepSlider::keyPressEvent(QKeyEvent* event)
{
    // Shift with Up or Down: the fine step, one at a time.
    if (event->modifiers() == Qt::ShiftModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        setValue(std::clamp(m_value + (event->key() == Qt::Key_Up ? 1 : -1), m_minimum, m_maximum));
        return;
    }
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up: step(+1); break;
    case Qt::Key_Down: step(-1); break;
    case Qt::Key_Home: setValue(m_minimum); break;
    case Qt::Key_End: setValue(m_maximum); break;
    default: QWidget::keyPressEvent(event); return;
    }
}
