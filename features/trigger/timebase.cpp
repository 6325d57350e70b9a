#include "features/trigger/timebase.h"

#include "display/scopechart.h"
#include "features/shared/sweeppresenter.h"
#include "scope/fullscale.h"
#include "scope/sweepengine.h"
#include "scope/timeunit.h"

namespace {
// The layer whose bottom axis reads the time, following the sample axis of
// layer 1; in XY, the volts, as its left axis does.
constexpr int TimeLayer = 2;
}

TimeBase::TimeBase(QObject* parent, SweepEngine& engine, ScopeChart& chart, std::optional<Sweep>& shown,
    SampleRate& rate, const VoltScales& volts)
    : QObject(parent),
      m_engine(engine),
      m_chart(chart),
      m_shown(shown),
      m_rate(rate),
      m_volts(volts)
{
    m_rollTimer.setSingleShot(true);
    connect(&m_rollTimer, &QTimer::timeout, this, &TimeBase::takeRoll);
    m_fillingTimer.setSingleShot(true);
    m_fillingTimer.setInterval(FillingMs);
    connect(&m_fillingTimer, &QTimer::timeout, this, &TimeBase::takeFilling);
    m_sinceRoll.start();
}

void TimeBase::setLength(std::int32_t samples)
{
    m_engine.setLength(samples);
    apply();
}

void TimeBase::setPreTrigger(int percent)
{
    m_engine.setPreTrigger(percent);
    apply();
}

void TimeBase::setRoll(bool on)
{
    m_engine.setRoll(on);
    apply();
}

void TimeBase::setTimeAxis(bool on)
{
    m_timeAxis = on;
    updateTimeAxis();
    emit changed();
}

void TimeBase::setXy(bool on, std::size_t across, std::size_t up)
{
    const bool others = across != m_xyAcross || up != m_xyUp;
    m_xyAcross = across;
    m_xyUp = up;
    if (on && m_xy && others) {
        // The same picture of other channels: their names and scales.
        m_chart.setXy(true, across, up);
        captionXy();
        voltsChanged();
        return;
    }
    if (on == m_xy)
        return;
    m_xy = on;
    AxisSettings& bottom = m_chart.axisX(1);
    if (on) {
        // The bottom axes as the left ones read: bits, and volts beneath them.
        m_samplesAxis = bottom;
        for (const int layer : {1, TimeLayer}) {
            AxisSettings& axis = m_chart.axisX(layer);
            axis = m_chart.axisY(layer);
            axis.side = AxisSide::Bottom;
            axis.captionAnchor = m_samplesAxis->captionAnchor;
            axis.captionX = m_samplesAxis->captionX;
            axis.captionY = m_samplesAxis->captionY;
            axis.captionAlignment = m_samplesAxis->captionAlignment;
            axis.offset = layer == 1 ? 0 : ScopeChart::XyBottomExtra;
            axis.visible = true;
            m_leftCaptions[std::size_t(layer == 1 ? 0 : 1)] = m_chart.axisY(layer).caption;
        }
        captionXy();
    } else if (m_samplesAxis) {
        m_chart.axisY(1).caption = m_leftCaptions[0];
        m_chart.axisY(TimeLayer).caption = m_leftCaptions[1];
        // In the colours of now: the scheme may have changed meanwhile.
        bottom = *m_samplesAxis;
        bottom.color = m_chart.axisY(1).color;
        bottom.fontColor = m_chart.axisY(1).fontColor;
    }
    m_chart.setXy(on, across, up);
    voltsChanged();
    // Either picture begins whole.
    m_chart.setRanges(1, wholeX(m_engine, on, m_volts.span()), wholeY(m_volts.span()));
    apply();
}

void TimeBase::captionXy()
{
    // Which channel each scale reads: A across, B up, or those chosen.
    for (const int layer : {1, TimeLayer}) {
        const QString& caption = m_leftCaptions[std::size_t(layer == 1 ? 0 : 1)];
        m_chart.axisX(layer).caption = m_volts.nameOf(m_xyAcross) + QLatin1Char(' ') + caption;
        m_chart.axisY(layer).caption = m_volts.nameOf(m_xyUp) + QLatin1Char(' ') + caption;
    }
}

void TimeBase::namesChanged()
{
    if (m_xy) {
        captionXy();
        voltsChanged(); // lays the axes out anew
    }
}

