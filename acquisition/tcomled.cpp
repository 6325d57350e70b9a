#include "tcomled.h"

#include <QCoreApplication>
#include <QPainter>

TComLed::TComLed(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TComLed::SetState(TLedState value)
{
    if (value == state)
        return;
    state = value;
    update();
}

void TComLed::connectionChanged(bool open)
{
    SetState(open ? TLedState::lsOn : TLedState::lsOff);
    // The new picture reaches the screen before the connect or disconnect goes
    // on. User input stays queued, so a click cannot close the port in the
    // middle of opening it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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

QImage TComLed::picture(TLedState state)
{
    // Drawn once per state, then copied.
    static const QImage off = drawLamp(QColor(0, 96, 0), QColor(0, 128, 0));
    static const QImage on = drawLamp(QColor(0, 230, 0), QColor(200, 255, 200));
    return state == TLedState::lsOn ? on : off;
}

void TComLed::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(5, 5, picture(state));
}
