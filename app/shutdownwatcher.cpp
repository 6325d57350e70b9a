#include "app/shutdownwatcher.h"

void ShutdownWatcher::shutDownOnce()
{
    if (done)
        return;
    done = true;
    shutdown();
}
