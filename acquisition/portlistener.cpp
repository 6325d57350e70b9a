#include "acquisition/portlistener.h"

#include "acquisition/serialport.h"

PortListener::~PortListener()
{
    listenTo(nullptr);
}

void PortListener::listenTo(SerialPort* port)
{
    if (port == source)
        return;
    if (source)
        source->removeListener(this);
    source = port;
    if (source)
        source->addListener(this);
}
