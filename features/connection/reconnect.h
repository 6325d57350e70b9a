#pragma once
// "Automatisch verbinden": when the open device goes away (a board's reset
// after an upload, a replugged cable), the device is watched for and opened
// again with the same settings, without a click. Only the same device: its
// stable name where the system gives one (/dev/serial/by-id/...), else the
// node whose identity (deviceIdentityOf()) is the one it had. A device
// without identity is waited for by its name only when the user trusts the
// name ("nach Namen", --reconnect=path). Stop, Start or another port ends the
// waiting.
#include "acquisition/portlistener.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>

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
    // A device without identity is waited for by its name, too.
    bool trustsName() const;
    void setTrustName(bool on);
    bool isWaiting() const { return m_timer.isActive(); }
    // "wartet auf /dev/ttyACM0 …" while waiting, or why a lost device is not
    // waited for; empty otherwise.
    QString notice() const;
    // The system's identity of a device path; tests put a made sysfs behind it.
    using IdentityOf = std::function<std::string(const std::string& path)>;
    void setIdentityOf(IdentityOf identityOf) { m_identityOf = std::move(identityOf); }
    // The user took over (Start, Stop, another port): no more waiting.
    void cancel();

    void connectionChanged(bool open) override;

signals:
    // Waiting began or ended.
    void waitingChanged();
    // The device is open again.
    void reconnected();

private:
    void deviceLost();
    void attempt();

    SerialPort& m_port;
    std::function<bool()> m_reopen;
    std::function<void(const QString&)> m_enterPort;
    QAction* m_item;
    QAction* m_byName;
    QTimer m_timer;
    IdentityOf m_identityOf;
    QString m_openPath; // the device as opened
    QString m_target; // what is waited for: its stable name, else the same path
    std::string m_identity; // the opened device's, where it has no stable name
    QString m_refusal; // why the lost device is not waited for
};
