/*
 * Registers a listener with at most one port at a time and takes it off again on destruction.
 */
#include "acquisition/portlistener.h"

#include "acquisition/serialport.h"

PortListener::~PortListener()
{
    listenTo(nullptr);
}

void PortListener::listenTo(SerialPort* port)
{
    if (port == m_port)
        return;
    if (m_port)
        m_port->removeListener(this);
    m_port = port;
    if (m_port)
        m_port->addListener(this);
}
