/*
 * Turns termination signals and the X11 destruction of the window into one call of shutDownOnce().
 * A signal handler may do very little, so it just writes a byte to a pipe; the notifier then wakes
 * the event loop, where the callback can run ordinary code. The destroy event arrives through the
 * native event filter instead.
 */
#include "app/shutdownwatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace {
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler's only way out: a byte into this pipe, which the event loop watches.
volatile std::sig_atomic_t pipeWrite = -1;

extern "C" void onSignal(int)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeWrite, &byte, 1);
    errno = saved;
}
}

ShutdownWatcher::ShutdownWatcher(const QWidget& watched, std::function<void()> onShutdown)
    : m_window(watched),
      m_shutdown(std::move(onShutdown))
{
    int fds[2];
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and the draining loop
    // below ends when the pipe is empty.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
    m_pipeRead = fds[0];
    pipeWrite = fds[1];
    m_notifier = new QSocketNotifier(m_pipeRead, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        while (::read(m_pipeRead, bytes, sizeof bytes) > 0) { }
        shutDownOnce();
    });
    struct sigaction action { };
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int s : Signals)
        ::sigaction(s, &action, nullptr);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ShutdownWatcher::~ShutdownWatcher()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (int s : Signals)
        std::signal(s, SIG_DFL);
    // The signals are back at their defaults by now, so no handler writes to the closed
    // descriptor.
    const int write = pipeWrite;
    pipeWrite = -1;
    ::close(write);
    delete m_notifier;
    ::close(m_pipeRead);
}

bool ShutdownWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client; the mask drops it.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // internalWinId() is 0 without a native window and, unlike winId(), creates none.
    if (m_window.internalWinId() != 0 && destroyed->window == xcb_window_t(m_window.internalWinId()))
        shutDownOnce();
    return false;
}
