#include "app/shutdownwatcher.h"

#include <QCoreApplication>

#include <windows.h>

ShutdownWatcher::ShutdownWatcher(const QWidget& watched, std::function<void()> onShutdown)
    : m_window(watched),
      m_shutdown(std::move(onShutdown))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ShutdownWatcher::~ShutdownWatcher()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ShutdownWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // At log-off or shut-down Windows ends the process after WM_ENDSESSION:
    // the port is closed before that.
    if (eventType != "windows_generic_MSG")
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_ENDSESSION && msg->wParam)
        shutDownOnce();
    return false;
}
