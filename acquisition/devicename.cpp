/*
 * Builds port names from a fixed prefix and takes them apart again, finding a network address or a
 * COM number in them. networkPathOf strips the prefix through boxTextOf before it tests the
 * address. The prefix must match in its exact case, while comNumberOf takes the whole name in any
 * case.
 */
#include "acquisition/devicename.h"

#include "acquisition/networkaddress.h"

#include <cctype>

namespace {
const std::string PortPrefix = "Com";
}

std::string portNameOf(const std::string& boxText)
{
    return PortPrefix + boxText;
}

std::optional<std::string> boxTextOf(const std::string& portName)
{
    if (portName.compare(0, PortPrefix.size(), PortPrefix) != 0)
        return std::nullopt;
    return portName.substr(PortPrefix.size());
}

std::optional<std::string> networkPathOf(const std::string& portName)
{
    std::optional<std::string> typed = boxTextOf(portName);
    if (!typed || !networkAddressOf(*typed))
        return std::nullopt;
    return typed;
}

std::optional<int> comNumberOf(const std::string& name)
{
    // Three letters and one to three digits, so std::stoi below sees at most 999 and cannot
    // overflow.
    if (name.size() < 4 || name.size() > 6)
        return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i])
            return std::nullopt;
    const std::string digits = name.substr(3);
    // COM0 and COM01 both end here, which leaves each number a single digit spelling.
    if (digits.front() == '0')
        return std::nullopt;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    const int number = std::stoi(digits);
    if (number > 256)
        return std::nullopt;
    return number;
}
