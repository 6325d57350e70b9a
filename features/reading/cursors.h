#pragma once
// "Cursor": two vertical cursors A and B on the chart at sample positions of
// the sweep, each reading the trace's value there, and the pointer's readout
// while it is over the plot. With the cursors on, a right click places A at
// the pointer (Shift: B) and a left press on one drags it; Left and Right
// move the one placed last by a sample (Shift: ten); Tab over the plot
// switches to the other. Entering the plot, the readout names these clicks
// for a moment before the pointer's figures. They keep their positions
// through new sweeps, zooms and Stop. "An Flanke" puts a placed cursor on
// channel A's nearest edge, where it crosses the middle between
// base and top as the measurements count it, interpolated between samples,
// and the keys move it from edge to edge. "Spannungscursor" are two levels
// A and B across the plot, placed by a right click with Ctrl (and Shift for
// B) and dragged as the others, read in volts with their difference.
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <array>
#include <optional>

class QAction;
class QMenu;
class ScopeChart;
class SweepEngine;

class Cursors : public QObject {
    Q_OBJECT
    // The two positions, and the two levels, as a point (A, B) while on; unset while off.
    Q_PROPERTY(QVariant placed READ placedSetting WRITE setPlacedSetting)
    Q_PROPERTY(QVariant levelsPlaced READ levelsSetting WRITE setLevelsSetting)
public:
    Cursors(QMenu& extras, ScopeChart& chart, const SweepEngine& engine, const std::optional<Sweep>& shown,
        const SampleRate& rate, const VoltScales& volts);

    bool isOn() const;
    void setOn(bool on);
    // Sample positions in the sweep, kept within it.
    void setPositions(double a, double b);
    const std::array<double, 2>& positions() const { return m_positions; }
    bool levelsOn() const;
    void setLevelsOn(bool on);
    // Levels in bits, kept within the samples' span (0..255 for bytes).
    void setLevels(double a, double b);
    const std::array<double, 2>& levels() const { return m_levels; }
    QVariant placedSetting() const;
    void setPlacedSetting(const QVariant& positions);
    QVariant levelsSetting() const;
    void setLevelsSetting(const QVariant& levels);
    bool onEdges() const;
    void setOnEdges(bool on);
    // The cursor placed last or chosen by Tab, 0 (A) or 1 (B), moves by
    // steps samples, or edges "an Flanke".
    void nudge(int steps);
    int selected() const { return m_selected; }
    // The status line's readout: the cursors' while on, then the pointer's
    // while it is over the plot (for HintMs after it enters, with the cursors
    // on, the clicks that place them instead, until one is placed); empty
    // without either.
    QString readout() const;

    static constexpr int HintMs = 3000;

signals:
    void changed();

private:
    void place(int cursor, double x);
    // Where a cursor placed at x goes: the whole sample, or "an Flanke" the
    // edge nearest it (steps 0) or steps edges on; x itself without one.
    double snapped(double x, int steps) const;
    void showOnChart();
    void placeLevel(int cursor, double y);

    ScopeChart& m_chart;
    const SweepEngine& m_engine;
    const std::optional<Sweep>& m_shown;
    const SampleRate& m_rate;
    const VoltScales& m_volts;
    QAction* m_item;
    QAction* m_onEdges;
    QAction* m_levelsItem;
    std::array<double, 2> m_levels {64, 192};
    std::array<QAction*, 2> m_moves {}; // left, right
    QAction* m_switch;
    std::array<double, 2> m_positions {-1, -1}; // -1: not placed yet
    int m_selected = 0;
    std::optional<double> m_pointer;
    // Runs while the hint stands in for the pointer's figures.
    QTimer m_hint;
};
