/*
 * Holds one line of text and has the style paint it, asking for a repaint only when setText()
 * brings a different text.
 */
#include "display/statusfield.h"

#include <QPainter>
#include <QStyle>

bool StatusField::setText(const QString& text)
{
    if (text == m_text)
        return false;
    m_text = text;
    setToolTip(text);
    update();
    return true;
}

QSize StatusField::sizeHint() const
{
    return minimumSizeHint();
}

QSize StatusField::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // Width 0 sets no lower bound, so a long text cannot widen the window.
    return {0, fontMetrics().height() + m.top() + m.bottom()};
}

void StatusField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(
        &painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), m_text, foregroundRole());
}
