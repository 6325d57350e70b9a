/*
 * Draws a chart of sampled traces with its axes, cursors and labels in a widget, and turns mouse
 * input into zooms, pans and cursor moves. Setters store the data, mark the plot or chart picture
 * stale and then either call update() or arm a single-shot timer through scheduleFrame(), so
 * changes that come close together share one paint. When the timer fires, frameDue() skips the
 * paint if the plot's footprint equals the last painted one. paintEvent() copies the axes and
 * surround from a cached chart picture and draws the plot straight into the window's pixels where
 * it can, or through a plot picture where it can't. What is drawn refers by pointer to sample
 * copies held in members, so those pointers have to be set again whenever the copies are replaced.
 */
#include "display/scopechart.h"

#include "display/plotrender.h"
#include "scope/voltscales.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
// Frames follow the screen's refresh rate, and never more than this.
constexpr double MaxFrameRate = 240;
// Taken when there is no screen or it reports a rate of 1 Hz or less, which would otherwise give
// intervals of a second and more.
constexpr double UnknownRefreshRate = 60;
constexpr int FrameSlackMs = 2;

// A picture's size in device pixels for a size in logical pixels.
QSize devicePixels(QSize logical, qreal ratio)
{
    // Rounded to the nearest pixel: 801 logical pixels at a ratio of 1.25 are 1001.25, so 1001.
    return {int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))};
}
}

// The time between two frames in whole milliseconds, from the lowest of the screen's rate,
// MaxFrameRate and the limit set, where a limit of 0 or less counts as none. A 60 Hz screen gives
// 1000 / 60 = 16.7, so 16 ms; a limit of 30 makes it 33 ms.
int ScopeChart::frameIntervalMs() const
{
    // The window's own screen: asked at every frame, and QWidget's search for it is dear.
    const QScreen* shown = m_exposureWatched ? m_exposureWatched->screen() : screen();
    double rate = shown && shown->refreshRate() > 1 ? shown->refreshRate() : UnknownRefreshRate;
    rate = std::min({rate, MaxFrameRate, m_frameRateLimit > 0 ? m_frameRateLimit : MaxFrameRate});
    // Rounded down: a frame is never late for the screen's refresh.
    return std::max(1, int(1000.0 / rate));
}

ScopeChart::ScopeChart(QWidget* parent)
    : QWidget(parent)
{
    // Colours to start with, from the light scheme, until setScheme() brings others.
    surroundColor = palette().color(QPalette::Window);
    m_extras.traceB.color = ColorScheme::light(palette()).traceB;
    m_extras.traceMath.color = ColorScheme::light(palette()).traceMath;
    m_referenceColors = ColorScheme::light(palette()).references;
    m_moreColors = ColorScheme::light(palette()).more;
    // One name per possible channel from the start: drawTraceLabels() indexes this list without
    // asking its size, and setChannelNames() never changes its length.
    for (std::size_t channel = 0; channel < 2 + MoreChannels; ++channel)
        m_channelNames.push_back(defaultChannelName(channel));
    // Qt then erases nothing before a paint, so paintEvent() has to cover the whole exposed region
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Movements without a button must arrive too: they end a zoom drag.
    setMouseTracking(true);
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &ScopeChart::frameDue);
    // scheduleFrame() reads this clock before the first paint has restarted it, so it must run
    // from here on.
    m_sinceFrame.start();
}

// The margins are kept apart from the geometry, because fitGeometry() widens the geometry's own
// for XY.
void ScopeChart::setMargins(int left, int right, int top, int bottom)
{
    m_margins = {left, right, top, bottom};
    fitGeometry();
    update();
}

// Works out the geometry anew from the widget's size and the margins set. It starts from m_margins
// each time, so repeated calls don't add up the XY extras.
void ScopeChart::fitGeometry()
{
    ChartGeometry& g = m_chartGeometry;
    g.width = width();
    g.height = height();
    g.marginLeft = m_margins[0];
    g.marginRight = m_margins[1];
    g.marginTop = m_margins[2];
    g.marginBottom = m_margins[3] + (m_extras.xy ? XyBottomExtra : 0);
    // XY wants a square plot: one of 600 by 400 pixels gets 200 more on the right margin and
    // becomes 400 by 400. A plot higher than wide stays as it is. The bottom margin must be
    // settled first, as it decides the height compared here.
    if (m_extras.xy && g.plotWidth() > g.plotHeight())
        g.marginRight += g.plotWidth() - g.plotHeight();
    m_chartStale = m_plotStale = true;
}

// Switches between traces over time and one channel against another. The sample pointers are
// placed anew only for a sweep given as samples; a drawn list has none to place.
void ScopeChart::setXy(bool on, std::size_t across, std::size_t up)
{
    m_extras.xy = on;
    m_xyAcross = across;
    m_xyUp = up;
    fitGeometry();
    if (!m_shownIsList && m_hasShownSweep)
        placeTraces(m_extras.trace.firstX);
    scheduleFrame();
    update();
}

void ScopeChart::resizeEvent(QResizeEvent*)
{
    // No update() is needed: Qt sends a paint event after a resize.
    fitGeometry();
}

// Moves the event filter to the window the chart now stands in, so that eventFilter() hears of
// that window's exposure and no longer of the former one's.
void ScopeChart::showEvent(QShowEvent*)
{
    // Its window exists once shown; it may be another after a reparenting.
    QWindow* shownIn = window()->windowHandle();
    if (shownIn == m_exposureWatched)
        return;
    if (m_exposureWatched)
        m_exposureWatched->removeEventFilter(this);
    m_exposureWatched = shownIn;
    if (shownIn)
        shownIn->installEventFilter(this);
}

// Follows whether the window is exposed. The first Expose event is reported even if it agrees with
// m_watched's starting value, later ones only when the state changes. The event is passed on in
// any case.
bool ScopeChart::eventFilter(QObject* watched, QEvent* event)
{
    // The window system says whether the window is on the screen; the flag
    // is current by the time its event arrives.
    if (watched == m_exposureWatched && event->type() == QEvent::Expose
        && (m_exposureWatched->isExposed() != m_watched || !m_watchedTold)) {
        m_watched = m_exposureWatched->isExposed();
        m_watchedTold = true;
        // What the screen held before can't be counted on now, so the next frame is painted even
        // if the sweep is the same.
        m_paintedComparable = false;
        emit watchedChanged(m_watched);
    }
    return QWidget::eventFilter(watched, event);
}

