#pragma once
// "Automatisch verbinden": when the open device goes away (a board's reset
// after an upload, a replugged cable), the device is watched for and opened
// again with the same settings, without a click. Only the same device: its
// stable name where the system gives one (/dev/serial/by-id/...), else the
// same path or COM name. Stop, Start or another port ends the waiting.
#include "acquisition/portlistener.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QMenu;
class QAction;
class SerialPort;

class Reconnect : public QObject, public PortListener {
    Q_OBJECT
public:
    // How often a device that has gone is looked for.
    static constexpr int AttemptMs = 500;

    // reopen opens the port as Start does, quietly: true when it is open.
    // enterPort puts a port name into the port box, as if typed and left.
    Reconnect(
        QMenu& menu, SerialPort& port, std::function<bool()> reopen, std::function<void(const QString&)> enterPort);
    ~Reconnect() override;

    bool isOn() const;
    void setOn(bool on);
    bool isWaiting() const { return m_timer.isActive(); }
    // "wartet auf /dev/ttyACM0 …" while waiting; empty otherwise.
    QString waitingText() const;
    // The user took over (Start, Stop, another port): no more waiting.
    void cancel();

    void connectionChanged(bool open) override;

signals:
    // Waiting began or ended.
    void waitingChanged();

private:
    void deviceLost();
    void attempt();

    SerialPort& m_port;
    std::function<bool()> m_reopen;
    std::function<void(const QString&)> m_enterPort;
    QAction* m_item;
    QTimer m_timer;
    QString m_openPath; // the device as opened
    QString m_target; // what is waited for: its stable name, else the same path
};
