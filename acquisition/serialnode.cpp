#include "serialnode.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace {
// Unix98 pseudo-terminal slaves (/dev/pts/N) take these majors.
constexpr unsigned PtySlaveFirstMajor = 136;
constexpr unsigned PtySlaveLastMajor = 143;

bool isHardwareTty(dev_t node)
{
    const std::string sys =
        "/sys/dev/char/" + std::to_string(major(node)) + ":" + std::to_string(minor(node));
    // Virtual consoles, /dev/tty, /dev/console and /dev/ptmx are ttys too, but
    // with no device behind them; a watchdog has a device but is no tty.
    if (::access((sys + "/device").c_str(), F_OK) != 0)
        return false;
    char target[256];
    const ssize_t n = ::readlink((sys + "/subsystem").c_str(), target, sizeof target - 1);
    if (n <= 0)
        return false;
    const std::string subsystem(target, static_cast<std::size_t>(n));
    return subsystem.size() >= 4 && subsystem.compare(subsystem.size() - 4, 4, "/tty") == 0;
}
}

int checkSerialNode(const std::string& path, dev_t& node)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    if (!S_ISCHR(st.st_mode))
        return ENOTTY;
    node = st.st_rdev;
    const unsigned m = major(node);
    if (m >= PtySlaveFirstMajor && m <= PtySlaveLastMajor)
        return 0;
    return isHardwareTty(node) ? 0 : ENOTTY;
}
