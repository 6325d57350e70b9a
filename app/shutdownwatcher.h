#pragma once
// Ends the program the way "Ende" does when the system asks it to end
// (SIGTERM, SIGINT, SIGHUP) or when its window is destroyed from outside, so
// that the port is always closed properly and nothing runs on without a window.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QSocketNotifier;
class QWidget;

class ShutdownWatcher : public QObject, public QAbstractNativeEventFilter {
public:
    // One instance at a time: the signals have one handler.
    ShutdownWatcher(const QWidget& window, std::function<void()> shutdown);
    ~ShutdownWatcher() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void shutDownOnce();

    const QWidget& window;
    std::function<void()> shutdown;
    int pipeRead = -1;
    QSocketNotifier* notifier = nullptr;
    bool done = false;
};
