/*
 * Draws a spectrum by folding its bins into pixel columns, and lets the mouse read, zoom and pan
 * it. show() copies the data in and asks for a repaint; paintEvent() then lays out the axes,
 * traces and peak mark from that state. Zooming, panning and resetting go through setRange(),
 * which holds the view within 0 to 0.5 cycles per sample, repaints and emits zoomChanged(). The
 * plot's rectangle is worked out afresh from font, labels and range at each use, so painting and
 * pointer handling share one geometry.
 */
#include "display/fftview.h"

#include "display/colorscheme.h"
#include "display/tickmath.h"
#include "scope/voltscales.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// Between a label and its tick, and around the labels.
constexpr int Gap = 6;

QString frequencyLabel(double value, bool hertz)
{
    if (hertz && value >= 1000)
        return QString::number(value / 1000, 'g', 6) + QStringLiteral(" k");
    return QString::number(value, 'g', 6);
}
}

std::vector<std::pair<double, QString>> frequencyTicks(std::optional<double> samplesPerSecond, double low, double high)
{
    const bool hertz = samplesPerSecond && *samplesPerSecond > 0;
    const double scale = hertz ? *samplesPerSecond : 1;
    const Range shown {low * scale, high * scale};
    const double span = shown.high - shown.low;
    const TickStep step = tickStep(span, 4);
    std::vector<std::pair<double, QString>> ticks;
    for (const double value : majorTicks(shown, step)) {
        // A multiple of the step, without the sum's rounding left in its label.
        const double round = std::round(value / step.step) * step.step;
        // The place counts from the shown part's low end: 250 Hz on an axis from 0 to 500 Hz lies
        // at 0.5. Clamping holds an end tick on the axis when rounding has moved it slightly
        // outside.
        ticks.emplace_back(std::clamp((round - shown.low) / span, 0.0, 1.0), frequencyLabel(round, hertz));
    }
    return ticks;
}

// Only a reference to the scales is kept, so they must outlive the widget.
FftView::FftView(const VoltScales& volts, QWidget* parent)
    : QWidget(parent),
      m_volts(volts)
{
    setMinimumSize(320, 200);
    // Qt then doesn't clear the background first, so paintEvent() has to fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The readout follows the pointer over the plot.
    setMouseTracking(true);
}

// Leaves the zoom as it is, so new spectra can arrive under a zoomed view. The name hides
// QWidget::show(); use setVisible(true) to make the view visible.
void FftView::show(
    const Spectrum& spectrum, std::optional<double> samplesPerSecond, bool ofB, const std::optional<Spectrum>& second)
{
    m_spectrum = spectrum;
    m_rate = samplesPerSecond;
    m_ofB = ofB;
    m_second = second;
    update();
}

double FftView::columnPeak(const Spectrum& spectrum, int column, int columns) const
{
    const std::vector<double>& amplitude = spectrum.amplitude;
    const double perColumn = (m_high - m_low) / double(columns) / spectrum.binWidth; // bins
    const double start = m_low / spectrum.binWidth;
    const double lastBin = double(amplitude.size() - 1);
    // With bins 1/1024 wide, the whole axis on 256 columns has 2 bins per column: column 3 takes
    // bins 6 to 8, and column 4 starts at 8 again. Zoomed in far enough, several columns repeat
    // one bin. The spectrum must not be empty, which the callers check first.
    const auto first = std::size_t(std::clamp(std::floor(start + column * perColumn), 0.0, lastBin));
    const auto last
        = std::max(first, std::size_t(std::clamp(std::floor(start + (column + 1) * perColumn), 0.0, lastBin)));
    return *std::max_element(amplitude.begin() + std::ptrdiff_t(first), amplitude.begin() + std::ptrdiff_t(last) + 1);
}

QString FftView::readoutAt(QPoint at) const
{
    const QRect plot = plotRect();
    if (m_spectrum.amplitude.size() < 2 || !plot.contains(at))
        return {};
    const int column = at.x() - plot.left();
    // The half takes the frequency at the column's centre, not its left edge.
    const double cycles = m_low + (column + 0.5) / plot.width() * (m_high - m_low);
    return frequencyText(cycles) + QStringLiteral(" \u00B7 ") + levelText(columnPeak(m_spectrum, column, plot.width()));
}

QString FftView::frequencyText(double cycles) const
{
    return m_rate ? QString::number(cycles * *m_rate, 'f', 1) + QStringLiteral(" Hz")
                  : QString::number(cycles, 'f', 4) + QStringLiteral(" /Sample");
}

