#pragma once
// The serial ports present on the machine, as the port box lists them.
#include <QString>

#include <optional>
#include <vector>

struct PortInfo {
    QString path; // /dev/ttyACM0; COM5 on Windows
    QString description;
    QString manufacturer;
    QString serialNumber;
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
    QString stableName; // /dev/serial/by-id/..., where udev made one (Linux)
};

// The serial devices present now, with what the system knows of them.
std::vector<PortInfo> systemPorts();

// The stable name of the device at path (/dev/serial/by-id/..., which
// follows the device to whatever node it gets next time); empty where the
// system makes none.
QString stableNameOf(const QString& path);
