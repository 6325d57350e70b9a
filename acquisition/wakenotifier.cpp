/*
 * Wraps whichever Qt notifier the platform offers behind one alias, so that everything after its
 * creation is shared code; each activation runs onActivated if one is set, and setEnabled pauses
 * or resumes the watching.
 */
#include "wakenotifier.h"

#include "wakeevent.h"

#ifdef _WIN32
#include <QWinEventNotifier>
using PlatformNotifier = QWinEventNotifier;
#else
#include <QSocketNotifier>
using PlatformNotifier = QSocketNotifier;
#endif

WakeNotifier::WakeNotifier(const WakeEvent& event, QObject* parent) : QObject(parent)
{
#ifdef _WIN32
    auto* platform = new QWinEventNotifier(event.handle(), this);
#else
    auto* platform = new QSocketNotifier(event.handle(), QSocketNotifier::Read, this);
#endif
    connect(platform, &PlatformNotifier::activated, this, [this] {
        if (onActivated)
            onActivated();
    });
    notifier = platform;
}

void WakeNotifier::setEnabled(bool enabled)
{
    static_cast<PlatformNotifier*>(notifier)->setEnabled(enabled);
}