QString FftView::levelText(double amplitude) const
{
    return m_decibels ? QString::number(decibelsFullScale(amplitude, scale().counts()), 'f', 1) + QStringLiteral(" dB")
                      : QString::number(scale().voltsOf(amplitude), 'f', 3) + QLatin1String(scale().unitSuffix());
}

void FftView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragFrom && (event->buttons() & Qt::LeftButton)) {
        // The spectrum follows the pointer.
        const int x = int(event->position().x());
        // Moving right lowers the view: on a plot 500 pixels wide showing 0.1 to 0.2, 50 pixels to
        // the right give 0.09 to 0.19. Storing x afterwards makes each move count only from the
        // last one.
        pan(cyclesAt(*m_dragFrom) - cyclesAt(x));
        m_dragFrom = x;
        return;
    }
    const QString text = readoutAt(event->position().toPoint());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void FftView::zoomAt(double cycles, double factor)
{
    const double span = std::clamp((m_high - m_low) * factor, MinSpan, 0.5);
    // The share is where cycles lies in the view, and the new low end keeps it there. From 0 to
    // 0.5, factor 0.8 about 0.1 gives span 0.4 and share 0.2, so the view becomes 0.02 to 0.42.
    // Near the axis's ends setRange() may shift it.
    const double share = m_high > m_low ? (cycles - m_low) / (m_high - m_low) : 0.5;
    setRange(cycles - share * span, span);
}

void FftView::pan(double cycles)
{
    setRange(m_low + cycles, m_high - m_low);
}

void FftView::resetZoom()
{
    setRange(0, 0.5);
}

void FftView::setRange(double low, double span)
{
    // Moves the low end and keeps the width, so a pan stops at the edge: span 0.1 asked to start
    // at 0.45 shows 0.4 to 0.5. A span above 0.5 would cross the clamp's bounds.
    m_low = std::clamp(low, 0.0, 0.5 - span);
    m_high = m_low + span;
    update();
    emit zoomChanged();
}

double FftView::cyclesAt(int x) const
{
    const QRect plot = plotRect();
    return m_low + double(x - plot.left()) / plot.width() * (m_high - m_low);
}

void FftView::wheelEvent(QWheelEvent* event)
{
    // A notch narrows the view by a fifth about the pointer, or widens it.
    const int notches = event->angleDelta().y() / 120;
    // Two notches forward give 0.64 of the width, one back gives 1.25, so a step each way cancels
    // out unless a limit was met.
    if (notches != 0)
        zoomAt(cyclesAt(int(event->position().x())), std::pow(0.8, notches));
    event->accept();
}

void FftView::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button clears the start, which also ends a left drag under way.
    m_dragFrom = event->button() == Qt::LeftButton ? std::optional<int>(int(event->position().x())) : std::nullopt;
}

void FftView::mouseDoubleClickEvent(QMouseEvent*)
{
    resetZoom();
}

void FftView::setDecibels(bool on)
{
    m_decibels = on;
    update();
}

QString FftView::amplitudeLabel(double fraction) const
{
    // Must stay the inverse of heightOf(), or labels and trace disagree: fraction 0.5 reads -50
    // dB, or a quarter of the full scale in volts.
    return m_decibels ? QString::number(FloorDecibels + fraction * -FloorDecibels) + QStringLiteral(" dB")
                      : QString::number(scale().voltsOf(fraction * scale().counts() / 2), 'f', 2)
            + QLatin1String(scale().unitSuffix());
}

QRect FftView::plotRect() const
{
    // Room for the labels as this font draws them, at any scale: the widest
    // amplitude label on the left, half the last frequency label on the right,
    // two lines of text below.
    const QFontMetrics metrics(font());
    int left = 0;
    for (double fraction : {0.0, 0.5, 1.0})
        left = std::max(left, metrics.horizontalAdvance(amplitudeLabel(fraction)));
    int right = Gap;
    for (const auto& [place, label] : frequencyTicks(m_rate, m_low, m_high))
        right = std::max(right, metrics.horizontalAdvance(label) / 2 + Gap);
    const int top = metrics.height() / 2 + Gap;
    const int bottom = 2 * metrics.height() + Gap;
    // Of the two gaps on the left, one parts the labels from the plot and the other keeps them off
    // the widget's edge.
    return rect().adjusted(left + 2 * Gap, top, -right, -bottom);
}

