#pragma once
// "Nachleuchten": every sweep shown leaves its trace beneath the next ones,
// fading over 8 or 64 sweeps or shaded by how often it crossed each point
// (unendlich). The picture is rebuilt at most once a frame, however many
// sweeps come. Clr and a change of the sweep's length clear it.
#include "features/shared/sweeppresenter.h"
#include "scope/persistencemap.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QImage>
#include <QObject>
#include <QRgb>
#include <QTimer>
#include <QVariant>

#include <array>
#include <optional>

class ChoiceItems;
class QMenu;
class ScopeChart;
class SweepEngine;

class Persistence : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant depth READ depthSetting WRITE setDepthSetting)
public:
    // volts hold the samples' span, which the map's rows cover.
    Persistence(QMenu& extras, ScopeChart& chart, const SweepEngine& engine, const VoltScales& volts);

    // None: off; PersistenceMap::Unending, or the sweeps a trace fades over.
    std::optional<int> depth() const { return m_depth; }
    void setDepth(std::optional<int> depth);
    QVariant depthSetting() const;
    void setDepthSetting(const QVariant& depth);
    // A sweep shown: each live one adds its trace.
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);
    void clear();
    // Another span of the samples: the map begins again over it.
    void spanChanged();
    const PersistenceMap& map() const { return m_map; }
    // The colour of a point the trace crossed most, fading with its shade.
    void setShade(QRgb full);
    // XY: the map spans A's values and keeps B's against them; begins afresh.
    // On: the picture of the channel up against the one across (by index).
    void setXy(bool on, std::size_t across = 0, std::size_t up = 1);

    // Columns across the sweep at most.
    static constexpr int MaxColumns = 1024;

signals:
    void changed();

private:
    void redraw();
    // The map fits the engine's sweep: as many columns as positions, or MaxColumns.
    void fitMap();
    // The positions the map spans: the sweep's, or in XY the counts of A's span.
    std::int32_t span() const;

    ScopeChart& m_chart;
    const SweepEngine& m_engine;
    const VoltScales& m_volts;
    std::optional<int> m_depth;
    bool m_xy = false;
    std::size_t m_across = 0, m_up = 1; // XY's channels
    PersistenceMap m_map;
    std::vector<std::uint8_t> m_shades;
    QImage m_picture;
    std::array<QRgb, 256> m_colors {}; // by shade, premultiplied by its alpha
    QTimer m_frame;
    // The depths' items; Off stands for none.
    static constexpr int Off = -1;
    ChoiceItems* m_items;
};
