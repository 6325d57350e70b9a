#pragma once
// "Cursor": two vertical cursors A and B on the chart at sample positions of
// the sweep, each reading the trace's value there, and the pointer's readout
// while it is over the plot. With the cursors on, a right click places the
// nearer one at the pointer and a left press on one drags it; they keep their
// positions through new sweeps, zooms and Stop.
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QAction;
class QMenu;
class ScopeChart;
class SweepEngine;

class Cursors : public QObject {
    Q_OBJECT
public:
    Cursors(QMenu& extras, ScopeChart& chart, const SweepEngine& engine, const std::optional<Sweep>& shown,
        const SampleRate& rate, const VoltScales& volts);

    bool isOn() const;
    void setOn(bool on);
    // Sample positions in the sweep, kept within it.
    void setPositions(int a, int b);
    const std::array<int, 2>& positions() const { return m_positions; }
    // The status line's readout: the cursors' while on, then the pointer's
    // while it is over the plot; empty without either.
    QString readout() const;

signals:
    void changed();

private:
    void place(int cursor, double x);
    void showOnChart();

    ScopeChart& m_chart;
    const SweepEngine& m_engine;
    const std::optional<Sweep>& m_shown;
    const SampleRate& m_rate;
    const VoltScales& m_volts;
    QAction* m_item;
    std::array<int, 2> m_positions {-1, -1}; // -1: not placed yet
    std::optional<double> m_pointer;
};
