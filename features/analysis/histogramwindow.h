#pragma once
// "Histogramm": a window of its own with a distribution and its mean and σ
// marked: of channel A's or B's sample values (over the sweep shown, or
// gathered over every live sweep since Start or "Zurücksetzen"), or of one
// of Messungen's figures over the live sweeps since then, as its statistics
// count them. While the window is open every live sweep is counted, apart
// from those during which the driver lost bytes, as Messungen leaves them out.
#include "features/shared/itemwindow.h"
#include "features/shared/sweeppresenter.h"
#include "scope/distribution.h"
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"
#include "scope/waveformfigures.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class HistogramView;

class HistogramWindow : public ItemWindow {
    Q_OBJECT
public:
    // A figure's values kept at most: the oldest go first.
    static constexpr std::size_t MostValues = 100000;
    static constexpr std::size_t FigureBins = 50;
    // What the distribution is of: the sample values of A or B, then each figure of A.
    enum Source { SamplesA, SamplesB, FirstFigure };

    // shown is the main window's sweep shown; sweepIsLossy tells whether a
    // sweep that has just ended may hold a loss.
    HistogramWindow(QMenu& extras, QWidget& mainWindow, const std::optional<Sweep>& shown, const SampleRate& rate,
        const VoltScales& volts, std::function<bool()> sweepIsLossy);

    void setSource(int source);
    // Sample values over the sweep shown (false) or gathered (true).
    void setGathered(bool gathered);
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);
    // Start and "Zurücksetzen": nothing gathered.
    void reset();
    // What the window shows (at its next redraw), and its words: "Mittel 2.50 V · σ 1.95 V · 500 Samples".
    Distribution distribution() const;
    QString summary() const { return summaryOf(distribution()); }

protected:
    void openChanged(bool open) override;
    void redraw() override;

private:
    QString summaryOf(const Distribution& distribution) const;
    // A value of the source as text, in its unit.
    QString valueText(double value) const;

    const std::optional<Sweep>& m_shown;
    const SampleRate& m_rate;
    const VoltScales& m_volts;
    std::function<bool()> m_sweepIsLossy;
    QComboBox* m_source;
    QComboBox* m_span;
    HistogramView* m_view;
    QLabel* m_summary;
    std::array<std::array<std::uint64_t, 256>, 2> m_samples {};
    SampleSpan m_gatheredSpan; // the span m_samples' bins cover
    std::array<std::deque<double>, FigureCount> m_figures;
    bool m_timed = false; // the figures' times are in seconds
};
