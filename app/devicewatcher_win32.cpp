/*
 * Listens in on the program's native Windows messages and calls the given function when one
 * announces a device change.
 */
#include "app/devicewatcher.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

struct DeviceWatcher::Platform : QAbstractNativeEventFilter {
    explicit Platform(std::function<void()> onChange)
        : changed(std::move(onChange))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Platform() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Every top-level window gets WM_DEVICECHANGE when a device node comes or goes.
        if (eventType == "windows_generic_MSG" && static_cast<const MSG*>(message)->message == WM_DEVICECHANGE)
            changed();
        // False passes the message on, so Qt and the window still handle it.
        return false;
    }

    std::function<void()> changed;
};

// The folder is ignored: the broadcast isn't limited to serial devices. With two top-level
// windows, one broadcast runs changed twice.
DeviceWatcher::DeviceWatcher(const QString&, const std::function<void()>& changed, QObject* parent)
    : QObject(parent),
      m_platform(std::make_unique<Platform>(changed))
{
}

DeviceWatcher::~DeviceWatcher() = default;
