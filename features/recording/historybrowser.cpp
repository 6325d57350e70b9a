/*
 * Keeps copies of live sweeps and lets the user step back through them by writing a kept one into
 * the window's shown sweep. An unset position means live; step(), toOldest() and toNewest() all go
 * through go(), which checks whether browsing is allowed, sets the position and announces the
 * sweep. The next live sweep ends the looking back.
 */
#include "features/recording/historybrowser.h"

#include "features/shared/menuitem.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>

HistoryBrowser::HistoryBrowser(QMenu& extras, std::optional<Sweep>& shown, std::function<bool()> mayBrowse)
    : QObject(&extras),
      m_shown(shown),
      m_mayBrowse(std::move(mayBrowse))
{
    setObjectName(QStringLiteral("historyBrowser"));
    QMenu* menu = extras.addMenu(tr("Verlauf"));
    menu->setObjectName(QStringLiteral("historyMenu"));
    // Off until chosen: nothing is copied per sweep meanwhile.
    m_history.setCount(0);
    m_keep = menu->addAction(tr("Sweeps behalten"));
    m_keep->setObjectName(QStringLiteral("keepHistory"));
    m_keep->setCheckable(true);
    // Bound to triggered, which setChecked() does not emit. With toggled, setCount(50) would check
    // the item and so replace its own 50 by the default count.
    connect(m_keep, &QAction::triggered, this, [this](bool on) { setCount(on ? SweepHistory::DefaultCount : 0); });
    menu->addSeparator();
    // Alt with the arrows, Home and End: no control of the window uses them
    // (Home and End alone belong to the slider).
    connect(addWindowItem(*menu, "olderSweep", tr("Älterer Sweep"), Qt::ALT | Qt::Key_Left), &QAction::triggered, this,
        [this] { step(-1); });
    connect(addWindowItem(*menu, "newerSweep", tr("Neuerer Sweep"), Qt::ALT | Qt::Key_Right), &QAction::triggered, this,
        [this] { step(1); });
    connect(addWindowItem(*menu, "oldestSweep", tr("Ältester Sweep"), Qt::ALT | Qt::Key_Home), &QAction::triggered,
        this, [this] { toOldest(); });
    connect(addWindowItem(*menu, "newestSweep", tr("Neuester Sweep"), Qt::ALT | Qt::Key_End), &QAction::triggered, this,
        [this] { toNewest(); });
}

void HistoryBrowser::setCount(std::size_t count)
{
    m_history.setCount(count);
    m_keep->setChecked(count > 0);
    // A smaller history may no longer hold the index looked at, and statusText() would read past
    // its end.
    if (m_position && *m_position >= m_history.size())
        m_position.reset();
}

void HistoryBrowser::sweepShown(const Sweep& sweep, SweepPresenter::Source source)
{
    // Sweeps from other sources are neither kept nor do they reset the position.
    if (source != SweepPresenter::Source::Live)
        return;
    m_history.add(sweep, QDateTime::currentMSecsSinceEpoch());
    m_position.reset();
}

void HistoryBrowser::clear()
{
    m_history.clear();
    m_position.reset();
}

void HistoryBrowser::returnToLive()
{
    m_position.reset();
}

bool HistoryBrowser::step(long delta)
{
    if (m_history.empty())
        return false;
    const auto newest = long(m_history.size()) - 1;
    // From live, stepping starts at the newest: with ten kept, step(-1) goes to index 8, as index
    // 9 is on show already. At either end the clamp yields the same index again, which go() turns
    // down.
    const long from = m_position ? long(*m_position) : newest;
    return go(std::size_t(std::clamp(from + delta, 0L, newest)));
}

bool HistoryBrowser::toOldest()
{
    return !m_history.empty() && go(0);
}

bool HistoryBrowser::toNewest()
{
    return !m_history.empty() && go(m_history.size() - 1);
}

bool HistoryBrowser::go(std::size_t index)
{
    if (!m_mayBrowse() || m_position == index)
        return false;
    // Live, the newest kept is the sweep shown already.
    if (!m_position && index + 1 == m_history.size())
        return false;
    // Set before the signal, so that whoever handles it finds the new position and status text.
    m_position = index;
    const Sweep& kept = m_history.at(index).sweep;
    // A copy: the kept sweep stays, and the engine may take the shown one's storage.
    if (m_shown)
        *m_shown = kept;
    else
        m_shown = kept;
    emit sweepChosen();
    return true;
}

QString HistoryBrowser::statusText() const
{
    if (!m_position)
        return {};
    const QDateTime ended = QDateTime::fromMSecsSinceEpoch(m_history.at(*m_position).wallClockMs);
    // Positions count from 0, the text from 1; the time is the one noted when the sweep was added.
    return tr("Sweep %1 von %2 · %3")
        .arg(*m_position + 1)
        .arg(m_history.size())
        .arg(ended.toString(QStringLiteral("HH:mm:ss.zzz")));
}
