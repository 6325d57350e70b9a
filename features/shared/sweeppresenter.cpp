/*
 * Changes the shared sweep in place, draws it, then announces it. The rate and the completion come
 * before the averaging, and that before the drawing, so the chart and the listeners of shown() get
 * the same finished sweep. A sweep from the history keeps the rate and samples it came with.
 */
#include "features/shared/sweeppresenter.h"

#include "display/scopechart.h"

#include <algorithm>

SweepPresenter::SweepPresenter(
    QObject* parent, const SweepEngine& engine, ScopeChart& chart, std::optional<Sweep>& shown, const SampleRate& rate)
    : QObject(parent),
      m_engine(engine),
      m_chart(chart),
      m_shown(shown),
      m_rate(rate)
{
}

void SweepPresenter::present(Source source)
{
    if (!m_shown)
        return;
    if (source != Source::History) {
        m_shown->samplesPerSecond = m_rate.value();
        if (m_complete)
            m_complete(*m_shown);
    }
    if (source == Source::Live && m_average)
        m_average->average(*m_shown, m_engine.settingsKey());
    const Sweep& sweep = *m_shown;
    if (source == Source::Filling) {
        // If the last whole sweep has 1000 samples from -200 and the new one has reached 300, from
        // is 500 and the trail is the old sweep's last 500 samples, starting at 300. The clamp
        // gives the whole old sweep before its start is reached and an empty trail past its end.
        const std::int32_t reached = sweep.firstPosition + std::int32_t(sweep.samples.size());
        const auto from = std::size_t(
            std::clamp<std::int64_t>(std::int64_t(reached) - m_lastWholeFirst, 0, std::int64_t(m_lastWhole.size())));
        m_chart.setTrail(std::vector<Sample>(m_lastWhole.begin() + std::ptrdiff_t(from), m_lastWhole.end()),
            double(m_lastWholeFirst) + double(from));
    } else {
        m_chart.setTrail({}, 0);
    }
    // Kept only where the next sweep will be shown as it fills.
    if (source == Source::Live && fillsSlowly(m_engine, sweep.samplesPerSecond)) {
        m_lastWhole = sweep.samples;
        m_lastWholeFirst = sweep.firstPosition;
    } else if (source == Source::Live) {
        // Only a live sweep replaces or drops the kept samples; the other sources leave them for
        // the next filling.
        m_lastWhole.clear();
    }
    // An averaged sweep is drawn here too, as engineDraws() is false while an average is set.
    if (source != Source::Live || !engineDraws()) {
        // A line at the trigger where the sweep shows what came before it.
        const bool marked = sweep.triggerPosition != Sweep::NoTrigger && m_engine.preTriggerSamples() > 0;
        m_chart.showMore(sweep.more);
        m_chart.showSamples(sweep.samples, sweep.firstPosition,
            marked ? std::optional<double>(sweep.triggerPosition) : std::nullopt,
            sweep.hasB() ? &sweep.samplesB : nullptr, sweep.fine.empty() ? nullptr : &sweep.fine,
            sweep.fineB.empty() ? nullptr : &sweep.fineB);
    }
    emit shown(sweep, source);
}
