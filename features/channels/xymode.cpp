#include "features/channels/xymode.h"

#include "features/channels/channels.h"
#include "features/reading/persistence.h"
#include "features/trigger/timebase.h"

#include <QAction>
#include <QMenu>

XyMode::XyMode(QMenu& menu, Channels& channels, TimeBase& timeBase, Persistence& persistence)
    : QObject(&menu),
      m_channels(channels),
      m_timeBase(timeBase),
      m_persistence(persistence)
{
    m_item = menu.addAction(tr("XY"));
    m_item->setObjectName(QStringLiteral("xy"));
    m_item->setCheckable(true);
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
    m_item->setChecked(on);
}

void XyMode::apply(bool on)
{
    if (on)
        m_channels.setTwoChannels(true);
    m_timeBase.setXy(on);
    m_persistence.setXy(on);
    emit changed();
}
