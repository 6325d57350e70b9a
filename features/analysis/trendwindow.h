#pragma once
// "Trend": a window of its own with one of Messungen's figures of channel A
// against time, every live sweep's since Start or "Zurücksetzen", minutes to
// hours in bounded memory (older points merge as the hours go by), as a
// bench's warm-up or a controller's tuning is watched. "CSV speichern…"
// writes what it holds, a row a point. While the window is open every live
// sweep is measured, apart from those during which the driver lost bytes.
#include "base/guard.h"
#include "features/shared/askpath.h"
#include "features/shared/itemwindow.h"
#include "features/shared/sweeppresenter.h"
#include "scope/distribution.h"
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"
#include "scope/waveformfigures.h"

#include <QByteArray>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class TrendView;

class TrendWindow : public ItemWindow {
    Q_OBJECT
public:
    // sweepIsLossy tells whether a sweep that has just ended may hold a loss.
    TrendWindow(QMenu& extras, QWidget& mainWindow, const SampleRate& rate, const VoltScales& volts,
        std::function<bool()> sweepIsLossy, ErrorSink errors);

    // Asks for the path to save to; empty cancels. Qt's own dialog unless tests replace it.
    using AskPath = AskSavePath;
    void setAskPath(AskPath ask) { m_askPath = std::move(ask); }

    void setFigure(Figure figure);
    Figure figure() const;
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);
    // Start and "Zurücksetzen": the trends begin again.
    void reset();
    const Trend& trend() const { return m_trends[std::size_t(figure())]; }
    // "time_s,<figure> (<unit>)", then a row a point; levels in volts.
    QByteArray csv() const;
    // Throws Exception naming the path where it cannot be written.
    void save(const QString& path) const;

protected:
    void openChanged(bool open) override;
    void redraw() override;

private:
    // A level in volts; any other figure as kept.
    double shownValue(double value) const;

    const SampleRate& m_rate;
    const VoltScales& m_volts;
    std::function<bool()> m_sweepIsLossy;
    ErrorSink m_errors;
    AskPath m_askPath;
    QComboBox* m_figure;
    TrendView* m_view;
    QLabel* m_summary;
    std::array<Trend, FigureCount> m_trends;
    std::optional<std::chrono::steady_clock::time_point> m_start;
    bool m_timed = false; // the times are in seconds
};
