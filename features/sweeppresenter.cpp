/*
 * Draws the window's sweep unless the engine has already done so, then passes it on with its
 * source to the listeners.
 */
#include "features/sweeppresenter.h"

#include "display/scopechart.h"

SweepPresenter::SweepPresenter(
    QObject* parent, const SweepEngine& engine, ScopeChart& chart, const std::optional<Sweep>& shown)
    : QObject(parent),
      m_engine(engine),
      m_chart(chart),
      m_shown(shown)
{
}

void SweepPresenter::present(Source source)
{
    if (!m_shown)
        return;
    const Sweep& sweep = *m_shown;
    if (source != Source::Live || !engineDraws()) {
        // A line at the trigger where the sweep shows what came before it.
        const bool marked = sweep.triggerPosition != Sweep::NoTrigger && m_engine.preTriggerSamples() > 0;
        m_chart.showSamples(sweep.samples, sweep.firstPosition,
            marked ? std::optional<double>(sweep.triggerPosition) : std::nullopt,
            sweep.hasB() ? &sweep.samplesB : nullptr);
    }
    // Sent whether or not the chart was drawn here. The reference is to the window's own sweep, so
    // a listener that needs it later must copy it.
    emit shown(sweep, source);
}
