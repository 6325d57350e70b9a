#pragma once
// Ends the program the way "Ende" does when the system asks it to end, so
// that the port is always closed properly and nothing runs on without a
// window: on Linux at SIGTERM, SIGINT and SIGHUP and when the window is
// destroyed from outside; on Windows when the session ends.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QSocketNotifier;
class QWidget;

class ShutdownWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // One instance at a time: the signals have one handler.
    ShutdownWatcher(const QWidget& window, std::function<void()> shutdown);
    ~ShutdownWatcher() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void shutDownOnce();

    const QWidget& m_window;
    std::function<void()> m_shutdown;
    // Linux: the read end of the signal pipe and its notifier.
    int m_pipeRead = -1;
    QSocketNotifier* m_notifier = nullptr;
    bool m_done = false;
};
