/*
 * Keeps a link and its port in step: changing ports unregisters before registering, and
 * destruction unlinks.
 */
#include "tcomlink.h"

#include "tcomport.h"

TComLink::~TComLink()
{
    SetComPort(nullptr);
}

void TComLink::SetComPort(TComPort* port)
{
    if (port == comPort)
        return;
    if (comPort)
        comPort->UnregisterLink(this);
    comPort = port;
    if (comPort)
        comPort->RegisterLink(this);
}