double FftView::heightOf(double amplitude) const
{
    // -40 dB lies at 0.6 of the height; anything below the floor stays on the bottom line.
    if (m_decibels)
        return std::clamp((decibelsFullScale(amplitude, scale().counts()) - FloorDecibels) / -FloorDecibels, 0.0, 1.0);
    return std::clamp(amplitude / (scale().counts() / 2), 0.0, 1.0);
}

QPainterPath FftView::tracePath(const Spectrum& spectrum, const QRect& plot) const
{
    const int columns = plot.width();
    QPainterPath trace;
    for (int c = 0; c < columns; ++c) {
        const double highest = columnPeak(spectrum, c, columns);
        // The halves aim at pixel centres, and height - 1 puts full scale in the top row rather
        // than above it.
        const QPointF point(plot.left() + c + 0.5, plot.bottom() + 0.5 - heightOf(highest) * (plot.height() - 1));
        if (c == 0)
            trace.moveTo(point);
        else
            trace.lineTo(point);
    }
    return trace;
}

void FftView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QRect plot = plotRect();
    // On the palette's base: white as designed, near black in the dark scheme.
    const QColor base = palette().color(QPalette::Base);
    const bool dark = base.lightness() < 128;
    p.fillRect(plot, base);
    p.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel beyond its rectangle to the right and below, hence the
    // shrinking.
    p.drawRect(plot.adjusted(0, 0, -1, -1));

    // The amplitude's labels: every 20 dB, or every quarter of the linear range.
    for (int i = 0; i <= 5; ++i) {
        // Decibels get six labels, 0.2 apart; the linear scale gets five, 0.25 apart, and leaves
        // the loop on the sixth pass.
        const double fraction = m_decibels ? i / 5.0 : (i % 5) / 4.0;
        if (!m_decibels && i == 5)
            break;
        const int y = plot.bottom() - int(std::lround(fraction * (plot.height() - 1)));
        const int line = fontMetrics().height();
        p.drawLine(plot.left() - 4, y, plot.left(), y);
        p.drawText(QRect(0, y - line / 2, plot.left() - Gap, line), Qt::AlignRight | Qt::AlignVCenter,
            amplitudeLabel(fraction));
    }
    // The frequency's labels at round values.
    const int line = fontMetrics().height();
    for (const auto& [place, label] : frequencyTicks(m_rate, m_low, m_high)) {
        const int x = plot.left() + int(std::lround(place * (plot.width() - 1)));
        // The extra pixel makes up for the halving: a label 31 wide gets a box of 32, not 30.
        const int half = fontMetrics().horizontalAdvance(label) / 2 + 1;
        p.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
        p.drawText(QRect(x - half, plot.bottom() + 4, 2 * half, line), Qt::AlignCenter, label);
    }
    p.drawText(QRect(plot.left(), plot.bottom() + 4 + line, plot.width(), line), Qt::AlignCenter,
        m_rate ? tr("Frequenz in Hz") : tr("Frequenz in Perioden pro Sample"));

    const std::vector<double>& amplitude = m_spectrum.amplitude;
    // Without a usable spectrum the labelled axes still appear, but no trace or mark.
    if (amplitude.size() < 2)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(plot);
    const QColor colourA = dark ? QColor(110, 170, 255) : QColor(0, 0, 160);
    const QColor colourB = QColor::fromRgb(dark ? ColorScheme::dark().traceB : ColorScheme::light(palette()).traceB);
    if (m_second && m_second->amplitude.size() >= 2) {
        p.setPen(QPen(colourB, 1));
        p.drawPath(tracePath(*m_second, plot));
    }
    p.setPen(QPen(m_ofB ? colourB : colourA, 1));
    p.drawPath(tracePath(m_spectrum, plot));
    // The peak: a small red mark above its column.
    const double peakCycles = double(m_spectrum.peak) * m_spectrum.binWidth;
    // Bin 128 at width 1/1024 is 0.125 cycles, a quarter across the whole axis. A peak outside the
    // zoomed part lands beyond the plot, where the clipping cuts its mark off.
    const double peakX = plot.left() + (peakCycles - m_low) / (m_high - m_low) * (plot.width() - 1);
    const double peakY = plot.bottom() - heightOf(amplitude[m_spectrum.peak]) * (plot.height() - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(dark ? QColor(255, 110, 110) : QColor(200, 0, 0));
    p.drawPolygon(QPolygonF({{peakX - 4, peakY - 10}, {peakX + 4, peakY - 10}, {peakX, peakY - 3}}));
}
