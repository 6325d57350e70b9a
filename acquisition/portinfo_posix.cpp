#include "acquisition/portinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace {
// udev's stable names, by the device they lead to.
QString stableNameOf(const QString& path)
{
    const QDir folder(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (link.isSymLink() && QFileInfo(link.symLinkTarget()).canonicalFilePath() == path)
            return link.absoluteFilePath();
    return {};
}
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
        if (port.hasVendorIdentifier())
            info.vendorId = port.vendorIdentifier();
        if (port.hasProductIdentifier())
            info.productId = port.productIdentifier();
        info.stableName = stableNameOf(QFileInfo(info.path).canonicalFilePath());
        ports.push_back(info);
    }
    return ports;
}
