/*
 * Decides whether to name the one USB device found when the chosen port is missing.
 * missingPortHint decides from its arguments; PortHint feeds it the current list and port name,
 * keeps the text and emits changed() only when that text differs. The list and the port are held
 * by reference, so both must still exist whenever update() runs.
 */
#include "app/porthint.h"

#include "acquisition/devicename.h"
#include "acquisition/serialport.h"
#include "app/portlist.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
bool isPresent(const std::string& path, const std::vector<PortInfo>& ports,
    const std::function<bool(const std::string&)>& nodeExists)
{
    const bool listed = std::any_of(ports.begin(), ports.end(),
        [&path](const PortInfo& port) { return sameDevice(port.path.toStdString(), path); });
    if (listed)
        return true;
    static const QRegularExpression uartNode(QStringLiteral("^/dev/ttyS[0-9]+$"));
    // An unlisted /dev/ttyS0 stays absent even when its node exists; an unlisted /dev/pts/3 with a
    // node is present.
    return nodeExists(path) && !uartNode.match(QString::fromStdString(path)).hasMatch();
}
}

QString missingPortHint(const std::string& portName, const std::vector<PortInfo>& ports,
    const std::function<bool(const std::string&)>& nodeExists)
{
    // A name that yields no device path counts as missing too.
    if (const std::optional<std::string> path = devicePathOf(portName); path && isPresent(*path, ports, nodeExists))
        return {};
    const PortInfo* found = nullptr;
    for (const PortInfo& port : ports) {
        if (!port.vendorId)
            continue;
        // With two USB devices the choice is open, so there is no hint.
        if (found)
            return {};
        found = &port;
    }
    if (!found)
        return {};
    return QCoreApplication::translate("PortHint", "Port %1 fehlt · gefunden: %2")
        .arg(QString::fromStdString(boxTextOf(portName).value_or(portName)), found->path);
}

PortHint::PortHint(const PortList& list, const SerialPort& port, QObject* parent)
    : QObject(parent),
      m_list(list),
      m_port(port)
{
    connect(&list, &PortList::updated, this, &PortHint::update);
    // Runs before anyone can connect to changed(), so the first text has to be read through
    // text().
    update();
}

void PortHint::update()
{
    const QString text = missingPortHint(m_port.portName(), m_list.ports(),
        [](const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); });
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}