void TimeBase::voltsChanged()
{
    m_chart.setYAxisFollows(TimeLayer, 1, (m_xy ? m_volts.scaleAt(m_xyUp) : m_volts.a()).voltsOf(1));
    // Values in their own unit have no volts to show beside them.
    const bool volts = !m_volts.a().ownUnit();
    m_chart.axisY(TimeLayer).visible = volts;
    if (m_xy) {
        m_chart.setXAxisFollows(TimeLayer, 1, m_volts.scaleAt(m_xyAcross).voltsOf(1));
        m_chart.axisX(TimeLayer).visible = volts;
    }
}

void TimeBase::setSampleRate(std::optional<double> perSecond)
{
    m_rate.set(perSecond);
    updateTimeAxis();
    emit changed();
}

void TimeBase::sampleRateChanged()
{
    updateTimeAxis();
}

void TimeBase::sweepShown()
{
    if (std::pair(m_rate.of(m_shown), m_engine.timeZeroOf(m_shown)) != m_axisLaidOut)
        updateTimeAxis();
}

void TimeBase::apply()
{
    // The zoom resets to the whole sweep, the bits as they were; in XY the
    // picture stays as zoomed.
    if (!m_xy)
        m_chart.setRanges(1, wholeX(m_engine, false, m_volts.span()), m_chart.axisY(1).range);
    updateTimeAxis();
    if (!m_engine.roll())
        m_rollTimer.stop();
    emit changed();
}

void TimeBase::updateTimeAxis()
{
    AxisSettings& samples = m_chart.axisX(1);
    AxisSettings& time = m_chart.axisX(TimeLayer);
    if (m_xy) {
        voltsChanged();
        return;
    }
    const std::optional<double> rate = m_rate.of(m_shown);
    const double zero = m_engine.timeZeroOf(m_shown);
    m_axisLaidOut = {rate, zero};
    const bool inTime = m_timeAxis && rate;
    samples.visible = !inTime;
    if (!inTime) {
        time.visible = false;
        m_chart.setXAxisFollows(TimeLayer, 1, 0);
        return;
    }
    const TimeUnit unit = timeUnitFor(m_engine.length() / *rate);
    time = samples;
    time.visible = true;
    time.caption = tr("Zeit in ") + unit.name;
    m_chart.setXAxisFollows(TimeLayer, 1, unit.perSecond / *rate, zero);
}

Range TimeBase::wholeX(const SweepEngine& engine, bool xy, const SampleSpan& span)
{
    return xy ? wholeY(span) : Range {0, double(engine.length())};
}

void TimeBase::spanChanged()
{
    // What the samples' scale counts: bits, or values in their own unit.
    const QString values = m_volts.a().ownUnit() ? tr("Wert") : QStringLiteral("Bit");
    if (m_xy) {
        m_leftCaptions[0] = values;
        captionXy();
    } else {
        m_chart.axisY(1).caption = values;
    }
    m_chart.setRanges(1, wholeX(m_engine, m_xy, m_volts.span()), wholeY(m_volts.span()));
    voltsChanged();
    apply();
}

bool TimeBase::showsFilling(const SweepEngine& engine, std::optional<double> rate)
{
    return engine.isCapturing() && SweepPresenter::fillsSlowly(engine, rate);
}

void TimeBase::takeFilling()
{
    if (!showsFilling(m_engine, m_rate.value()))
        return;
    if (!m_shown)
        m_shown.emplace();
    if (m_engine.takeFilling(*m_shown))
        emit filling();
}

void TimeBase::bytesReceived(const std::uint8_t*, std::size_t)
{
    if (!m_engine.roll()) {
        if (!m_fillingTimer.isActive() && showsFilling(m_engine, m_rate.value()))
            m_fillingTimer.start();
        return;
    }
    if (m_rollTimer.isActive())
        return;
    // One picture a frame, as soon as a frame is due.
    const qint64 waited = m_sinceRoll.elapsed();
    const int interval = m_chart.frameIntervalMs();
    m_rollTimer.start(waited >= interval ? 0 : interval - int(waited));
}

void TimeBase::takeRoll()
{
    if (!m_shown)
        m_shown.emplace();
    if (m_engine.takeRoll(*m_shown)) {
        m_sinceRoll.restart();
        emit rolled();
    }
}
