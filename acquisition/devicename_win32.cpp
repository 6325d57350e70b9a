#include "acquisition/devicename.h"

#include <algorithm>
#include <cctype>

namespace {
const std::string DevicePrefix = "\\\\.\\";

std::string upper(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
}

std::optional<std::string> devicePathOf(const std::string& portName)
{
    if (std::optional<std::string> address = networkPathOf(portName))
        return address;
    if (comNumberOf(portName))
        return DevicePrefix + portName;
    const std::optional<std::string> boxText = boxTextOf(portName);
    if (!boxText)
        return std::nullopt;
    // What the user typed into the box: a device path, or a port name as
    // Windows lists it (the port box's list offers those).
    const std::string& typed = *boxText;
    if (typed.compare(0, DevicePrefix.size(), DevicePrefix) == 0 && typed.size() > DevicePrefix.size())
        return typed;
    if (comNumberOf(typed))
        return DevicePrefix + typed;
    return std::nullopt;
}

bool sameDevice(const std::string& a, const std::string& b)
{
    // Windows device names ignore letter case.
    return upper(a) == upper(b);
}
