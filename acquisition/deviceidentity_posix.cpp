#include "acquisition/deviceidentity.h"

#include "acquisition/networkaddress.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>

namespace {
std::string firstLineOf(const std::filesystem::path& file)
{
    std::string line;
    std::ifstream in(file);
    std::getline(in, line);
    return line;
}
}

std::string deviceIdentityOf(const std::string& path, const std::string& sysRoot)
{
    if (networkAddressOf(path))
        return path;
    // The node's device number, not its name: a link swapped in or a node
    // reused counts as what it leads to now.
    struct stat node { };
    if (::stat(path.c_str(), &node) != 0 || !S_ISCHR(node.st_mode))
        return {};
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root = fs::canonical(sysRoot, error);
    if (error)
        return {};
    const fs::path device = fs::canonical(
        root / "dev" / "char" / (std::to_string(major(node.st_rdev)) + ":" + std::to_string(minor(node.st_rdev))),
        error);
    if (error)
        return {};
    // Up from the tty to the USB device; the interface on the way tells
    // which of a multi-port adapter's ports it is.
    std::string interface;
    for (fs::path at = device; at != root && at.has_relative_path(); at = at.parent_path()) {
        if (interface.empty() && fs::exists(at / "bInterfaceNumber", error))
            interface = at.filename().string();
        if (fs::exists(at / "idVendor", error))
            return "usb " + firstLineOf(at / "idVendor") + ":" + firstLineOf(at / "idProduct") + " serial "
                + firstLineOf(at / "serial") + " at " + (interface.empty() ? at.filename().string() : interface);
    }
    return {};
}
