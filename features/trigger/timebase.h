#pragma once
// The time base beside the designed sweep: another length, pre-trigger, roll
// and a time axis. It sets them on the engine and keeps the chart's bottom
// axis and zoom in step. All of it stays over Stop and Start. In roll it
// listens to the port: an arrival asks for a roll picture at the next frame,
// so nothing runs while nothing arrives. Likewise a sweep that takes longer
// than SweepPresenter::FillingSeconds is shown as it fills, FillingMs apart.
#include "acquisition/portlistener.h"
#include "display/axis.h"
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

class ScopeChart;
class SweepEngine;

class TimeBase : public QObject, public PortListener {
    Q_OBJECT
public:
    // shown is the window's sweep shown, which roll mode fills; volts, the
    // scales the volt axes read: A's up, or in XY A's across and B's up.
    TimeBase(QObject* parent, SweepEngine& engine, ScopeChart& chart, std::optional<Sweep>& shown, SampleRate& rate,
        const VoltScales& volts);

    void setLength(std::int32_t samples);
    void setPreTrigger(int percent);
    // What the engine sweeps with now.
    const SweepEngine& engine() const { return m_engine; }
    void setRoll(bool on);
    void setTimeAxis(bool on);
    bool timeAxis() const { return m_timeAxis; }
    // XY instead of time: channel A across in Bit and Volt like B up, both
    // 0..256 at first; the sweep's length and the rest stay as they are.
    // Other channels by index (A's 0) where chosen.
    void setXy(bool on, std::size_t across = 0, std::size_t up = 1);
    bool xy() const { return m_xy; }
    // A reference voltage changed: the volt axes follow.
    void voltsChanged();
    // The channels were named anew: XY's scales say so.
    void namesChanged();
    // The board's pace; none: the measured one.
    void setSampleRate(std::optional<double> perSecond);
    std::optional<double> boardRate() const { return m_rate.setRate(); }
    // The rate's value changed: the time axis follows.
    void sampleRateChanged();
    // Another sweep is shown: the time axis follows its rate and its time 0.
    void sweepShown();

    void bytesReceived(const std::uint8_t* data, std::size_t size) override;

    static constexpr int FillingMs = 100;
    // The x range of the whole picture: the sweep's positions, in XY channel A's bits.
    static Range wholeX(const SweepEngine& engine, bool xy, const SampleSpan& span);
    static Range wholeY(const SampleSpan& span) { return {span.low, span.low + span.counts}; }
    // Another span of counts (another data format): the whole picture of it.
    void spanChanged();
    // Whether the engine's sweep under way takes long enough to be shown as it fills.
    static bool showsFilling(const SweepEngine& engine, std::optional<double> rate);

signals:
    void changed();
    // A new roll picture is the sweep shown.
    void rolled();
    // The sweep under way, as far as recorded, is the sweep shown.
    void filling();

private:
    // XY's scales: each channel's name before the captions before XY.
    void captionXy();
    // After any change: what draws, the axes, the zoom, the roll's frames.
    void apply();
    void updateTimeAxis();
    void takeRoll();
    void takeFilling();

    SweepEngine& m_engine;
    ScopeChart& m_chart;
    std::optional<Sweep>& m_shown;
    SampleRate& m_rate;
    const VoltScales& m_volts;
    bool m_timeAxis = false;
    // The rate and time 0 the time axis was laid out for.
    std::pair<std::optional<double>, double> m_axisLaidOut;
    bool m_xy = false;
    std::size_t m_xyAcross = 0, m_xyUp = 1;
    std::optional<AxisSettings> m_samplesAxis; // the bottom axis as it was before XY
    std::array<QString, 2> m_leftCaptions; // the bits' and the volts' captions before XY
    QTimer m_rollTimer;
    QTimer m_fillingTimer;
    QElapsedTimer m_sinceRoll; // since the latest roll picture
};
