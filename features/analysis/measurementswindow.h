#pragma once
// "Messungen": a window of its own beside the main window with the
// measurement list: each figure of the latest sweep and its statistics since
// Start or "Zurücksetzen" (aktuell, Mittel, Min, Max, σ, Anzahl). While the
// window is open every finished sweep is measured; the table is redrawn at
// most four times a second. Ctrl+C copies it as tab-separated text for a
// spreadsheet. Sweeps during which the driver lost bytes are left out of the
// statistics and counted. Sweeps of two channels get a column group per
// channel (and per channel beside A and B that a frame or text lines bring)
// and the delay and phase from A to B, and a math channel, where chosen, a
// group of its own. The newest reference trace's figures stand in a
// last column beside them. Where the groups side by side would be wider than
// the screen, one group is shown at a time, chosen by a tab above the table;
// the copy still holds them all.
#include "features/shared/itemwindow.h"
#include "features/shared/sweeppresenter.h"
#include "scope/figurestatistics.h"
#include "scope/mathchannel.h"
#include "scope/samplerate.h"
#include "scope/sweep.h"
#include "scope/voltscales.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QTableWidget;

class MeasurementsWindow : public ItemWindow {
    Q_OBJECT
public:
    static constexpr int RefreshMs = 250;

    // sweepIsLossy tells whether a sweep that has just ended may hold a loss.
    MeasurementsWindow(QMenu& extras, QWidget& mainWindow, const SampleRate& rate, const VoltScales& volts,
        std::function<bool()> sweepIsLossy);

    // While the window is open, a live sweep is measured and counted, and so
    // is a roll picture at each refresh (the pictures overlap); a sweep from
    // the history gives the latest figures and leaves the statistics as they are.
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);
    // Start and "Zurücksetzen": the statistics begin again.
    void reset();
    // The math channel measured beside A and B; its statistics begin again.
    void setMath(const MathChoice& math);
    // A reference voltage changed: the texts follow, and the math channel,
    // whose values B's reference changes, begins again.
    void voltsChanged();
    // The channels were named anew: the groups take their names.
    void namesChanged() { setHeader(); }
    // The reference whose figures the last group shows, at the rate it was
    // taken at where known; none hides it.
    void setReference(const std::vector<Sample>* samples, const QString& name, std::optional<double> samplesPerSecond);
    // Only the part of each sweep between these positions is measured (the
    // cursors' gate), or, with none, the whole sweep; the statistics begin again.
    void setGate(std::optional<std::pair<double, double>> positions);
    const std::optional<std::pair<double, double>>& gate() const { return m_gate; }
    // The table as the user sees it, a line a row, tab-separated, with the header first.
    QString tableText() const;

protected:
    void aboutToOpen() override;
    void openChanged(bool open) override;
    // The main window's status line growing: the window stays off it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    // The window's size with every column and row of the table in view: of
    // every group present, or of the widest one where they are shown in turn.
    QSize tableSize() const;
    QSize sizeFor(int columnsWidth, bool withTabs) const;
    // The width of the figure's names and the groups' columns: all present, or
    // the name's and the widest group's.
    int columnsWidth(bool compact) const;
    // The groups side by side would be wider than the main window's screen.
    bool compactGroups() const;
    // Sized to the table and placed beside the main window, within the screen.
    void place();
    // Shows the columns of the channels the sweeps now bring (A; A and B,
    // and those beside them) and of the math channel, and the figures
    // between A and B, or hides them; the statistics begin again.
    void setGroups(int channels, const MathChoice& math);
    void resetStatistics();
    void setHeader();
    // Whether column is one of a group the sweeps and settings now bring.
    bool columnPresent(int column) const;
    // Hides the columns of groups not present, and where the groups side by
    // side are wider than the screen, those of every group but the tab's.
    void showGroups();
    // A figure's row: its name, then every group's texts.
    QStringList rowTexts(Figure figure, const FigureStatistics& reference, bool& belowResolution) const;
    // A figure's texts in one channel's columns, in volts of scale.
    QStringList statisticTexts(
        const FigureStatistics& statistics, Figure figure, const VoltScale& scale, bool& belowResolution) const;

    const SampleRate& m_rate;
    const VoltScales& m_volts;
    std::function<bool()> m_sweepIsLossy;
    std::array<FigureStatistics, VoltScales::MaxNamed> m_statistics; // A's, B's, … by channel
    FigureStatistics m_statisticsMath; // the math channel's, in A's bits
    // The newest reference's figures in samples, measured once when it came.
    std::optional<FigureValues> m_reference;
    QString m_referenceName;
    std::optional<double> m_referenceRate;
    std::optional<std::pair<double, double>> m_gate;
    int m_channels = 1; // the channels of the sweeps counted
    MathChoice m_math; // chosen
    MathChoice m_mathShown; // in the columns now
    bool m_changed = false;
    bool m_placed = false; // placed beside the main window at its first showing
    bool m_rolling = false; // the latest figures counted are a roll picture's
    bool m_timed = false; // the statistics hold seconds and Hz, not samples
    double m_resolution = 2; // two sample intervals, in the statistics' unit
    QElapsedTimer m_sinceRollCounted;
    QTableWidget* m_table;
    std::vector<int> m_columnWidths; // as set, hidden or not
    QTabBar* m_groupTabs; // one tab a group present, shown only where they do not fit side by side
    QLabel* m_summary;
    QTimer m_timer;
};
