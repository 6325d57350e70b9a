#include "features/connection/reconnect.h"

#include "acquisition/deviceidentity.h"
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
      m_enterPort(std::move(enterPort)),
      m_identityOf([](const std::string& path) { return deviceIdentityOf(path); })
{
    m_item = menu.addAction(tr("Automatisch verbinden"));
    m_item->setObjectName(QStringLiteral("reconnect"));
    m_item->setCheckable(true);
    m_byName = menu.addAction(tr("Automatisch verbinden auch nach Namen (ohne Gerätekennung)"));
    m_byName->setObjectName(QStringLiteral("reconnectByName"));
    m_byName->setCheckable(true);
    m_byName->setEnabled(false);
    connect(m_item, &QAction::toggled, this, [this](bool on) {
        m_byName->setEnabled(on);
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

bool Reconnect::trustsName() const
{
    return m_byName->isChecked();
}

void Reconnect::setTrustName(bool on)
{
    m_byName->setChecked(on);
}

QString Reconnect::notice() const
{
    return isWaiting() ? tr("wartet auf %1 …").arg(m_target) : m_refusal;
}

void Reconnect::connectionChanged(bool open)
{
    if (!open)
        return;
    m_openPath = QString::fromStdString(m_port.devicePath());
    const QString stable = stableNameOf(m_openPath);
    m_target = stable.isEmpty() ? m_openPath : stable;
    m_identity = stable.isEmpty() ? m_identityOf(m_openPath.toStdString()) : std::string();
    cancel();
}

void Reconnect::cancel()
{
    if (!m_timer.isActive() && m_refusal.isEmpty())
        return;
    m_timer.stop();
    m_refusal.clear();
    emit waitingChanged();
}

void Reconnect::deviceLost()
{
    if (!isOn() || m_target.isEmpty())
        return;
    if (m_target == m_openPath && m_identity.empty() && !trustsName()) {
        // Its name may be the next device's (a pseudo-terminal's number, a
        // symlink): opening whatever has it could show another program's stream.
        // Short enough for the status line's field; the Extras item beside
        // "Automatisch verbinden" names the same words.
        m_refusal = tr("wartet nicht: %1 ohne Gerätekennung").arg(m_openPath);
        emit waitingChanged();
        return;
    }
    m_timer.start();
    emit waitingChanged();
}

void Reconnect::attempt()
{
    // Another port chosen meanwhile is the user's to open.
    const std::optional<std::string> named = devicePathOf(m_port.portName());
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
    } else if (!m_identity.empty() && m_identityOf(m_openPath.toStdString()) != m_identity) {
        return; // not there yet, or another device on its node
    }
    if (m_reopen()) {
        cancel();
        emit reconnected();
    }
}