// Copies the drawn elements aside. With m_shownIsList off, the next clear() leaves that copy alone
// and empties only the list being drawn.
void ScopeChart::keepShownSweep()
{
    m_keptSweep.assign(m_elements.all().begin(), m_elements.all().end());
    m_shownIsList = false;
}

// Empties the list for the next sweep. If the list itself was on show, its contents are first
// swapped into m_keptSweep, which costs no copy and hands the older storage back for reuse. A
// second clear() finds the flag off and leaves the kept sweep as it is.
void ScopeChart::clear()
{
    if (m_shownIsList) {
        // The sweep end's clear: the list's storage becomes the sweep shown.
        m_elements.swapItems(m_keptSweep);
        m_shownIsList = false;
    }
    m_elements.clear();
}

// Puts the drawn list on show as a sweep of its own. The sample pointers and trigger mark of an
// earlier sweep go, or they would be drawn along with it.
void ScopeChart::drawNew()
{
    m_extras.trace.samples = nullptr;
    m_extras.traceB.samples = nullptr;
    m_extras.more.clear();
    m_extras.traceMath.samples = nullptr;
    m_extras.triggerX.reset();
    m_shownIsList = true;
    ++m_shownSweepNumber;
    setHasShown(true);
    m_plotStale = true;
    scheduleFrame();
}

// Shows a sweep given as samples and copies what it is given, so the caller may reuse its vectors.
// The further channels and the math trace are not touched here; they have their own calls,
// showMore() and setMathTrace().
void ScopeChart::showSamples(const std::vector<Sample>& samples, double firstX, std::optional<double> triggerX,
    const std::vector<Sample>* second, const std::vector<float>* fine, const std::vector<float>* fineB)
{
    m_keptSweep.clear();
    m_shownIsList = false;
    m_shownSamples = samples;
    if (second)
        m_shownSamplesB = *second;
    else
        m_shownSamplesB.clear();
    // Fine values are matched to samples by index, so a list of another length is dropped: 1000
    // samples with 999 fine values are shown without them.
    const auto keepFine = [](std::vector<float>& kept, const std::vector<float>* given, std::size_t count) {
        if (given && given->size() == count)
            kept = *given;
        else
            kept.clear();
    };
    keepFine(m_shownFine, fine, m_shownSamples.size());
    keepFine(m_shownFineB, fineB, m_shownSamplesB.size());
    m_extras.trace.color = stamp.color;
    // After the copies, since which pointers are set depends on whether the second channel has
    // samples.
    placeTraces(firstX);
    m_extras.triggerX = triggerX;
    ++m_shownSweepNumber;
    setHasShown(true);
    m_plotStale = true;
    scheduleFrame();
}

// Sets a dimmed trace drawn besides the sweep; an empty one removes it. No frame is asked for when
// it was empty and stays so.
void ScopeChart::setTrail(std::vector<Sample> samples, double firstX)
{
    if (samples.empty() && m_trail.empty())
        return;
    m_trail = std::move(samples);
    // Dimmed: a third of the trace's colour over the plot's.
    const QColor trace = QColor::fromRgba(stamp.color);
    // Per colour channel, in whole numbers: a trace value of 255 over a plot value of 0 gives 85,
    // and 0 over 255 gives 170.
    const auto mix = [](int a, int b) { return (a + 2 * b) / 3; };
    m_extras.trail = {&m_trail, firstX,
        qRgb(mix(trace.red(), plotColor.red()), mix(trace.green(), plotColor.green()),
            mix(trace.blue(), plotColor.blue())),
        false};
    m_plotStale = true;
    scheduleFrame();
}

// An empty value removes the line. The same value again costs no frame.
void ScopeChart::setLevelLine(std::optional<double> y)
{
    if (y == m_extras.levelY)
        return;
    m_extras.levelY = y;
    m_plotStale = true;
    scheduleFrame();
}

// Only the pointer is stored, so the picture must live for as long as it is set here.
void ScopeChart::setUnderlay(const QImage* picture, double span, Range values, double firstX)
{
    // frameDue() compares this count besides the footprint, so a call brings a paint even when the
    // pointer is the same as before.
    ++m_underlayChanges;
    m_extras.underlay = picture;
    m_extras.underlaySpan = span;
    m_extras.underlayValues = values;
    m_extras.underlayFirstX = firstX;
    m_plotStale = true;
    scheduleFrame();
}

// Points the traces at the stored samples, by XY mode and by which traces are shown. It must run
// again after any change to those or to the samples. The math trace's position is not set here but
// in setMathTrace().
void ScopeChart::placeTraces(double firstX)
{
    m_extras.trace.firstX = m_extras.traceB.firstX = firstX;
    for (SampleTrace& trace : m_extras.more)
        trace.firstX = firstX;
    // A hidden first trace is drawn only with no second beside it; XY draws
    // its two channels, across as the first trace, up as the second.
    const bool hasB = !m_shownSamplesB.empty();
    // With both channels there and the first hidden, the pointer is null and the first is not
    // drawn. With no second channel the hidden flag is passed over, so the plot doesn't go empty.
    m_extras.trace.samples = m_extras.xy ? shownSamplesAt(m_xyAcross)
        : m_traceShown[0] || !hasB       ? &m_shownSamples
                                         : nullptr;
    m_extras.traceB.samples = m_extras.xy ? shownSamplesAt(m_xyUp)
        : hasB && m_traceShown[1]         ? &m_shownSamplesB
                                          : nullptr;
    m_extras.trace.fine = m_shownFine.empty() ? nullptr : &m_shownFine;
    m_extras.traceB.fine = m_shownFineB.empty() ? nullptr : &m_shownFineB;
}

// The stored samples of a channel counted from 0: channels 0 and 1 have their own vectors, channel
// 3 is m_shownMore[1]. Null for a channel with none, except channel 0, whose vector may be empty.
const std::vector<Sample>* ScopeChart::shownSamplesAt(std::size_t channel) const
{
    if (channel == 0)
        return &m_shownSamples;
    if (channel == 1)
        return m_shownSamplesB.empty() ? nullptr : &m_shownSamplesB;
    return channel - 2 < m_shownMore.size() ? &m_shownMore[channel - 2] : nullptr;
}

