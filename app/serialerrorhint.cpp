/*
 * Turns a serial error into advice for the user. serialErrorHint first picks out a connection that
 * broke while open, then goes by the kind of error. For a failed opening, openHint chooses the
 * text by the class that classifyDeviceError gives the system code, and passes the network classes
 * on to networkHint. Wording that depends on the platform comes from platformNameExamples and
 * platformAdapterPlaces. Nothing is kept between calls.
 */
#include "app/serialerrorhint.h"

#include "acquisition/devicename.h"
#include "acquisition/networkaddress.h"
#include "acquisition/networkdevice.h"
#include "acquisition/serialdevice.h"

#include <QCoreApplication>

namespace {
QString quoted(const std::string& text)
{
    // German quotation marks, low before the text and high after it.
    return QStringLiteral("\u201E%1\u201C").arg(QString::fromStdString(text));
}

// The port box's text, or the whole name where the box did not make it.
std::string boxText(const std::string& portName)
{
    return boxTextOf(portName).value_or(portName);
}

// Why a port on the network could not be reached, naming the host.
QString networkHint(const std::string& devicePath, DeviceError error)
{
    const std::optional<NetworkAddress> address = networkAddressOf(devicePath);
    // If the path does not parse as a network address, the whole path stands in for the host and
    // the port stays empty, so the sentence still names something.
    const QString host = address ? QString::fromStdString(address->host) : QString::fromStdString(devicePath);
    const QString port = address ? QString::fromStdString(address->port) : QString();
    switch (error) {
    case DeviceError::ConnectionRefused:
        return QCoreApplication::translate("SerialErrorHint",
            "%1 lehnt die Verbindung an Port %2 ab: dort wartet kein Dienst. Läuft ser2net "
            "(oder der Sender der Platine) an diesem Port?")
            .arg(quoted(host.toStdString()), port);
    case DeviceError::UnknownHost:
        return QCoreApplication::translate("SerialErrorHint",
            "Den Rechner %1 kennt die Namensauflösung nicht. Ist der Name richtig "
            "geschrieben?")
            .arg(quoted(host.toStdString()));
    case DeviceError::NoRoute:
        return QCoreApplication::translate(
            "SerialErrorHint", "Keine Route zum Rechner %1: er ist aus diesem Netz nicht erreichbar.")
            .arg(quoted(host.toStdString()));
    case DeviceError::TimedOut:
        // Each arg() fills the lowest marker left, so the order of the calls must follow the
        // numbers: host, limit, port.
        return QCoreApplication::translate("SerialErrorHint", "Der Rechner %1 antwortet nicht binnen %2 s (Port %3).")
            .arg(quoted(host.toStdString()))
            .arg(NetworkDevice::ConnectLimit.count())
            .arg(port);
    case DeviceError::ComPortUnanswered:
        return QCoreApplication::translate("SerialErrorHint",
            "%1 sendet Daten, beantwortet aber COM-PORT nicht (RFC 2217) binnen %2 s. Ist Port %3 "
            "ein roher TCP-Port? Dann tcp://%4:%3 wählen.")
            .arg(quoted(host.toStdString()))
            .arg(NetworkDevice::ConnectLimit.count())
            .arg(port, host);
    // openHint passes just the five classes above; another class added there without a text here
    // would give an empty hint.
    default: return {};
    }
}

QString openHint(const SerialError::Context& c, int code)
{
    const QString device = QString::fromStdString(c.devicePath);
    switch (classifyDeviceError(code)) {
    case DeviceError::NoSuchDevice:
        // Without a device path the port name could not be resolved, so the hint quotes what the
        // box shows and lists the accepted forms. The platform's examples bring their own leading
        // comma, since they follow "(1 bis 256)" directly.
        if (c.devicePath.empty())
            return QCoreApplication::translate("SerialErrorHint",
                "%1 nennt kein Gerät. Das Port-Feld nimmt eine COM-Nummer (1 bis 256)%2 "
                "oder eine Netzadresse wie tcp://rechner:4001 oder rfc2217://rechner:4001.")
                .arg(quoted(boxText(c.portName)), platformNameExamples());
        return QCoreApplication::translate("SerialErrorHint",
            "Das Gerät %1 gibt es nicht. Ist die Platine angeschlossen? %2; die Liste des "
            "Port-Felds zeigt die gefundenen Ports.")
            .arg(device, platformAdapterPlaces());
    case DeviceError::AccessDenied:
        return QCoreApplication::translate("SerialErrorHint",
            "Keine Berechtigung für %1. Fügen Sie Ihren Benutzer der Gruppe dialout hinzu "
            "(sudo usermod -aG dialout $USER) und melden Sie sich neu an.")
            .arg(device);
    case DeviceError::Busy:
        return QCoreApplication::translate("SerialErrorHint",
            "%1 ist belegt: ein anderes Programm hat das Gerät geöffnet. Beenden Sie es "
            "und drücken Sie Start erneut.")
            .arg(device);
    case DeviceError::NotSerial:
        return QCoreApplication::translate("SerialErrorHint", "%1 ist kein serielles Gerät.").arg(device);
    // Reached when the device proves to be gone during opening. Losing it on an open connection is
    // handled earlier, in serialErrorHint.
    case DeviceError::Gone:
        return QCoreApplication::translate(
            "SerialErrorHint", "Hinter %1 steht kein Ger\u00E4t. Ist die Platine angeschlossen?")
            .arg(device);
    case DeviceError::ConnectionRefused:
    case DeviceError::UnknownHost:
    case DeviceError::NoRoute:
    case DeviceError::TimedOut:
    case DeviceError::ComPortUnanswered: return networkHint(c.devicePath, classifyDeviceError(code));
    // These classes have no advice of their own for opening and fall through to the line that just
    // names the device.
    case DeviceError::Refused:
    case DeviceError::Other: break;
    }
    return QCoreApplication::translate("SerialErrorHint", "Gerät: %1").arg(device);
}
}

QString serialErrorHint(const SerialError& error)
{
    const SerialError::Context& c = error.context();
    const int code = error.systemCode();
    const QString device = QString::fromStdString(c.devicePath);
    // Comes before the checks on the kind, so a lost device gets this text whatever operation
    // noticed the loss. wasOpen keeps failed openings out, where "Start öffnet ihn wieder" would
    // mislead.
    if (c.wasOpen && classifyDeviceError(code) == DeviceError::Gone)
        return QCoreApplication::translate("SerialErrorHint",
            "Die Verbindung zu %1 ist abgerissen: das Gerät wurde getrennt. Der Port ist "
            "geschlossen; Start öffnet ihn wieder, sobald das Gerät zurück ist.")
            .arg(device);
    if (error.kind() == SerialError::Kind::OpenFailed)
        return openHint(c, code);
    // Refused is read as the bit rate only for failed settings; in openHint the same class gets no
    // special text.
    if (error.kind() == SerialError::Kind::SettingsFailed && classifyDeviceError(code) == DeviceError::Refused)
        return QCoreApplication::translate(
            "SerialErrorHint", "Der Treiber von %1 lehnt die Bitrate %2 Bd ab. W\u00E4hlen Sie eine andere Bitrate.")
            .arg(device)
            .arg(c.baudRate);
    // Other errors name the device if there is one; with no path the hint is empty.
    return device.isEmpty() ? QString() : QCoreApplication::translate("SerialErrorHint", "Gerät: %1").arg(device);
}
