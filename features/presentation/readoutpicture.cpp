/*
 * Puts lines of text under a picture of the chart, as a raster image or as SVG. lines() gathers
 * the text while the menu item is on; either writer then takes its measures from layoutOf(), so
 * both place the text by the same margins and line height. Sizes are in logical pixels, and only
 * the raster image is scaled up to the screen's pixels.
 */
#include "features/presentation/readoutpicture.h"

#include "features/presentation/statusline.h"
#include "scope/sweepengine.h"

#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

ReadoutPicture::ReadoutPicture(QMenu& fileMenu, const StatusLine& status, const SweepEngine& engine)
    : QObject(&fileMenu),
      m_status(status),
      m_engine(engine)
{
    m_item = fileMenu.addAction(tr("Bild mit Messwerten"));
    m_item->setObjectName(QStringLiteral("pictureReadouts"));
    m_item->setCheckable(true);
}

bool ReadoutPicture::isOn() const
{
    return m_item->isChecked();
}

void ReadoutPicture::setOn(bool on)
{
    m_item->setChecked(on);
}

QStringList ReadoutPicture::lines() const
{
    if (!isOn())
        return {};
    const QString dot = QStringLiteral(" \u00B7 ");
    // The + binds tighter than <<, so sweep length, pre-trigger and time form one last row below
    // those of the status line.
    return m_status.rows() << tr("Sweep %1 Samples").arg(m_engine.length()) + dot
        + tr("Vortrigger %1 %").arg(m_engine.preTrigger()) + dot
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {
// In logical pixels: the picture as wide as the chart or its widest line.
struct Layout {
    QSize chart;
    int lineHeight;
    int margin;
    QSize size;
};

Layout layoutOf(const QPixmap& chart, const QWidget& widget, const QStringList& lines)
{
    const QFontMetrics metrics(widget.font());
    Layout layout;
    // A pixmap counts device pixels: 1600 across at a ratio of 2 is 800 logical ones.
    layout.chart = (QSizeF(chart.size()) / chart.devicePixelRatio()).toSize();
    layout.lineHeight = metrics.lineSpacing();
    layout.margin = metrics.height() / 2;
    int width = layout.chart.width();
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line) + 2 * layout.margin);
    // Three lines of height 16 with a margin of 8 need 2 * 8 + 3 * 16 = 64 pixels. Without lines
    // the panel is 0 and the picture keeps the chart's size.
    const int panel = lines.isEmpty() ? 0 : 2 * layout.margin + int(lines.size()) * layout.lineHeight;
    layout.size = {width, layout.chart.height() + panel};
    return layout;
}
}

QImage pictureWithLines(const QPixmap& chart, const QWidget& widget, const QStringList& lines)
{
    const qreal ratio = chart.devicePixelRatio();
    const Layout layout = layoutOf(chart, widget, lines);
    // The image is made in device pixels and then told its ratio. That must happen before the
    // painter starts, so that the drawing below can use logical coordinates and text stays sharp.
    QImage picture((QSizeF(layout.size) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels; the fill covers the panel and the strip beside the
    // chart when a line is wider than it.
    picture.fill(widget.palette().color(QPalette::Window));
    QPainter p(&picture);
    p.drawPixmap(0, 0, chart);
    p.setFont(widget.font());
    p.setPen(widget.palette().color(QPalette::WindowText));
    // With a chart 400 high, a margin of 8 and lines of 16, the rows start at 408, 424 and 440.
    for (int i = 0; i < int(lines.size()); ++i)
        p.drawText(QRect(layout.margin, layout.chart.height() + layout.margin + i * layout.lineHeight,
                       layout.size.width() - 2 * layout.margin, layout.lineHeight),
            Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    return picture;
}

// The chart goes in as an embedded PNG, so only the background and the lines are drawn as vectors,
// and the file needs no other file beside it.
QByteArray svgWithLines(const QPixmap& chart, const QWidget& widget, const QStringList& lines)
{
    const Layout layout = layoutOf(chart, widget, lines);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    chart.save(&buffer, "PNG");
    const QFontMetrics metrics(widget.font());
    const QString width = QString::number(layout.size.width()), height = QString::number(layout.size.height());
    QString svg
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                         "version=\"1.1\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
              .arg(width, height);
    svg += QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"%3\"/>\n")
               .arg(width, height, widget.palette().color(QPalette::Window).name());
    // The image is given its logical size while the PNG keeps all its device pixels, so a chart
    // from a screen with a ratio of 2 stays sharp when enlarged.
    svg += QStringLiteral(
        "<image x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" xlink:href=\"data:image/png;base64,%3\"/>\n")
               .arg(layout.chart.width())
               .arg(layout.chart.height())
               .arg(QString::fromLatin1(png.toBase64()));
    // xml:space keeps runs of spaces, which a viewer would otherwise fold into one.
    const QString text = QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4px\" fill=\"%5\" "
                                        "xml:space=\"preserve\">%6</text>\n");
    // SVG places text by its baseline, hence the added ascent: chart 400, margin 8 and ascent 12
    // put the first row at 420. QFontInfo gives the pixel size even for a font set in points.
    // Colour and line go in by one last arg() call, so a percent sign with a digit in the line is
    // not taken for a placeholder; escaping keeps < and & from breaking the XML.
    for (int i = 0; i < int(lines.size()); ++i)
        svg += text.arg(layout.margin)
                   .arg(layout.chart.height() + layout.margin + i * layout.lineHeight + metrics.ascent())
                   .arg(widget.font().family().toHtmlEscaped())
                   .arg(QFontInfo(widget.font()).pixelSize())
                   .arg(widget.palette().color(QPalette::WindowText).name(), lines[i].toHtmlEscaped());
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}