// Sets the channels after the second; an empty list removes them. They take the first trace's
// position, so a new sweep's showSamples() comes before this.
void ScopeChart::showMore(const std::vector<std::vector<Sample>>& more)
{
    if (more.empty() && m_extras.more.empty())
        return;
    // Channels beyond MoreChannels are dropped: there are names and colours for no more.
    m_shownMore.assign(more.begin(), more.begin() + std::ptrdiff_t(std::min(more.size(), MoreChannels)));
    // The old entries point into vectors just replaced, so they go before anything can draw from
    // them. The new ones are made only once m_shownMore has its final size, as growing it would
    // move what they point to.
    m_extras.more.clear();
    for (std::size_t i = 0; i < m_shownMore.size(); ++i)
        m_extras.more.push_back({&m_shownMore[i], m_extras.trace.firstX, m_moreColors.at(i)});
    // XY's channels may be among them, stored anew.
    if (m_extras.xy && m_hasShownSweep && !m_shownIsList)
        placeTraces(m_extras.trace.firstX);
    m_plotStale = true;
    scheduleFrame();
}

// Replaces the names from the first on. A shorter list leaves the remaining names as they were,
// and surplus names are ignored.
void ScopeChart::setChannelNames(const std::vector<QString>& names)
{
    std::vector<QString> given = m_channelNames;
    std::copy_n(names.begin(), std::min(names.size(), given.size()), given.begin());
    if (given == m_channelNames)
        return;
    m_channelNames = given;
    // The names are not in the footprint: the next frame is painted even
    // where the sweep is as before.
    m_paintedComparable = false;
    m_plotStale = true;
    scheduleFrame();
}

// Null hides the math trace. Otherwise samples and label are copied.
void ScopeChart::setMathTrace(const std::vector<Sample>* drawn, const QString& label)
{
    if (!drawn && !m_extras.traceMath.samples)
        return;
    if (drawn) {
        m_mathSamples = *drawn;
        m_mathLabel = label;
    }
    m_extras.traceMath.samples = drawn ? &m_mathSamples : nullptr;
    // Taken from the first trace, so with a new sweep this call has to follow showSamples(), or
    // the math trace would stand at the former sweep's position.
    m_extras.traceMath.firstX = m_extras.trace.firstX;
    m_plotStale = true;
    scheduleFrame();
}

void ScopeChart::setTraceShown(int channel, bool shown)
{
    // A channel number out of range throws here. The choice is stored even if a list or nothing is
    // on show, and the next showSamples() applies it through placeTraces().
    m_traceShown.at(std::size_t(channel)) = shown;
    if (m_shownIsList || !m_hasShownSweep)
        return;
    placeTraces(m_extras.trace.firstX);
    m_plotStale = true;
    scheduleFrame();
}

// Takes the sweep and what belongs to it off the plot; cursors, references, the level line and the
// trail stay. The sample copies remain in memory, but with m_hasShownSweep off setXy(), showMore()
// and setTraceShown() don't place them again.
void ScopeChart::forgetSweep()
{
    m_extras.trace.samples = nullptr;
    m_extras.traceB.samples = nullptr;
    m_extras.more.clear();
    m_extras.traceMath.samples = nullptr;
    m_extras.triggerX.reset();
    m_extras.maskFailures.clear();
    m_keptSweep.clear();
    m_shownIsList = false;
    ++m_shownSweepNumber;
    setHasShown(false);
    m_plotStale = true;
    scheduleFrame();
}

// Emits only on a change, so sweep after sweep brings one signal, at the first.
void ScopeChart::setHasShown(bool shown)
{
    if (shown == m_hasShownSweep)
        return;
    m_hasShownSweep = shown;
    emit shownSweepChanged(shown);
}

// Sets one layer's ranges. A range set on an axis that follows another is overwritten at once by
// applyAxisLinks().
void ScopeChart::setRanges(int layer, Range x, Range y)
{
    axisX(layer).range = x;
    axisY(layer).range = y;
    applyAxisLinks();
    m_plotStale = true;
    // The whole widget, not just a frame: the axes' numbers stand outside the plot area, which is
    // all that a frame repaints.
    update();
}

// Ties a layer's Y range to a leader's by a factor: -5 to 5 with a factor of 10 becomes -50 to 50.
// An axis has one leader at most, so an earlier link of the same layer is removed first.
void ScopeChart::setYAxisFollows(int layer, int leader, double factor)
{
    m_yLinks.erase(std::remove_if(m_yLinks.begin(), m_yLinks.end(),
                       [layer](const AxisLink& link) { return link.follower == layer; }),
        m_yLinks.end());
    m_yLinks.push_back({layer, leader, factor});
    applyAxisLinks();
    // A link set again as it was (the time axis at every new rate) costs nothing.
    if (!chartPictureCurrent())
        update();
}

// Like the Y link, with an offset taken off before scaling. A factor of 0 only removes the link
// and leaves the range as it last was.
void ScopeChart::setXAxisFollows(int layer, int leader, double factor, double offset)
{
    m_xLinks.erase(std::remove_if(m_xLinks.begin(), m_xLinks.end(),
                       [layer](const XAxisLink& link) { return link.follower == layer; }),
        m_xLinks.end());
    if (factor != 0)
        m_xLinks.push_back({layer, leader, factor, offset});
    applyAxisLinks();
    if (!chartPictureCurrent())
        update();
}

// Links are applied in the order they were set. In a chain, the link that sets an axis must
// therefore come before the one that reads it as leader, or the last axis lags by one call.
void ScopeChart::applyAxisLinks()
{
    for (const AxisLink& link : m_yLinks) {
        const Range r = axisY(link.leader).range;
        axisY(link.follower).range = {r.low * link.factor, r.high * link.factor};
    }
    for (const XAxisLink& link : m_xLinks) {
        const Range r = axisX(link.leader).range;
        // A leader range of 0 to 1000 with offset 200 and factor 0.5 gives -100 to 400.
        axisX(link.follower).range = {(r.low - link.offset) * link.factor, (r.high - link.offset) * link.factor};
    }
    // Says only that a comparison is due: bringChartUpToDate() composes the picture again only if
    // chartPictureCurrent() finds a difference.
    m_chartStale = true;
}

