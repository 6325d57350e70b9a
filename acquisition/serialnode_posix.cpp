/*
 * Decides whether a path leads to a serial port and opens it for use only if it does.
 * openSerialNode takes a reference to the node, isSerialNode judges that reference by file type,
 * device number and sysfs, and the real open then goes through the same reference. The reference
 * must stay open until then, since its number forms the path.
 */
#include "acquisition/serialnode.h"

#include <fcntl.h>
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
    const std::string sys = "/sys/dev/char/" + std::to_string(major(node)) + ":" + std::to_string(minor(node));
    // Virtual consoles, /dev/tty, /dev/console and /dev/ptmx are ttys too, but
    // with no device behind them; a watchdog has a device but is no tty.
    if (::access((sys + "/device").c_str(), F_OK) != 0)
        return false;
    char target[256];
    const ssize_t n = ::readlink((sys + "/subsystem").c_str(), target, sizeof target - 1);
    if (n <= 0)
        return false;
    const std::string subsystem(target, static_cast<std::size_t>(n));
    // A link ending in "/class/tty" passes. The length test keeps size() - 4 from wrapping on a
    // shorter target.
    return subsystem.size() >= 4 && subsystem.compare(subsystem.size() - 4, 4, "/tty") == 0;
}

bool isSerialNode(int reference)
{
    struct stat st { };
    if (::fstat(reference, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned m = major(st.st_rdev);
    return (m >= PtySlaveFirstMajor && m <= PtySlaveLastMajor) || isHardwareTty(st.st_rdev);
}

int openRetrying(const char* path, int flags)
{
    int fd;
    do
        fd = ::open(path, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}
}

int openSerialNode(const std::string& path, int flags, int& fd, const std::function<void()>& betweenCheckAndOpen)
{
    // The caller sees -1 after any failure, never a stale descriptor.
    fd = -1;
    const int reference = openRetrying(path.c_str(), O_PATH | O_CLOEXEC);
    if (reference < 0)
        return errno;
    int error = 0;
    if (!isSerialNode(reference)) {
        error = ENOTTY;
    } else {
        if (betweenCheckAndOpen)
            betweenCheckAndOpen();
        fd = openRetrying(("/proc/self/fd/" + std::to_string(reference)).c_str(), flags);
        if (fd < 0)
            error = errno;
    }
    ::close(reference);
    return error;
}
