/*
 * Lists ports through QSerialPortInfo and adds to each the udev link that leads to the same device
 * node.
 */
#include "acquisition/portinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

QString stableNameOf(const QString& path)
{
    // Links are resolved, so path may itself be one; a path that does not exist gives an empty
    // string.
    const QString device = QFileInfo(path).canonicalFilePath();
    if (device.isEmpty())
        return {};
    const QDir folder(QStringLiteral("/dev/serial/by-id"));
    // QDir::System is needed, as Qt counts device nodes as system files.
    for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (link.isSymLink() && QFileInfo(link.symLinkTarget()).canonicalFilePath() == device)
            return link.absoluteFilePath();
    return {};
}

std::vector<PortInfo> systemPorts()
{
    std::vector<PortInfo> ports;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        PortInfo info;
        info.path = port.systemLocation();
        info.description = port.description();
        info.manufacturer = port.manufacturer();
        info.serialNumber = port.serialNumber();
        // Without the check a missing identifier would read as 0 instead of as absent.
        if (port.hasVendorIdentifier())
            info.vendorId = port.vendorIdentifier();
        if (port.hasProductIdentifier())
            info.productId = port.productIdentifier();
        info.stableName = stableNameOf(info.path);
        ports.push_back(info);
    }
    return ports;
}
