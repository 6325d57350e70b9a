/*
 * Resolves port names to POSIX device paths and compares paths by what they lead to. devicePathOf
 * tries a network address, then an absolute path, then a COM number, and the first match wins.
 */
#include "acquisition/devicename.h"

#include <sys/stat.h>

#include <cstdlib>

std::optional<std::string> devicePathOf(const std::string& portName)
{
    if (std::optional<std::string> address = networkPathOf(portName))
        return address;
    if (std::optional<std::string> typed = boxTextOf(portName); typed && typed->compare(0, 1, "/") == 0)
        return typed;
    const std::optional<int> number = comNumberOf(portName);
    if (!number)
        return std::nullopt;
    // COM3 looks up PELLUMBRA_COM3 and, without a value there, becomes /dev/ttyS2.
    const std::string variable = "PELLUMBRA_COM" + std::to_string(*number);
    if (const char* configured = std::getenv(variable.c_str()); configured && *configured)
        return std::string(configured);
    return "/dev/ttyS" + std::to_string(*number - 1);
}

bool sameDevice(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    struct stat sa {
    }, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return false;
    // Two nodes with different inodes can stand for one device, so character devices compare by
    // device number.
    if (S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode))
        return sa.st_rdev == sb.st_rdev;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
