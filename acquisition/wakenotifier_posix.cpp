/*
 * Wraps a QSocketNotifier that watches the event's handle for readability; each activation runs
 * onActivated if set, and setEnabled casts the stored pointer back to the type created here.
 */
#include "acquisition/wakenotifier.h"

#include "acquisition/wakeevent.h"

#include <QSocketNotifier>

WakeNotifier::WakeNotifier(const WakeEvent& event, QObject* parent)
    : QObject(parent)
{
    auto* platform = new QSocketNotifier(static_cast<qintptr>(event.handle()), QSocketNotifier::Read, this);
    connect(platform, &QSocketNotifier::activated, this, [this] {
        if (onActivated)
            onActivated();
    });
    m_notifier = platform;
}

void WakeNotifier::setEnabled(bool enabled)
{
    static_cast<QSocketNotifier*>(m_notifier)->setEnabled(enabled);
}
