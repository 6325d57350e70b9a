/*
 * Runs the shutdown callback once; the flag is set first, so re-entry returns.
 */
#include "app/shutdownwatcher.h"

void ShutdownWatcher::shutDownOnce()
{
    if (m_done)
        return;
    m_done = true;
    m_shutdown();
}
