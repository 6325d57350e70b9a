/*
 * Decides whether Stop only holds the picture or has to close the port, and tells listeners when a
 * hold begins or ends. The caller asks stop() first and closes the port itself on false; start()
 * or the port's closing ends the hold.
 */
#include "features/connection/stophold.h"

#include "acquisition/serialport.h"

#include <QAction>
#include <QMenu>

StopHold::StopHold(QMenu& menu, SerialPort& serialPort)
    : QObject(&menu)
{
    m_item = menu.addAction(tr("Stop hält nur an"));
    m_item->setObjectName(QStringLiteral("stopKeepsPort"));
    m_item->setCheckable(true);
    listenTo(&serialPort);
}

StopHold::~StopHold()
{
    listenTo(nullptr);
}

bool StopHold::isOn() const
{
    return m_item->isChecked();
}

void StopHold::setOn(bool on)
{
    m_item->setChecked(on);
}

bool StopHold::stop()
{
    if (!isOn() || !port()->isOpen())
        return false;
    setHolding(true);
    return true;
}

void StopHold::start()
{
    setHolding(false);
}

void StopHold::connectionChanged(bool open)
{
    if (!open)
        setHolding(false);
}

void StopHold::setHolding(bool holding)
{
    // Start without a hold, or a second Stop during one, emits nothing.
    if (holding == m_holding)
        return;
    m_holding = holding;
    emit holdingChanged(holding);
}
