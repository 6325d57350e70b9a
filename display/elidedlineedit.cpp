/*
 * Paints the text shortened at its start while the field is idle, and otherwise leaves the drawing
 * to QLineEdit. Painting and tooltip both compare shownText() with the full text, so they agree on
 * when something is cut. Text changes and resizes renew the tooltip.
 */
#include "display/elidedlineedit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// The space QLineEdit keeps between its contents rectangle and the text.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;
}

ElidedLineEdit::ElidedLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &ElidedLineEdit::updateToolTip);
}

QRect ElidedLineEdit::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // Must match where QLineEdit puts its text, or the shortened text would sit off its usual
    // line.
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(HorizontalMargin, VerticalMargin, -HorizontalMargin, -VerticalMargin);
}

QString ElidedLineEdit::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideLeft, textRect().width());
}

void ElidedLineEdit::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    // An echo mode other than Normal has to go to QLineEdit, since the painting below would show a
    // password in clear.
    if (hasFocus() || shown == text() || echoMode() != Normal) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void ElidedLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    updateToolTip();
}

void ElidedLineEdit::updateToolTip()
{
    // Without a tooltip of its own, the field shows its box's.
    setToolTip(shownText() == text() ? QString() : text());
}
