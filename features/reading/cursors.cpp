/*
 * Keeps two time cursors and two level cursors, which can be moved by the mouse, the arrow keys or
 * a stored setting. All moves end in setPositions() or setLevels(), which limit the values, hand
 * them to the chart and emit changed(); readout() then builds the text from the places, the sweep
 * shown and the pointer. Whether a pair is on is held by its menu entry alone, so the setters work
 * through the entry's toggled signal.
 */
#include "features/reading/cursors.h"

#include "display/scopechart.h"
#include "features/shared/menuitem.h"
#include "scope/statustexts.h"
#include "scope/sweepengine.h"
#include "scope/waveformfigures.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointF>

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
    setObjectName(QStringLiteral("cursorPlaces"));
    m_item = addWindowToggle(extras, *chart.window(), "cursors", tr("Cursor"), Qt::CTRL | Qt::Key_U);
    m_levelsItem = extras.addAction(tr("Spannungscursor"));
    m_levelsItem->setObjectName(QStringLiteral("levelCursors"));
    m_levelsItem->setCheckable(true);
    connect(m_levelsItem, &QAction::toggled, this, [this] {
        showOnChart();
        emit changed();
    });
    connect(&chart, &ScopeChart::levelCursorPlaced, this, &Cursors::placeLevel);
    m_onEdges = extras.addAction(tr("An Flanke"));
    m_onEdges->setObjectName(QStringLiteral("cursorsOnEdges"));
    m_onEdges->setCheckable(true);
    // Left and right as window keys only while the cursors are on: the
    // port and baud boxes keep them for their texts.
    const char* names[] = {"cursorLeft", "cursorRight"};
    const QString texts[] = {tr("Cursor nach links"), tr("Cursor nach rechts")};
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right};
    for (std::size_t i = 0; i < m_moves.size(); ++i) {
        m_moves[i] = addWindowItem(extras, names[i], texts[i], keys[i]);
        // Both shortcuts trigger the same action, which cannot tell them apart; the handler
        // therefore asks for the Shift key itself and moves ten steps instead of one.
        m_moves[i]->setShortcuts({keys[i], Qt::SHIFT | keys[i]});
        const int direction = i == 0 ? -1 : 1;
        connect(m_moves[i], &QAction::triggered, this, [this, direction] {
            nudge(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier ? 10 * direction : direction);
        });
    }
    // Tab is the focus chain's key; it switches the cursors only while the
    // pointer is over the plot, where no box can be meant.
    m_switch = addWindowItem(extras, "cursorSwitch", tr("Cursor wechseln"), Qt::Key_Tab);
    m_switch->setEnabled(false);
    connect(m_switch, &QAction::triggered, this, [this] {
        m_selected = 1 - m_selected;
        m_chart.setSelectedCursor(m_selected);
    });
    connect(m_item, &QAction::toggled, this, [this](bool on) {
        // A negative position means the cursors were never placed. Since setPositions() lets
        // nothing below 0 through, this happens once; later the cursors come back where they were.
        // A length of 1000 gives 250 and 750.
        if (on && m_positions[0] < 0) {
            // At whole samples, a quarter from either end.
            const std::int32_t a = m_engine.length() / 4, b = m_engine.length() * 3 / 4;
            setPositions(a, b);
        }
        for (QAction* move : m_moves)
            move->setEnabled(on);
        m_switch->setEnabled(on && m_pointer);
        showOnChart();
        emit changed();
    });
    // The toggled signal comes only with a change, so the state for cursors that start switched
    // off is set by hand.
    for (QAction* move : m_moves)
        move->setEnabled(false);
    // Switching this on pulls both cursors to their nearest edges at once; switching it off leaves
    // them where they are.
    connect(m_onEdges, &QAction::toggled, this, [this](bool on) {
        if (on && isOn())
            setPositions(snapped(m_positions[0], 0), snapped(m_positions[1], 0));
    });
    connect(&chart, &ScopeChart::cursorPlaced, this, &Cursors::place);
    // The hint and the pointer's figures would not fit the row together.
    m_hint.setSingleShot(true);
    m_hint.setInterval(HintMs);
    // When the hint's time is up, changed() makes listeners fetch the readout again, which now has
    // the pointer's figures in place of the hint.
    connect(&m_hint, &QTimer::timeout, this, &Cursors::changed);
    // m_pointer still holds the previous place here, so the hint starts only as the pointer enters
    // the plot, not at each move within it. Assigning it earlier would keep the hint from ever
    // starting.
    connect(&chart, &ScopeChart::pointerMoved, this, [this](std::optional<double> x) {
        if (!x)
            m_hint.stop();
        else if (!m_pointer)
            m_hint.start();
        m_pointer = x;
        m_switch->setEnabled(isOn() && m_pointer);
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

bool Cursors::levelsOn() const
{
    return m_levelsItem->isChecked();
}

void Cursors::setLevelsOn(bool on)
{
    m_levelsItem->setChecked(on);
}

// Levels outside what the volt scales' span covers are moved to its nearer end.
void Cursors::setLevels(double a, double b)
{
    const SampleSpan& span = m_volts.span();
    m_levels = {std::clamp(a, span.low, span.high()), std::clamp(b, span.low, span.high())};
    showOnChart();
    emit changed();
}

namespace {
// Two cursors as their property holds them: a point (A, B) while on.
QVariant pointOf(bool on, const std::array<double, 2>& pair)
{
    return on ? QVariant(QPointF(pair[0], pair[1])) : QVariant();
}
}

QVariant Cursors::placedSetting() const
{
    return pointOf(isOn(), m_positions);
}

// Switching on comes first: it may set the default places, which the stored ones then replace.
// Stored places beyond the present sweep length are moved to its last sample.
void Cursors::setPlacedSetting(const QVariant& positions)
{
    setOn(positions.isValid());
    if (positions.isValid())
        setPositions(positions.toPointF().x(), positions.toPointF().y());
}

QVariant Cursors::levelsSetting() const
{
    return pointOf(levelsOn(), m_levels);
}

void Cursors::setLevelsSetting(const QVariant& levels)
{
    setLevelsOn(levels.isValid());
    if (levels.isValid())
        setLevels(levels.toPointF().x(), levels.toPointF().y());
}

void Cursors::placeLevel(int cursor, double y)
{
    if (!levelsOn() || cursor < 0 || cursor > 1)
        return;
    m_hint.stop(); // placing, the hand knows the clicks: the figures count now
    std::array<double, 2> levels = m_levels;
    levels[std::size_t(cursor)] = std::round(y); // the samples' own steps
    setLevels(levels[0], levels[1]);
}

bool Cursors::onEdges() const
{
    return m_onEdges->isChecked();
}

void Cursors::setOnEdges(bool on)
{
    m_onEdges->setChecked(on);
}

void Cursors::setPositions(double a, double b)
{
    // The last sample's position, 999 for a length of 1000. The max() keeps it at 0 for an empty
    // sweep, as std::clamp needs an upper bound not below the lower one.
    const double last = std::max(0, m_engine.length() - 1);
    m_positions = {std::clamp(a, 0.0, last), std::clamp(b, 0.0, last)};
    showOnChart();
    emit changed();
}

// The cursor placed also becomes the selected one, so the arrow keys go on from where the mouse
// left it.
void Cursors::place(int cursor, double x)
{
    if (!isOn() || cursor < 0 || cursor > 1)
        return;
    m_hint.stop();
    m_selected = cursor;
    m_chart.setSelectedCursor(cursor);
    std::array<double, 2> positions = m_positions;
    positions[std::size_t(cursor)] = snapped(x, 0);
    setPositions(positions[0], positions[1]);
}

void Cursors::nudge(int steps)
{
    if (!isOn() || steps == 0)
        return;
    std::array<double, 2> positions = m_positions;
    double& moved = positions[std::size_t(m_selected)];
    // On edges a step is one edge, otherwise one sample: from 12.4, one step right leads to 13.
    // setPositions() stops the move at either end.
    moved = onEdges() ? snapped(moved, steps) : std::round(moved) + steps;
    setPositions(positions[0], positions[1]);
}

// With steps at 0 returns the edge nearest to x, otherwise the edge that many steps away. Without
// snapping, a sweep or any edge in it, x is only rounded and steps is ignored.
double Cursors::snapped(double x, int steps) const
{
    if (!onEdges() || !m_shown)
        return std::round(x);
    // The edges in the chart's positions: sample i is at firstPosition + i.
    std::vector<double> edges = edgePositions(m_shown->samples);
    if (edges.empty())
        return std::round(x);
    for (double& edge : edges)
        edge += m_shown->firstPosition;
    // The nearest edge, then steps on from it, or from where x lies between them.
    const auto after = std::lower_bound(edges.begin(), edges.end(), x - 1e-9);
    std::ptrdiff_t at = after - edges.begin();
    if (steps == 0) {
        // With edges at 10, 20 and 30, x = 14 finds 20 and goes back to 10, which is closer. At 15
        // both are equally far and the right one stays.
        if (after == edges.end() || (after != edges.begin() && x - *(after - 1) < *after - x))
            --at;
    } else {
        // With the same edges, one step right from 20 gives 30, but from 14 it gives 20: the edge
        // found is itself the first step. To the left both cases count alike, since the edge found
        // is never left of x. The clamp below ends ten steps at the outermost edge.
        const bool onOne = after != edges.end() && std::fabs(*after - x) < 1e-9;
        at += steps > 0 ? (onOne ? steps : steps - 1) : steps;
    }
    return edges[std::size_t(std::clamp<std::ptrdiff_t>(at, 0, std::ptrdiff_t(edges.size()) - 1))];
}

// Sends both pairs each time, so it suits a change of either; a pair that is off is passed as
// empty.
void Cursors::showOnChart()
{
    if (isOn())
        m_chart.setCursors(m_positions[0], m_positions[1]);
    else
        m_chart.setCursors(std::nullopt, std::nullopt);
    if (levelsOn())
        m_chart.setLevelCursors(m_levels[0], m_levels[1]);
    else
        m_chart.setLevelCursors(std::nullopt, std::nullopt);
}

QString Cursors::readout() const
{
    // Times count from the trigger sample, in roll from the newest one, as on the time axis.
    const double zero = m_engine.timeZeroOf(m_shown);
    // A cursor reads the trace where it is, between samples on an edge; the
    // pointer the sample nearest it.
    auto at = [this](double position, bool between) {
        TracePoint point {position, std::nullopt};
        if (m_shown) {
            const double x = between ? position : std::round(position);
            point.bits = m_shown->levelAt(x);
            point.bitsB = m_shown->levelAt(x, Channel::B);
            // Channels A and B are read above by name, so the further ones count from 2.
            for (std::size_t channel = 2; channel < 2 + m_shown->more.size(); ++channel)
                if (const std::optional<double> level = m_shown->levelOf(channel, x))
                    point.more.push_back(*level);
        }
        return point;
    };
    const std::optional<double> rate = m_rate.of(m_shown);
    QStringList parts;
    if (levelsOn())
        parts << levelCursorFieldText(m_levels[0], m_levels[1], m_volts.a());
    if (isOn())
        parts << cursorFieldText(at(m_positions[0], true), at(m_positions[1], true), zero, rate, m_volts);
    if (m_pointer) {
        // The hint takes the place of the pointer's figures only while its timer runs and at least
        // one pair is on. Placing a cursor stops the timer, so the figures appear at once.
        if ((isOn() || levelsOn()) && m_hint.isActive())
            parts << cursorHintText(isOn(), levelsOn());
        else
            parts << pointerFieldText(at(*m_pointer, false), zero, rate, m_volts);
    }
    return parts.join(QStringLiteral(" \u2502 "));
}
