#include "devicename.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

std::optional<std::string> devicePathOf(const std::string& portName)
{
    if (portName.size() < 3)
        return std::nullopt;
    const std::string prefix = portName.substr(0, 3);
    const std::string rest = portName.substr(3);
    if (prefix == "Com" && !rest.empty() && rest.front() == '/')
        return rest;

    auto upper = [](unsigned char c) { return static_cast<char>(std::toupper(c)); };
    std::string upperPrefix;
    for (char c : prefix)
        upperPrefix += upper(static_cast<unsigned char>(c));
    if (upperPrefix != "COM" || rest.empty() || rest.size() > 3 || rest.front() == '0')
        return std::nullopt;
    for (char c : rest)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    const int number = std::stoi(rest);
    if (number < 1 || number > 256)
        return std::nullopt;

    const std::string variable = "PELLUMBRA_COM" + rest;
    if (const char* configured = std::getenv(variable.c_str()); configured && *configured)
        return std::string(configured);
    return "/dev/ttyS" + std::to_string(number - 1);
}

bool sameDevice(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return false;
    if (S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode))
        return sa.st_rdev == sb.st_rdev;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