// Paints before it returns, where the setters only ask for a paint. The waiting frame is dropped,
// since this paint shows what it would have shown.
void ScopeChart::repaintNow()
{
    m_chartStale = m_plotStale = true;
    m_frameTimer.stop();
    repaint();
}

QRect ScopeChart::plotArea() const
{
    return {m_chartGeometry.marginLeft, m_chartGeometry.marginTop, m_chartGeometry.plotWidth(),
        m_chartGeometry.plotHeight()};
}

void ScopeChart::scheduleFrame()
{
    // A window off the screen gets its picture whole when it is shown again.
    if (m_frameTimer.isActive() || !m_watched)
        return;
    // Asked at every frame, so the pace follows the window to another screen.
    const int interval = frameIntervalMs();
    // Counted from the end of the last paint, not from the last timer. A frame that frameDue()
    // skipped doesn't restart the clock, so the next change after it can be shown at once.
    const qint64 waited = m_sinceFrame.elapsed();
    // A frame due within FrameSlackMs is painted now, in this wake-up: the
    // hand-overs come a frame apart, and the paint after one would otherwise
    // wake the program again that much later.
    const int due = waited + FrameSlackMs >= interval ? 0 : interval - static_cast<int>(waited);
    // At an interval of 16 ms, a change 5 ms after the last paint waits 11 ms, and one after 14 ms
    // waits none. While a burst goes on the wait is at least half the interval, 8 ms here, which
    // lets more of the burst into the same frame.
    m_frameTimer.start(m_burstContinues ? std::max(due, interval / 2) : due);
}

void ScopeChart::setBurstContinues(bool continues)
{
    if (continues == m_burstContinues)
        return;
    m_burstContinues = continues;
    // The burst's end: a frame held for it is due as any other.
    if (!continues && m_frameTimer.isActive()) {
        // Stopped first, because scheduleFrame() returns at once while the timer runs and the
        // longer wait would stay.
        m_frameTimer.stop();
        scheduleFrame();
    }
}

// Describes what the plot would show now, for comparison with what was painted last. Both callers
// take false as "not comparable": frameDue() then paints, and paintEvent() lets the next frame be
// painted.
bool ScopeChart::footprintNow(std::vector<std::uint64_t>& footprint) const
{
    return plotFootprint(
        footprint, m_pictureRatio, m_chartGeometry, plotColor, frameColor, shownElements(), layerRanges(), m_extras);
}

void ScopeChart::frameDue()
{
    // A sweep like the one before (a steady signal) costs no paint and no
    // flush to the screen.
    if (m_paintedComparable && m_underlayChanges == m_paintedUnderlayChanges && devicePixelRatioF() == m_pictureRatio
        && footprintNow(m_footprint) && m_footprint == m_paintedFootprint)
        return;
    // Between frames only the sweep changes: the plot area is all that is repainted.
    update(plotArea());
}

// The picture is a member that a later render overwrites, so a caller who wants to keep it has to
// copy it.
const QImage& ScopeChart::plotPicture()
{
    bringUpToDate();
    return m_plotImage;
}

void ScopeChart::followPixelRatio()
{
    // On a screen of another pixel ratio both pictures are drawn anew at its resolution.
    if (devicePixelRatioF() != m_pictureRatio) {
        m_pictureRatio = devicePixelRatioF();
        m_plotStale = m_chartStale = true;
    }
}

void ScopeChart::bringUpToDate()
{
    // The chart comes first: it checks the pixel ratio and may mark the plot stale too.
    bringChartUpToDate();
    if (m_plotStale)
        renderPlot();
}

void ScopeChart::bringChartUpToDate()
{
    // Before the comparison, which reads m_pictureRatio.
    followPixelRatio();
    if (m_chartStale && !chartPictureCurrent())
        composeChart();
    m_chartStale = false;
}

// Compares the chart picture with the values noted in composeChart(). Anything new that the axes
// are drawn from has to be noted there and compared here, or a change to it would not show.
bool ScopeChart::chartPictureCurrent() const
{
    return !m_chartImage.isNull() && m_chartImage.devicePixelRatio() == m_pictureRatio
        && m_chartGeometry == m_composedGeometry && surroundColor == m_composedSurround && m_axesX == m_composedX
        && m_axesY == m_composedY;
}

// Layers count from 1, the arrays from 0. The function returned holds a pointer to this chart and
// reads the ranges when called, so it must not outlive the chart.
LayerRanges ScopeChart::layerRanges() const
{
    return [this](int layer, Range& x, Range& y) {
        x = m_axesX.at(std::size_t(layer - 1)).range;
        y = m_axesY.at(std::size_t(layer - 1)).range;
    };
}

void ScopeChart::renderPlot()
{
    renderPlotPicture(
        m_plotImage, m_pictureRatio, m_chartGeometry, plotColor, frameColor, shownElements(), layerRanges(), m_extras);
    // Cleared only here. Drawing in place leaves the flag set, so plotPicture() still renders its
    // own picture when asked for it after such a frame.
    m_plotStale = false;
}

// True when the painter draws into this window's backing store. While the widget is grabbed into a
// picture, it paints on another device and this is false.
bool ScopeChart::paintsOwnPixels(const QPainter& painter)
{
    QBackingStore* store = backingStore();
    return store && painter.paintEngine() && painter.paintEngine()->paintDevice() == store->paintDevice();
}

