#pragma once
// Looking back: once "Sweeps behalten" is on, the latest sweeps are kept
// (1000, or --history N, within a budget of 64 MB of samples), and while no
// new sweep can come (stopped, or held by a single shot) Alt+Left and
// Alt+Right step through them, Alt+Home and Alt+End jump to the oldest and
// newest. The sweep stepped to becomes the
// sweep shown, which saving, the measurements and the spectrum read. Start
// returns to live sweeps; Clr empties the history.
#include "features/shared/sweeppresenter.h"
#include "scope/sweep.h"
#include "scope/sweephistory.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;

class HistoryBrowser : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ countSetting WRITE setCountSetting)
public:
    // shown is the window's sweep shown; mayBrowse tells whether no new sweep can come now.
    HistoryBrowser(QMenu& extras, std::optional<Sweep>& shown, std::function<bool()> mayBrowse);

    SweepHistory& history() { return m_history; }
    // Sweeps kept; 0 keeps none ("Sweeps behalten" off, as at start).
    void setCount(std::size_t count);
    int countSetting() const { return int(m_history.count()); }
    void setCountSetting(int count) { setCount(std::size_t(count)); }
    // A sweep has become the sweep shown: a live one is kept.
    void sweepShown(const Sweep& sweep, SweepPresenter::Source source);
    // Empties the history (Clr) and returns to live sweeps.
    void clear();
    // Start: the next sweep shown is live again.
    void returnToLive();
    // The index looked at, none while live.
    const std::optional<std::size_t>& position() const { return m_position; }
    // Steps by delta sweeps (negative: older), or to the oldest or newest;
    // false when no step was taken.
    bool step(long delta);
    bool toOldest();
    bool toNewest();
    // "Sweep 1234 von 1300 · 12:03:05.123" while looking back, else empty.
    QString statusText() const;

signals:
    // The sweep shown is another one from the history: draw it.
    void sweepChosen();

private:
    bool go(std::size_t index);

    std::optional<Sweep>& m_shown;
    std::function<bool()> m_mayBrowse;
    SweepHistory m_history;
    std::optional<std::size_t> m_position;
    QAction* m_keep;
};
