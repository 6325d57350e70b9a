/*
 * Brings back a serial device that went away by polling for it. A successful open notes the
 * device's path and stable name, a loss starts the timer, and each tick tries to reopen until that
 * succeeds or the waiting is cancelled. The running timer is itself the waiting state, so each
 * start or stop of it goes with waitingChanged.
 */
#include "app/reconnect.h"

#include "acquisition/devicename.h"
#include "acquisition/portinfo.h"
#include "acquisition/serialport.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

Reconnect::Reconnect(
    QMenu& menu, SerialPort& serialPort, std::function<bool()> reopen, std::function<void(const QString&)> enterPort)
    : QObject(&menu),
      m_port(serialPort),
      m_reopen(std::move(reopen)),
      m_enterPort(std::move(enterPort))
{
    m_item = menu.addAction(QStringLiteral("Automatisch verbinden"));
    m_item->setObjectName(QStringLiteral("reconnect"));
    m_item->setCheckable(true);
    connect(m_item, &QAction::toggled, this, [this](bool on) {
        if (!on)
            cancel();
    });
    m_timer.setInterval(AttemptMs);
    connect(&m_timer, &QTimer::timeout, this, &Reconnect::attempt);
    connect(&m_port, &SerialPort::deviceLost, this, &Reconnect::deviceLost);
    listenTo(&m_port);
}

Reconnect::~Reconnect()
{
    listenTo(nullptr);
}

bool Reconnect::isOn() const
{
    return m_item->isChecked();
}

void Reconnect::setOn(bool on)
{
    m_item->setChecked(on);
}

QString Reconnect::waitingText() const
{
    return isWaiting() ? QStringLiteral("wartet auf %1 \u2026").arg(m_target) : QString();
}

void Reconnect::connectionChanged(bool open)
{
    if (!open)
        return;
    m_openPath = QString::fromStdString(m_port.devicePath());
    const QString stable = stableNameOf(m_openPath);
    // Without a stable name both paths are equal, which makes attempt() skip the port box.
    m_target = stable.isEmpty() ? m_openPath : stable;
    cancel();
}

void Reconnect::cancel()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    emit waitingChanged();
}

void Reconnect::deviceLost()
{
    // The target is empty until a first open has succeeded; before that there is nothing to wait
    // for.
    if (!isOn() || m_target.isEmpty())
        return;
    m_timer.start();
    emit waitingChanged();
}

void Reconnect::attempt()
{
    // Another port chosen meanwhile is the user's to open.
    const std::optional<std::string> named = devicePathOf(m_port.portName());
    // Both names count as the same device, as an earlier attempt may already have put the stable
    // one into the box.
    if (!named || (QString::fromStdString(*named) != m_openPath && QString::fromStdString(*named) != m_target)) {
        cancel();
        return;
    }
    // The stable name leads to the device on whatever node it is back; the
    // port box takes that name once it is there, and never another.
    if (m_target != m_openPath) {
        if (!QFileInfo::exists(m_target))
            return;
        m_enterPort(m_target);
    }
    // After a failed open the timer runs on, and the next tick tries again.
    if (m_reopen())
        cancel();
}
