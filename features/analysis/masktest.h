#pragma once
// "Maskentest", as on a production bench: "Maske aus Sweep" makes a mask
// around channel A of the sweep shown (a tolerance in bits up and down, and
// one in samples to either side), "Maske laden…" around a good sweep saved
// as CSV (or a WAV recording), so that every bench tests against the same
// one. While "Maskentest an", each new live sweep is held against it: the
// passes, the failures and all tested are counted in the status line, and
// the samples outside the band are marked on the trace. "Bei Fehler
// anhalten" stops the acquisition at the first failing sweep, which stays
// shown. A sweep looked back at shows its own marks but counts no more.
#include "base/guard.h"
#include "features/shared/askpath.h"
#include "features/shared/askvalue.h"
#include "features/shared/sweeppresenter.h"
#include "scope/masktest.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class ScopeChart;

class MaskTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(int tolerance READ tolerance WRITE setTolerance)
    Q_PROPERTY(int timeTolerance READ timeTolerance WRITE setTimeTolerance)
public:
    // shown is the window's sweep shown; stop stops the acquisition as Stop
    // does; volts hold the span the mask stays within.
    MaskTest(QMenu& menu, ScopeChart& chart, const std::optional<Sweep>& shown, const VoltScales& volts,
        std::function<void()> stop, ErrorSink errors);

    void setAskValue(AskValue ask) { m_askValue = std::move(ask); }
    // Asks for the file to load; empty cancels. Qt's own dialog unless tests replace it.
    using AskPath = AskOpenPath;
    void setAskPath(AskPath ask) { m_askPath = std::move(ask); }

    // A mask around the sweep shown; false without one.
    bool create();
    void createFrom(const Sweep& sweep);
    // A mask around a file's samples, placed from position 0; throws
    // Exception naming the file and the reason, leaving the mask as it was.
    void load(const QString& path);
    bool hasMask() const { return !m_mask.empty(); }
    const Mask& mask() const { return m_mask; }
    // Testing on needs a mask: without one it stays off (false).
    bool isOn() const;
    bool setOn(bool on);
    bool stopsOnFailure() const;
    void setStopOnFailure(bool on);
    // Changing a tolerance makes the mask again around what it was made from.
    int tolerance() const { return m_tolerance; }
    void setTolerance(int bits);
    int timeTolerance() const { return m_timeTolerance; }
    void setTimeTolerance(int samples);
    // The sweeps tested and those that failed since the counts were reset.
    std::uint64_t total() const { return m_total; }
    std::uint64_t failed() const { return m_failed; }
    void resetCounts();
    // "Maske: 118 bestanden · 2 Fehler · 120 gesamt"; empty while off.
    QString statusText() const;

    // A sweep became the sweep shown: a live one is tested and counted (the
    // status line reads the counts at its ticks).
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);

signals:
    void changed();

private:
    void makeMask();
    void showMask();
    void askTolerance();
    void askTimeTolerance();

    ScopeChart& m_chart;
    const std::optional<Sweep>& m_shown;
    const VoltScales& m_volts;
    std::function<void()> m_stop;
    ErrorSink m_errors;
    AskValue m_askValue;
    AskPath m_askPath;
    QAction* m_on;
    QAction* m_stopOnFailure;
    // What the mask was made from, so that a new tolerance makes it again.
    std::vector<Sample> m_source;
    std::int32_t m_sourceFirst = 0;
    Mask m_mask;
    MaskVerdict m_verdict;
    int m_tolerance = Mask::DefaultTolerance;
    int m_timeTolerance = 0;
    std::uint64_t m_total = 0;
    std::uint64_t m_failed = 0;
};
