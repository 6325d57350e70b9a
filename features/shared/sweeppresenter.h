#pragma once
// The sweep shown, in one place: how it reaches the chart and who hears of it.
// A live sweep of one channel in the designed shape is on the chart already
// (the engine drew it as it came); every other sweep (two channels among them), a roll picture and a sweep looked back
// at are drawn from their samples, each sample where the sweep says. Then shown() tells the measurements, the spectrum,
// the status line, the history and the persistence, each of which takes what it needs by the source.
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/sweepaverage.h"
#include "scope/sweepengine.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ScopeChart;

class SweepPresenter : public QObject {
    Q_OBJECT
public:
    enum class Source : std::uint8_t {
        Live, // a sweep the engine has just finished
        Roll, // the latest picture of roll mode
        Filling, // the part of a long sweep recorded so far
        History, // a sweep looked back at
    };

    // shown is the window's sweep shown, which present() shows; a new one
    // takes the rate in use as its own.
    SweepPresenter(QObject* parent, const SweepEngine& engine, ScopeChart& chart, std::optional<Sweep>& shown,
        const SampleRate& rate);

    // The sweep shown has become a new one from source.
    void present(Source source);
    // Each live sweep is shown as this mean of sweeps; none: as it came.
    void setAverage(SweepAverage* average) { m_average = average; }
    // What a sweep just taken from the engine gets beside its samples (the
    // channels beyond A and B), before it is shown.
    void setCompletion(std::function<void(Sweep&)> complete) { m_complete = std::move(complete); }
    // A sweep that takes longer than this to fill is shown as it fills.
    static constexpr double FillingSeconds = 1.0;
    // Whether the engine's sweeps, at rate, take that long (the designed
    // sweep is always drawn as the engine records it).
    static bool fillsSlowly(const SweepEngine& engine, std::optional<double> rate)
    {
        return !engine.hasDesignedShape() && rate && engine.length() / *rate > FillingSeconds;
    }
    // Whether the engine draws the live sweeps itself; asked for every packet.
    bool engineDraws() const { return m_engine.hasDesignedShape() && !m_engine.twoChannels() && !m_average; }

signals:
    void shown(const Sweep& sweep, SweepPresenter::Source source);

private:
    const SweepEngine& m_engine;
    ScopeChart& m_chart;
    std::optional<Sweep>& m_shown;
    const SampleRate& m_rate;
    SweepAverage* m_average = nullptr;
    std::function<void(Sweep&)> m_complete;
    // Channel A of the last whole live sweep, and its first position: kept
    // beneath a long sweep while it fills, right of where it has got to.
    std::vector<Sample> m_lastWhole;
    std::int32_t m_lastWholeFirst = 0;
};
