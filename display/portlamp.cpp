/*
 * Paints a small round lamp from one of two prepared pictures; a change of state only asks for a
 * repaint, and the paint step picks the picture that fits the state.
 */
#include "display/portlamp.h"

#include <QPainter>

PortLamp::PortLamp(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PortLamp::setLit(bool on)
{
    // Setting the same state again costs no repaint.
    if (on == m_lit)
        return;
    m_lit = on;
    update();
}

namespace {
QImage drawLamp(QColor centre, QColor highlight)
{
    QImage image(15, 15, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    p.setBrush(QColor(192, 192, 192));
    p.drawEllipse(1, 1, 12, 12); // grey bezel
    p.setPen(Qt::NoPen);
    p.setBrush(centre);
    p.drawEllipse(3, 3, 8, 8);
    p.setBrush(highlight);
    p.drawEllipse(5, 5, 2, 2);
    return image;
}
}

QImage PortLamp::picture(bool lit)
{
    // Drawn once per state, then copied.
    static const QImage off = drawLamp(QColor(0, 96, 0), QColor(0, 128, 0));
    // Both pictures are made at the first call, whichever state it asks for.
    static const QImage on = drawLamp(QColor(0, 230, 0), QColor(200, 255, 200));
    return lit ? on : off;
}

void PortLamp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(5, 5, picture(m_lit));
}
