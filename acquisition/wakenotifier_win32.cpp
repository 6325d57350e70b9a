/*
 * Wraps a QWinEventNotifier on the event's handle; each activation runs onActivated if one is set,
 * and setEnabled relies on the constructor having stored exactly this notifier type behind the
 * plain QObject pointer.
 */
#include "acquisition/wakenotifier.h"

#include "acquisition/wakeevent.h"

#include <QWinEventNotifier>

#include <windows.h>

WakeNotifier::WakeNotifier(const WakeEvent& event, QObject* parent)
    : QObject(parent)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a HANDLE kept in the shared header's integer
    auto* platform = new QWinEventNotifier(reinterpret_cast<HANDLE>(event.handle()), this);
    connect(platform, &QWinEventNotifier::activated, this, [this] {
        if (onActivated)
            onActivated();
    });
    m_notifier = platform;
}

void WakeNotifier::setEnabled(bool enabled)
{
    static_cast<QWinEventNotifier*>(m_notifier)->setEnabled(enabled);
}
