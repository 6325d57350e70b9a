/*
 * Plots one channel against another by handing an on flag and two channel indices to the time base
 * and the persistence, which get the same values each time. The checkable menu item itself holds
 * the on state, so a click, setOn() and the loss of the second channel all reach apply() through
 * its toggled signal. The chosen channels are kept here and outlast switching off.
 */
#include "features/channels/xymode.h"

#include "base/wireformat.h"
#include "features/channels/channels.h"
#include "features/reading/persistence.h"
#include "features/shared/choiceitems.h"
#include "features/trigger/timebase.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {
// A choice of channel A to H in a submenu of menu.
ChoiceItems* channelChoice(
    QMenu& menu, const QString& title, const char* name, QObject* parent, std::function<void(int)> chosen)
{
    QMenu* items = menu.addMenu(title);
    items->setObjectName(QLatin1String(name));
    auto* choice = new ChoiceItems(parent, std::move(chosen));
    choice->addChannels(*items);
    return choice;
}
}

XyMode::XyMode(QMenu& menu, Channels& channels, TimeBase& timeBase, Persistence& persistence)
    : QObject(&menu),
      m_channels(channels),
      m_timeBase(timeBase),
      m_persistence(persistence)
{
    setObjectName(QStringLiteral("xyMode"));
    m_item = menu.addAction(tr("XY"));
    m_item->setObjectName(QStringLiteral("xy"));
    m_item->setCheckable(true);
    m_acrossItems
        = channelChoice(menu, tr("XY &waagrecht"), "xyAcross", this, [this](int channel) { setAcross(channel); });
    m_upItems = channelChoice(menu, tr("XY &senkrecht"), "xyUp", this, [this](int channel) { setUp(channel); });
    // Marks the starting choice, index 0 across and 1 up, in the two submenus.
    m_acrossItems->show(m_across);
    m_upItems->show(m_up);
    connect(m_item, &QAction::toggled, this, &XyMode::apply);
    // XY is a picture of two channels: without B, there is none.
    connect(&m_channels, &Channels::changed, this, [this] {
        if (!m_channels.twoChannels())
            setOn(false);
    });
}

bool XyMode::isOn() const
{
    return m_item->isChecked();
}

void XyMode::setOn(bool on)
{
    // QAction emits toggled only when the state changes, so setting the same state again applies
    // nothing.
    m_item->setChecked(on);
}

void XyMode::setAcross(int channel)
{
    // An index outside the range goes to the nearest channel: -1 becomes 0, channel A.
    m_across = std::clamp(channel, 0, WireFormats::MaxChannels - 1);
    m_acrossItems->show(m_across);
    // Off, the choice waits for XY: the picture over time stays as it is.
    if (isOn())
        apply(true);
}

void XyMode::setUp(int channel)
{
    m_up = std::clamp(channel, 0, WireFormats::MaxChannels - 1);
    m_upItems->show(m_up);
    if (isOn())
        apply(true);
}

void XyMode::apply(bool on)
{
    // Two channels come first, because the changed() handler in the constructor switches XY off
    // while there is only one. Switching XY off leaves the channel count alone.
    if (on)
        m_channels.setTwoChannels(true);
    m_timeBase.setXy(on, std::size_t(m_across), std::size_t(m_up));
    m_persistence.setXy(on, std::size_t(m_across), std::size_t(m_up));
    emit changed();
}
