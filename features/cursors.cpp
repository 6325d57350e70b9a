/*
 * Keeps two cursor positions and the pointer's place, draws the cursors on the chart and turns all
 * of it into text for the status line. Menu, chart and callers change this state, and each change
 * ends in changed(), on which a listener can fetch readout() again. The engine, shown sweep, rate
 * and volt scales are held by reference and read anew at each readout, so they must outlive this
 * object.
 */
#include "features/cursors.h"

#include "display/scopechart.h"
#include "scope/statustexts.h"
#include "scope/sweepengine.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cmath>

Cursors::Cursors(QMenu& extras, ScopeChart& chart, const SweepEngine& engine, const std::optional<Sweep>& shown,
    const SampleRate& rate, const VoltScales& volts)
    : QObject(&extras),
      m_chart(chart),
      m_engine(engine),
      m_shown(shown),
      m_rate(rate),
      m_volts(volts)
{
    m_item = extras.addAction(tr("Cursor"));
    m_item->setObjectName(QStringLiteral("cursors"));
    m_item->setCheckable(true);
    m_item->setShortcut(Qt::CTRL | Qt::Key_U);
    m_item->setShortcutContext(Qt::WindowShortcut);
    chart.window()->addAction(m_item);
    connect(m_item, &QAction::toggled, this, [this](bool on) {
        // Only the first switch-on finds -1 here: a sweep of 1000 samples puts the cursors at 250
        // and 750. Later ones keep the positions they find.
        if (on && m_positions[0] < 0)
            setPositions(m_engine.length() / 4, m_engine.length() * 3 / 4);
        showOnChart();
        emit changed();
    });
    connect(&chart, &ScopeChart::cursorPlaced, this, &Cursors::place);
    connect(&chart, &ScopeChart::pointerMoved, this, [this](std::optional<double> x) {
        m_pointer = x;
        emit changed();
    });
}

bool Cursors::isOn() const
{
    return m_item->isChecked();
}

void Cursors::setOn(bool on)
{
    m_item->setChecked(on);
}

void Cursors::setPositions(int a, int b)
{
    // An empty sweep gives last = 0, so both cursors land on 0 and std::clamp never gets an upper
    // bound below its lower one.
    const int last = std::max(0, m_engine.length() - 1);
    m_positions = {std::clamp(a, 0, last), std::clamp(b, 0, last)};
    showOnChart();
    emit changed();
}

void Cursors::place(int cursor, double x)
{
    // The index is checked before it reaches the array.
    if (!isOn() || cursor < 0 || cursor > 1)
        return;
    std::array<int, 2> positions = m_positions;
    // Rounds to the nearest sample, so 12.6 becomes 13; setPositions() then pulls a place outside
    // the sweep back to its ends.
    positions[std::size_t(cursor)] = int(std::lround(x));
    setPositions(positions[0], positions[1]);
}

void Cursors::showOnChart()
{
    if (isOn())
        m_chart.setCursors(m_positions[0], m_positions[1]);
    else
        m_chart.setCursors(std::nullopt, std::nullopt);
}

QString Cursors::readout() const
{
    // Times count from the trigger sample, in roll from the newest one, as on the time axis.
    const double zero = m_shown ? m_shown->timeZero() : m_engine.timeZero();
    // Without a shown sweep a point carries its position alone and both values stay empty.
    auto at = [this](double position) {
        TracePoint point {position, std::nullopt};
        if (m_shown) {
            point.bits = m_shown->sampleAt(position);
            point.bitsB = m_shown->sampleAt(position, Channel::B);
        }
        return point;
    };
    const std::optional<double> rate = m_rate.value();
    QStringList parts;
    if (isOn())
        parts << cursorFieldText(at(m_positions[0]), at(m_positions[1]), zero, rate, m_volts);
    if (m_pointer)
        parts << pointerFieldText(at(*m_pointer), zero, rate, m_volts);
    return parts.join(QStringLiteral(" \u2502 "));
}
