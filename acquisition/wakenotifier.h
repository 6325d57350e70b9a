#pragma once
// Watches a WakeEvent from the GUI thread's event loop and calls onActivated
// while it is set: a socket notifier on the eventfd on Linux, a Windows event
// notifier on the event object on Windows.
#include <QObject>

#include <functional>

class WakeEvent;

class WakeNotifier : public QObject {
    Q_OBJECT
public:
    WakeNotifier(const WakeEvent& event, QObject* parent);

    void setEnabled(bool enabled);
    // Called on every activation: the hand-over's path, no queued signal.
    std::function<void()> onActivated;

private:
    QObject* m_notifier; // the platform's notifier
};
