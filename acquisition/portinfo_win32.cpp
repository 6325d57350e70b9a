// The ports Windows knows: the names from the registry's SERIALCOMM map, and
// what SetupAPI tells of the device behind each name.
#include "acquisition/portinfo.h"

#include <QRegularExpression>

#include <windows.h>
// The ports class's GUID is defined here, not taken from a library.
#include <devguid.h>
#include <initguid.h>
#include <setupapi.h>

#include <map>

namespace {
QString registryString(HKEY key, const wchar_t* name)
{
    wchar_t value[256] = {};
    // One character is held back from the zero-filled buffer, so the text is terminated even where
    // the registry stores no terminator. A value over 510 bytes fails and gives an empty string.
    DWORD size = sizeof value - sizeof(wchar_t);
    DWORD type = 0;
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS
        || type != REG_SZ)
        return {};
    return QString::fromWCharArray(value);
}

QString deviceProperty(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property)
{
    wchar_t value[512] = {};
    if (!::SetupDiGetDeviceRegistryPropertyW(devices, &device, property, nullptr, reinterpret_cast<BYTE*>(value),
            sizeof value - sizeof(wchar_t), nullptr))
        return {};
    // Stops at the first null, so of a multi-string property such as the hardware IDs only the
    // first entry is returned.
    return QString::fromWCharArray(value);
}

// The names in HARDWARE\DEVICEMAP\SERIALCOMM: every port a driver serves now.
std::vector<QString> registeredPortNames()
{
    std::vector<QString> names;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key)
        != ERROR_SUCCESS)
        return names;
    for (DWORD i = 0;; ++i) {
        wchar_t valueName[256];
        // In characters, while dataSize is in bytes. Both are set anew each round, because the
        // call overwrites them with the lengths it found.
        DWORD nameLength = 256;
        wchar_t data[256] = {};
        DWORD dataSize = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LONG r
            = ::RegEnumValueW(key, i, valueName, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r == ERROR_SUCCESS && type == REG_SZ)
            names.push_back(QString::fromWCharArray(data));
    }
    ::RegCloseKey(key);
    return names;
}

// What SetupAPI knows of the present ports, by port name.
std::map<QString, PortInfo> describedPorts()
{
    std::map<QString, PortInfo> described;
    const HDEVINFO devices = ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    // Failure is INVALID_HANDLE_VALUE here, not null; SetupDiOpenDevRegKey below reports it the
    // same way.
    if (devices == INVALID_HANDLE_VALUE)
        return described;
    static const QRegularExpression usbIds(QStringLiteral("VID_([0-9A-Fa-f]{4})&PID_([0-9A-Fa-f]{4})"));
    SP_DEVINFO_DATA device {};
    // SetupAPI refuses the structure unless its size is filled in first.
    device.cbSize = sizeof device;
    for (DWORD i = 0; ::SetupDiEnumDeviceInfo(devices, i, &device); ++i) {
        const HKEY key = ::SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        const QString name = registryString(key, L"PortName");
        ::RegCloseKey(key);
        if (name.isEmpty())
            continue;
        PortInfo info;
        info.path = name;
        info.description = deviceProperty(devices, device, SPDRP_FRIENDLYNAME);
        info.manufacturer = deviceProperty(devices, device, SPDRP_MFG);
        const auto ids = usbIds.match(deviceProperty(devices, device, SPDRP_HARDWAREID));
        // USB\VID_1A2B&PID_0010 gives 0x1A2B (6699) and 0x0010 (16); four hex digits fit quint16.
        // A hardware ID without this pattern leaves both unset.
        if (ids.hasMatch()) {
            info.vendorId = static_cast<quint16>(ids.captured(1).toUInt(nullptr, 16));
            info.productId = static_cast<quint16>(ids.captured(2).toUInt(nullptr, 16));
        }
        // Upper case on both sides of the lookup, so that a difference in case between the two
        // sources does not matter.
        described[name.toUpper()] = info;
    }
    ::SetupDiDestroyDeviceInfoList(devices);
    return described;
}
}

// The registry's list decides which ports appear and in what order; SetupAPI only adds details. A
// port it does not know is still listed, by name alone, and a described one missing from the
// registry's map, such as a printer port, is left out.
std::vector<PortInfo> systemPorts()
{
    const std::map<QString, PortInfo> described = describedPorts();
    std::vector<PortInfo> ports;
    for (const QString& name : registeredPortNames()) {
        const auto found = described.find(name.toUpper());
        PortInfo info = found != described.end() ? found->second : PortInfo();
        info.path = name;
        ports.push_back(info);
    }
    return ports;
}

QString stableNameOf(const QString&)
{
    // A COM name is the device's own: Windows keeps it for the same adapter.
    return {};
}