// Draws the plot directly into the image under the painter. False means nothing was drawn and the
// caller has to copy the plot picture instead: the device is no image, has another pixel format,
// or the area doesn't fit pixel for pixel.
bool ScopeChart::drawPlotInto(QPainter& painter, const QRect& plot)
{
    // The window's backing store, where a raster paint engine paints: drawn
    // there in place, the plot area costs no copy of a picture per frame.
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* window = static_cast<QImage*>(device);
    // From the widget's logical pixels to the image's own, with the widget's place in the window
    // included. Edges between two pixels are moved outward: 76.25 to 576.25 becomes 76 to 577, 501
    // wide instead of 500, which the size check below can then refuse.
    const QRect target = painter.deviceTransform().mapRect(QRectF(plot)).toAlignedRect();
    const QImage::Format format = window->format();
    if (target.size() != plotPixels(m_chartGeometry, m_pictureRatio) || !window->rect().contains(target)
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return false;
    // The window's own pixels keep what the last frame drew there: only that
    // is erased. They are another picture when the window's store made a
    // new one (its key's upper half names the picture).
    const bool ownPixels = paintsOwnPixels(painter);
    const qint64 picture = window->cacheKey() >> 32;
    // In another picture or at another place the noted damage doesn't describe what lies there, so
    // the whole area is drawn again.
    if (!ownPixels || picture != m_damagePicture || target != m_damageTarget)
        m_screenDamage.whole = true;
    // Wraps the window's memory without a copy: it starts at the target's first pixel, at 4 bytes
    // a pixel as both accepted formats have, and keeps the window's line length so that each row
    // lands below the one before. It must not outlive this paint.
    QImage area(window->bits() + qsizetype(target.y()) * window->bytesPerLine() + qsizetype(target.x()) * 4,
        target.width(), target.height(), window->bytesPerLine(), format);
    // The damage record belongs to the window's pixels, so a paint into another image neither uses
    // nor changes it.
    drawPlot(area, m_pictureRatio, m_chartGeometry, plotColor, frameColor, shownElements(), layerRanges(), m_extras,
        ownPixels ? &m_screenDamage : nullptr);
    m_damagePicture = picture;
    m_damageTarget = target;
    return true;
}

// Draws the surround and the axes of both directions for each layer, and notes what they were
// drawn from for chartPictureCurrent().
void ScopeChart::composeChart()
{
    const QSize size = devicePixels({m_chartGeometry.width, m_chartGeometry.height}, m_pictureRatio);
    // The image is allocated again only when its size changes; otherwise the fill below wipes the
    // old contents.
    if (m_chartImage.size() != size)
        m_chartImage = QImage(size, QImage::Format_RGB32);
    // Drawn in logical pixels, at the screen's resolution: sharp text and lines.
    m_chartImage.setDevicePixelRatio(m_pictureRatio);
    m_chartImage.fill(surroundColor);
    m_composedX = m_axesX;
    m_composedY = m_axesY;
    m_composedGeometry = m_chartGeometry;
    m_composedSurround = surroundColor;
    QPainter p(&m_chartImage);
    for (int layer = 1; layer <= LayerCount; ++layer) {
        drawAxis(p, axisX(layer), m_chartGeometry);
        drawAxis(p, axisY(layer), m_chartGeometry);
    }
}

// Paints the exposed region: surround and axes first, then the plot, then names and the zoom band
// on top. The text and band are not part of the plot picture, so they are drawn at each paint and
// their traces in the window noted as damage.
void ScopeChart::paintEvent(QPaintEvent* event)
{
    // The plot area is drawn below, straight into the window where it can be.
    bringChartUpToDate();
    QPainter p(this);
    // The plot picture goes straight onto the window, the chart picture only
    // around it: a frame that changes only the sweep copies the plot area once.
    const QRect plot = plotArea();
    // The source rectangle is in device pixels, the target in logical ones: at a ratio of 2, the
    // part at 10, 20 of 30 by 40 is read from 20, 40 of 60 by 80.
    for (const QRect& r : event->region() - plot)
        p.drawImage(QRectF(r), m_chartImage,
            QRectF(r.x() * m_pictureRatio, r.y() * m_pictureRatio, r.width() * m_pictureRatio,
                r.height() * m_pictureRatio));
    bool drawnInPlace = false;
    if (event->region().intersects(plot)) {
        drawnInPlace = drawPlotInto(p, plot);
        if (!drawnInPlace) {
            if (m_plotStale)
                renderPlot();
            p.drawImage(plot.topLeft(), m_plotImage);
        }
        // Only a paint of the whole plot area into the window puts the whole
        // picture on the screen: after a part of it, or a grab, the next
        // frame is painted whole.
        const bool onScreen = paintsOwnPixels(p);
        const QRegion& region = event->region();
        const bool whole
            = std::any_of(region.begin(), region.end(), [&plot](const QRect& r) { return r.contains(plot); });
        // The footprint is taken only if the first two hold. In the other cases
        // m_paintedComparable goes false, which keeps frameDue() from trusting the old one.
        m_paintedComparable = onScreen && whole && footprintNow(m_paintedFootprint);
        m_paintedUnderlayChanges = m_underlayChanges;
        ++m_frameCount;
    }
    if (!m_extras.xy) {
        // Both are called before their results are combined: inside the || below, a true value on
        // the left would leave the labels undrawn.
        const bool tags = drawCursorTags(p, plot);
        const bool labels = drawTraceLabels(p, plot, drawnInPlace ? &m_screenDamage : nullptr);
        // Text whose place is not noted can't be erased piece by piece, so the whole plot area
        // counts as damaged for the next frame.
        m_screenDamage.whole = m_screenDamage.whole || tags || labels;
    }
    if (m_band) {
        p.setPen(QPen(frameColor, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // A one pixel pen draws its right and bottom edges one pixel outside the rectangle given,
        // so it is made smaller by one to stay within the band.
        p.drawRect(m_band->adjusted(0, 0, -1, -1));
        m_screenDamage.whole = true;
    }
    // Restarted after the drawing, so a slow paint is followed by a full interval in which other
    // events get their turn.
    m_sinceFrame.restart();
}

// Returns whether references or cursors are set, even if none is in view. The caller then has the
// whole plot drawn anew next time.
bool ScopeChart::drawCursorTags(QPainter& p, const QRect& plot) const
{
    // Each reference's name above its first sample in view.
    const int height = p.fontMetrics().height();
    for (const Reference& r : m_references) {
        // Samples stand one unit of x apart from firstX on. With a range from 12.3 and firstX 0
        // the first in view is 13, at index 13; with firstX 20 it is 20, at index 0.
        const double first = std::max(std::ceil(m_axesX[0].range.low), r.firstX);
        const auto index = std::size_t(first - r.firstX);
        if (index >= r.samples.size() || first > m_axesX[0].range.high)
            continue;
        const int x = columnOf(first, m_axesX[0].range, m_chartGeometry);
        // One line of text above the sample, but held inside the plot where the sample lies near
        // or beyond an edge.
        const int y = std::clamp(
            rowOf(r.samples[index], m_axesY[0].range, m_chartGeometry) - height, plot.top(), plot.bottom() - height);
        p.setPen(QColor::fromRgba(m_referenceColors.at(std::size_t(r.slot))));
        p.drawText(QRect(x + 3, y, 6 * height, height), Qt::AlignLeft | Qt::AlignBottom, r.name);
    }
    // "A" and "B" at the top of their lines, and above the right end of the
    // level lines, in the lines' colours.
    const char* const names[] = {"A", "B"};
    const int line = p.fontMetrics().height();
    for (std::size_t i = 0; i < m_extras.cursorX.size(); ++i) {
        p.setPen(QColor::fromRgba(m_extras.cursorColors[i]));
        if (m_extras.cursorX[i]) {
            const int x = columnOf(*m_extras.cursorX[i], m_axesX[0].range, m_chartGeometry);
            QFont font = p.font();
            font.setUnderline(int(i) == m_selectedCursor);
            p.setFont(font);
            if (x >= plot.left() && x <= plot.right())
                p.drawText(
                    QRect(x + 3, plot.top() + 2, line, line), Qt::AlignLeft | Qt::AlignTop, QLatin1String(names[i]));
            // Taken back so that the level line's letter and the next cursor's are not underlined
            // too.
            font.setUnderline(false);
            p.setFont(font);
        }
        if (m_extras.levelCursorY[i]) {
            const int y = rowOf(*m_extras.levelCursorY[i], m_axesY[0].range, m_chartGeometry);
            if (y >= plot.top() && y <= plot.bottom())
                p.drawText(QRect(plot.right() - line - 2, y - line - 1, line, line), Qt::AlignRight | Qt::AlignBottom,
                    QLatin1String(names[i]));
        }
    }
    return !m_references.empty() || m_extras.cursorX[0] || m_extras.cursorX[1] || m_extras.levelCursorY[0]
        || m_extras.levelCursorY[1];
}

// Names the traces once there is a second or a math trace; without either, nothing is drawn. Given
// a damage record, it adds each name's rectangle there, so that the next frame erases just those.
bool ScopeChart::drawTraceLabels(QPainter& p, const QRect& plot, PlotDamage* damage) const
{
    // Below each trace's first sample in view (a reference's name stands
    // above its own), side by side so that equal traces keep both names.
    if (!m_extras.traceB.samples && !m_extras.traceMath.samples)
        return false;
    const int height = p.fontMetrics().height();
    int x = -1, offset = 3;
    // In drawing order, each with its name: no list is made at each frame.
    const auto label = [&](const SampleTrace& trace, const QString& name) {
        const double first = std::max(std::ceil(m_axesX[0].range.low), trace.firstX);
        const auto index = std::size_t(first - trace.firstX);
        // The null check comes before the size is read, and the index check drops traces that end
        // left of the view.
        if (!trace.samples || index >= trace.samples->size() || first > m_axesX[0].range.high)
            return;
        // The first trace named sets the column for the others; after that only the offset grows.
        x = x < 0 ? columnOf(first, m_axesX[0].range, m_chartGeometry) : x;
        const int y = std::clamp(
            rowOf(trace.valueAt(index), m_axesY[0].range, m_chartGeometry) + 2, plot.top(), plot.bottom() - height);
        const int width = p.fontMetrics().horizontalAdvance(name);
        const QRect box(x + offset, y, width, height);
        p.setPen(QColor::fromRgba(trace.color));
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, name);
        if (damage && !damage->whole) {
            // In the plot picture's device pixels, a pixel wider for the glyphs' edges.
            const QRectF around(box.adjusted(-1, -1, 1, 1).translated(-plot.topLeft()));
            // Cut to the picture's bounds, as a name near the right edge can reach past the plot.
            const QRect inPicture
                = QRectF(around.topLeft() * m_pictureRatio, around.size() * m_pictureRatio).toAlignedRect()
                & QRect(0, 0, int(damage->top.size()), damage->height);
            if (!inPicture.isEmpty())
                damage->bands.push_back(inPicture);
        }
        // The next name starts half a text height after this one. A trace with no name drawn takes
        // no room.
        offset += width + height / 2;
    };
    label(m_extras.trace, m_channelNames[0]);
    label(m_extras.traceB, m_channelNames[1]);
    for (std::size_t i = 0; i < m_extras.more.size(); ++i)
        label(m_extras.more[i], m_channelNames.at(2 + i));
    label(m_extras.traceMath, m_mathLabel);
    // True only if names were drawn and no record was given for them; the caller then marks the
    // whole plot as damaged.
    return x >= 0 && !damage;
}

// Recolours what is stored as well as what comes later, so the sweep on show changes with the
// scheme.
void ScopeChart::setScheme(const ColorScheme& scheme)
{
    plotColor = scheme.plot;
    frameColor = scheme.frame;
    surroundColor = scheme.surround;
    for (std::array<AxisSettings, LayerCount>* axes : {&m_axesX, &m_axesY})
        for (AxisSettings& axis : *axes)
            axis.color = axis.fontColor = scheme.text;
    // Elements are found by the old trace colour, so this and the loop over the kept sweep must
    // come before stamp.color is replaced. Elements of other colours keep theirs.
    m_elements.recolor(stamp.color, scheme.trace);
    for (DrawElement& e : m_keptSweep)
        if (e.color == stamp.color)
            e.color = scheme.trace;
    stamp.color = scheme.trace;
    m_extras.trace.color = scheme.trace;
    m_extras.traceB.color = scheme.traceB;
    m_extras.traceMath.color = scheme.traceMath;
    m_moreColors = scheme.more;
    for (std::size_t i = 0; i < m_extras.more.size(); ++i)
        m_extras.more[i].color = m_moreColors.at(i);
    m_extras.markColor = scheme.mark;
    m_extras.cursorColors = scheme.cursors;
    m_referenceColors = scheme.references;
    // Relies on both lists having the same length and order, as setReferences() builds them.
    for (std::size_t i = 0; i < m_references.size(); ++i)
        m_extras.references[i].color = m_referenceColors.at(std::size_t(m_references[i].slot));
    m_chartStale = m_plotStale = true;
    update();
}

void ScopeChart::setCursors(std::optional<double> a, std::optional<double> b)
{
    if (m_extras.cursorX[0] == a && m_extras.cursorX[1] == b)
        return;
    m_extras.cursorX = {a, b};
    m_plotStale = true;
    scheduleFrame();
}

void ScopeChart::setSelectedCursor(int cursor)
{
    if (cursor == m_selectedCursor)
        return;
    m_selectedCursor = cursor;
    // The underline is not in the footprint, so a scheduled frame could be skipped as unchanged;
    // update() always leads to a paint.
    update();
}

// The entries point at the samples inside m_references. The vector is therefore put in place
// first, and the entries are made anew whenever it is replaced.
void ScopeChart::setReferences(std::vector<Reference> references)
{
    m_references = std::move(references);
    m_extras.references.clear();
    for (const Reference& r : m_references)
        m_extras.references.push_back({&r.samples, r.firstX, m_referenceColors.at(std::size_t(r.slot)), true});
    m_plotStale = true;
    scheduleFrame();
}

// Both edges are needed: with either one null, the mask is hidden. The samples are copied, and the
// drawn edges point at the copies.
void ScopeChart::setMask(const std::vector<Sample>* low, const std::vector<Sample>* high, double firstX)
{
    const bool shown = low && high;
    if (shown) {
        m_maskEdges = {*low, *high};
        for (std::size_t i = 0; i < m_maskEdges.size(); ++i)
            m_extras.maskEdges[i] = {&m_maskEdges[i], firstX, MaskColor, true};
    } else {
        m_extras.maskEdges = {};
    }
    m_plotStale = true;
    scheduleFrame();
}

void ScopeChart::setMaskFailures(std::vector<QPointF> failures)
{
    // Empty after empty is the usual case without failures and costs no frame.
    if (failures.empty() && m_extras.maskFailures.empty())
        return;
    m_extras.maskFailures = std::move(failures);
    m_plotStale = true;
    scheduleFrame();
}

void ScopeChart::setLevelCursors(std::optional<double> a, std::optional<double> b)
{
    if (m_extras.levelCursorY[0] == a && m_extras.levelCursorY[1] == b)
        return;
    m_extras.levelCursorY = {a, b};
    m_plotStale = true;
    scheduleFrame();
}

// The x value at a widget column. With a left margin of 50, a plot 501 pixels wide and a range of
// 0 to 1000, column 300 is 250 / 500 of the way, so 500. Columns outside the plot give values
// outside the range, and a plot one pixel wide doesn't divide by zero.
double ScopeChart::xAtColumn(int column) const
{
    const ChartGeometry& g = m_chartGeometry;
    const Range& r = m_axesX[0].range;
    return r.low + double(column - g.marginLeft) / double(std::max(1, g.plotWidth() - 1)) * (r.high - r.low);
}

// Rows count downwards and values upwards, so the distance is taken from the plot's bottom row,
// which stands for the low end.
double ScopeChart::yAtRow(int row) const
{
    const ChartGeometry& g = m_chartGeometry;
    const Range& r = m_axesY[0].range;
    return r.low + double(g.plotBottom() - row) / double(std::max(1, g.plotHeight() - 1)) * (r.high - r.low);
}

bool ScopeChart::inPlot(QPoint at) const
{
    const ChartGeometry& g = m_chartGeometry;
    return at.x() >= g.marginLeft && at.x() <= g.plotRight() && at.y() >= g.marginTop && at.y() <= g.plotBottom();
}

// Each axis is judged by itself: one that would become narrower than its minRange keeps its range
// while the other still changes. Linked layers follow.
void ScopeChart::setZoom(Range x, Range y)
{
    if (x.high - x.low >= axisX(1).minRange)
        axisX(1).range = x;
    if (y.high - y.low >= axisY(1).minRange)
        axisY(1).range = y;
    applyAxisLinks();
    m_chartStale = m_plotStale = true;
    update();
}

void ScopeChart::mousePressEvent(QMouseEvent* event)
{
    // Cursors come first: a press that pressOnCursor() takes starts no zoom band or pan.
    if (pressOnCursor(event) || mouseAction != MouseAction::ZoomRect)
        return;
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && inPlot(at)) {
        m_bandOrigin = at;
        m_band = QRect(at, at);
    } else if (event->button() == Qt::MiddleButton) {
        m_panning = true;
        m_dragOrigin = at;
        // The ranges at the press are kept, and the pan is reckoned from them at each movement, so
        // rounding doesn't add up.
        m_dragRefX = axisX(1).range;
        m_dragRefY = axisY(1).range;
    }
}

void ScopeChart::wheelEvent(QWheelEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (mouseAction != MouseAction::ZoomRect || !inPlot(at) || event->angleDelta().y() == 0)
        return;
    // The point under the pointer stays where it is; a notch zooms in by a fifth.
    const double factor = std::pow(0.8, event->angleDelta().y() / 120.0);
    const double x = xAtColumn(at.x()), y = yAtRow(at.y());
    const Range rx = axisX(1).range, ry = axisY(1).range;
    // Both distances from the pointer's value shrink alike: with 30 under the pointer, 0 to 100
    // becomes 30 - 24 = 6 to 30 + 56 = 86.
    setZoom({x - (x - rx.low) * factor, x + (rx.high - x) * factor},
        {y - (y - ry.low) * factor, y + (ry.high - y) * factor});
    event->accept();
}

// Places a cursor with the right button or takes hold of a line with the left. True means the
// press is used up. The chart doesn't move the cursor itself: it emits the wanted place, and
// setCursors() or setLevelCursors() has to bring it back.
bool ScopeChart::pressOnCursor(QMouseEvent* event)
{
    const std::array<std::optional<double>, 2>& cursors = m_extras.cursorX;
    const std::array<std::optional<double>, 2>& levels = m_extras.levelCursorY;
    const bool anyCursor = cursors[0] || cursors[1], anyLevel = levels[0] || levels[1];
    if (!anyCursor && !anyLevel)
        return false;
    const QPoint at = event->position().toPoint();
    const int cursor = event->modifiers() & Qt::ShiftModifier ? 1 : 0;
    if (event->button() == Qt::RightButton) {
        // A, or B with Shift, each wherever the other is; with Ctrl the level's.
        if (event->modifiers() & Qt::ControlModifier) {
            if (anyLevel)
                emit levelCursorPlaced(cursor, yAtRow(at.y()));
            // With Ctrl held but no level cursor set, the press doesn't fall back to the vertical
            // cursors.
            return anyLevel;
        }
        if (anyCursor)
            emit cursorPlaced(cursor, xAtColumn(at.x()));
        return anyCursor;
    }
    if (event->button() != Qt::LeftButton)
        return false;
    // The nearest line counts only within CursorGrabPixels; farther away the press stays free for
    // a zoom band.
    const std::optional<NearestLine> nearest = nearestLine(at);
    if (!nearest || nearest->distance > CursorGrabPixels)
        return false;
    (nearest->level ? m_draggedLevel : m_draggedCursor) = nearest->cursor;
    m_dragging = false;
    return true;
}

// The cursor line closest to a point, in pixels across for vertical lines and up or down for level
// lines. Empty when no cursor is set.
std::optional<ScopeChart::NearestLine> ScopeChart::nearestLine(QPoint at) const
{
    std::optional<NearestLine> nearest;
    auto consider = [&nearest](int cursor, bool level, int distance) {
        // Strictly nearer, so at equal distances the first one asked wins: A before B, and a
        // cursor's vertical line before its level line.
        if (!nearest || distance < nearest->distance)
            nearest = NearestLine {cursor, level, distance};
    };
    for (int i = 0; i < 2; ++i) {
        const std::size_t k = std::size_t(i);
        if (m_extras.cursorX[k])
            consider(i, false, std::abs(columnOf(*m_extras.cursorX[k], m_axesX[0].range, m_chartGeometry) - at.x()));
        if (m_extras.levelCursorY[k])
            consider(i, true, std::abs(rowOf(*m_extras.levelCursorY[k], m_axesY[0].range, m_chartGeometry) - at.y()));
    }
    return nearest;
}

void ScopeChart::leaveEvent(QEvent*)
{
    // An empty value says that the pointer is over no x position, as it does for a pointer outside
    // the plot.
    emit pointerMoved(std::nullopt);
}

// Reports the pointer's position, then serves one drag at most, in the order cursor, level line,
// zoom band, pan, zoom drag. The button is checked at each movement, so a drag whose release never
// arrived does nothing more.
void ScopeChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit pointerMoved(inPlot(at) ? std::optional<double>(xAtColumn(at.x())) : std::nullopt);
    if (m_draggedCursor >= 0 && (event->buttons() & Qt::LeftButton)) {
        emit cursorPlaced(m_draggedCursor, xAtColumn(at.x()));
        return;
    }
    if (m_draggedLevel >= 0 && (event->buttons() & Qt::LeftButton)) {
        emit levelCursorPlaced(m_draggedLevel, yAtRow(at.y()));
        return;
    }
    if (m_band && (event->buttons() & Qt::LeftButton)) {
        // Built from the stored origin each time, since normalizing swaps the corners when the
        // pointer goes left or up. Cut to the plot, so its edges always map to values in view.
        m_band = QRect(m_bandOrigin, at).normalized() & plotArea();
        update();
        return;
    }
    if (m_panning && (event->buttons() & Qt::MiddleButton)) {
        // What was under the pointer at the press follows it.
        const ChartGeometry& g = m_chartGeometry;
        // On a plot 501 pixels wide showing 0 to 1000, a move of 100 pixels to the right gives
        // 200, and the range becomes -200 to 800.
        const double sx = double(at.x() - m_dragOrigin.x()) / double(std::max(1, g.plotWidth() - 1))
            * (m_dragRefX.high - m_dragRefX.low);
        // The other way round from x, because rows count downwards.
        const double sy = double(m_dragOrigin.y() - at.y()) / double(std::max(1, g.plotHeight() - 1))
            * (m_dragRefY.high - m_dragRefY.low);
        setZoom({m_dragRefX.low - sx, m_dragRefX.high - sx}, {m_dragRefY.low - sy, m_dragRefY.high - sy});
        return;
    }
    if (mouseAction != MouseAction::ZoomDrag)
        return;
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragging = false;
        return;
    }
    if (!m_dragging) {
        // The reference is this first movement, wherever the pointer is.
        m_dragging = true;
        m_dragOrigin = at;
        m_dragRefX = axisX(1).range;
        m_dragRefY = axisY(1).range;
        return;
    }
    const ChartGeometry& g = m_chartGeometry;
    // Outside the plot the ranges stay as last set; the drag goes on when the pointer returns with
    // the button held.
    if (at.x() < g.marginLeft || at.x() > g.plotRight() || at.y() < g.marginTop || at.y() > g.plotBottom())
        return;
    // A move to the right by a quarter of the widget's width gives 0.75, a move down by a quarter
    // of its height 1.25. Both apply to the ranges at the drag's start, so they don't compound
    // from one movement to the next.
    const double fx = 1.0 - double(at.x() - m_dragOrigin.x()) / g.width;
    const double fy = 1.0 + double(at.y() - m_dragOrigin.y()) / g.height;
    Range r;
    // A refused range leaves that axis as it is, and the other is still tried.
    if (zoomedRange(m_dragRefX, fx, axisX(1).minRange, r))
        axisX(1).range = r;
    if (zoomedRange(m_dragRefY, fy, axisY(1).minRange, r))
        axisY(1).range = r;
    applyAxisLinks();
    m_chartStale = m_plotStale = true;
    update();
}

void ScopeChart::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag without touching the screen; a new press starts afresh.
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
        m_draggedCursor = -1;
        m_draggedLevel = -1;
        if (m_band) {
            // Copied before the reset, as the band's corners are still needed for the zoom. Its
            // bottom row gives the low y value and its top row the high one.
            const QRect band = *m_band;
            m_band.reset();
            // A click is no rectangle.
            if (band.width() >= 3 && band.height() >= 3)
                setZoom({xAtColumn(band.left()), xAtColumn(band.right())}, {yAtRow(band.bottom()), yAtRow(band.top())});
            // Needed after a mere click too, to take the band off the screen.
            update();
        }
    }
    if (event->button() == Qt::MiddleButton)
        m_panning = false;
}
