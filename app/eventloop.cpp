/*
 * Wraps Qt's event loop calls; quitting is queued, so the calling handler finishes first.
 */
#include "app/eventloop.h"

#include <QCoreApplication>

void quitEventLoop()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void processPendingOutput()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
