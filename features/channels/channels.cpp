/*
 * Keeps the menu items for channel count, visible traces, trigger source and B's reference in step
 * with the engine, the chart and the volt scales. Every change of the count goes through setCount;
 * it and the toggles of the trace and source items end in apply, which passes the whole state on
 * and emits changed. B's reference takes a path of its own, through setReferenceVoltsB into
 * m_volts and out as voltsChanged.
 */
#include "features/channels/channels.h"

#include "base/wireformat.h"
#include "display/scopechart.h"
#include "features/shared/choiceitems.h"
#include "features/shared/optionvalue.h"
#include "features/shared/referencevoltsmenu.h"
#include "scope/sweepengine.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include <algorithm>

namespace {
QAction* checkable(QMenu& menu, const char* name, const QString& text, bool checked)
{
    QAction* item = menu.addAction(text);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
}
}

Channels::Channels(QMenu& menu, QMenu& triggerMenu, SweepEngine& engine, ScopeChart& chart, VoltScales& volts)
    : QObject(&menu),
      m_engine(engine),
      m_chart(chart),
      m_volts(volts),
      m_two(checkable(menu, "twoChannels", tr("Zwei Kanäle"), false)),
      m_showA(checkable(menu, "showA", tr("Kanal A zeigen"), true)),
      m_showB(checkable(menu, "showB", tr("Kanal B zeigen"), true)),
      m_counts(new ChoiceItems(this, [this](int count) { setCount(count); })),
      m_sources(new ChoiceItems(this, [](int) {})),
      m_referenceB(
          new ReferenceVoltsMenu(menu, tr("Referenzspannung B"), "referenceVoltsB", volts.b(), tr("Wie Kanal A")))
{
    setObjectName(QStringLiteral("channels"));
    QMenu* counts = menu.addMenu(tr("&Kanäle im Rahmen"));
    counts->setObjectName(QStringLiteral("frameChannels"));
    for (int count = 1; count <= WireFormats::MaxChannels; ++count)
        m_countItems.push_back(m_counts->add(*counts, count == 1 ? tr("1 Kanal") : tr("%1 Kanäle").arg(count), count));
    m_counts->show(m_count);
    connect(m_two, &QAction::toggled, this, [this](bool on) { setTwoChannels(on); });
    connect(m_referenceB, &ReferenceVoltsMenu::chosen, this, &Channels::setReferenceVoltsB);
    m_sourceMenu = triggerMenu.addMenu(tr("Trigger&quelle"));
    m_sourceMenu->setObjectName(QStringLiteral("triggerSource"));
    // Unnamed, so that their tooltips name the menu they are in; a change
    // checks one and unchecks another, so all but A's tell.
    const std::vector<QAction*> sources = m_sources->addChannels(*m_sourceMenu);
    // The callback given to m_sources does nothing, so these connections are what brings a new
    // source to apply. Going from A to B toggles one connected item, from B to C two, so apply may
    // run twice for one choice.
    for (auto source = sources.begin() + 1; source != sources.end(); ++source)
        connect(*source, &QAction::toggled, this, &Channels::apply);
    m_sources->show(int(Channel::A));
    for (QAction* item : {m_showA, m_showB})
        connect(item, &QAction::toggled, this, &Channels::apply);
    // Hands the starting choices to engine and chart, and disables what needs two channels.
    apply();
}

bool Channels::twoChannels() const
{
    return m_count >= 2;
}

void Channels::setTwoChannels(bool on)
{
    // Switching on keeps a larger count: 4 stays 4, while 1 becomes 2.
    setCount(on ? std::max(2, m_count) : 1);
}

void Channels::setCount(int channels)
{
    channels = std::clamp(channels, 1, WireFormats::MaxChannels);
    if (channels == m_count)
        return;
    // Must be worked out before m_count is overwritten. Going from 2 to 4, twoChannels stays true
    // and apply would see no difference, so the engine is told below; from 1 to 2, apply does it.
    const bool wider = m_count >= 2 && channels >= 2;
    m_count = channels;
    m_counts->show(m_count);
    {
        // Without the blocker, toggled would lead back into setTwoChannels in the middle of the
        // change.
        const QSignalBlocker quiet(m_two);
        m_two->setChecked(m_count >= 2);
    }
    // Frames of another width: the sweep under way began in the others.
    if (wider)
        m_engine.setTwoChannels(true);
    apply();
}

void Channels::setMostChannels(int most)
{
    // Index 0 stands for one channel, so a most of 2 leaves the items for 1 and 2 enabled.
    for (std::size_t i = 0; i < m_countItems.size(); ++i)
        m_countItems[i]->setEnabled(int(i) < most);
}

QAction* Channels::shownItem(Channel channel) const
{
    // Any channel other than B is answered with A's item.
    return channel == Channel::B ? m_showB : m_showA;
}

bool Channels::isShown(Channel channel) const
{
    return shownItem(channel)->isChecked();
}

void Channels::setShown(Channel channel, bool shown)
{
    shownItem(channel)->setChecked(shown);
}

Channel Channels::triggerSource() const
{
    return abOf(std::size_t(triggerSourceSetting()));
}

void Channels::setTriggerSource(Channel source)
{
    setTriggerSourceSetting(int(source));
}

int Channels::triggerSourceSetting() const
{
    return m_sources->value().value_or(0);
}

void Channels::setTriggerSourceSetting(int source)
{
    m_sources->show(std::clamp(source, 0, WireFormats::MaxChannels - 1));
}

void Channels::setReferenceVoltsB(std::optional<double> volts)
{
    // The scale is set first, because referenceVoltsChanged reads it back to update the menu.
    m_volts.setB(volts);
    referenceVoltsChanged();
    emit voltsChanged();
}

QVariant Channels::referenceVoltsBSetting() const
{
    return variantOf(referenceVoltsB());
}

void Channels::setReferenceVoltsBSetting(const QVariant& volts)
{
    setReferenceVoltsB(optionalOf<double>(volts));
}

void Channels::referenceVoltsChanged()
{
    // True while B has no reference of its own and follows A.
    m_referenceB->show(!m_volts.ownB());
}

void Channels::setAskValue(AskValue ask)
{
    m_referenceB->setAskValue(std::move(ask));
}

void Channels::apply()
{
    // Disabled items keep their check marks, so the earlier choices are back when a second channel
    // returns.
    const bool two = twoChannels();
    // With one channel there is nothing to hide or to choose from.
    for (QAction* item : {m_showA, m_showB, m_sourceMenu->menuAction(), m_referenceB->menu().menuAction()})
        item->setEnabled(two);
    if (two != m_engine.twoChannels())
        m_engine.setTwoChannels(two);
    m_engine.setTriggerChannel(std::size_t(triggerSourceSetting()));
    m_chart.setTraceShown(0, isShown(Channel::A));
    m_chart.setTraceShown(1, isShown(Channel::B));
    emit changed();
}
