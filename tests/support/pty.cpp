/*
 * Opens the master side of a pseudo-terminal, writes test bytes into it, and counts descriptors
 * and threads through /proc. The slave is only named here, not opened.
 */
#include "pty.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

Pty::Pty()
{
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    slave = ::ptsname(master);
    // On Linux, settings made through the master act on the slave's line; raw mode keeps bytes
    // from being echoed or translated.
    termios t {};
    ::tcgetattr(master, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(master, TCSANOW, &t);
}

Pty::~Pty()
{
    closeMaster();
}

void Pty::write(const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes, so the next starts at done.
        const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            throw std::runtime_error("pty write failed");
        }
    }
}

void Pty::closeMaster()
{
    if (master >= 0)
        ::close(master);
    // Makes a second call, such as the destructor's, do nothing.
    master = -1;
}

namespace {
int entriesIn(const char* directory)
{
    int count = 0;
    if (DIR* d = ::opendir(directory)) {
        while (::readdir(d))
            ++count;
        ::closedir(d);
    }
    return count;
}
}

int openDescriptorCount()
{
    return entriesIn("/proc/self/fd");
}

int threadCount()
{
    return entriesIn("/proc/self/task");
}
