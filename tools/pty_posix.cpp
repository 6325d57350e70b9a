/*
 * Creates a raw pseudo-terminal pair, keeps the master end and its descriptor, and feeds bytes to
 * the slave through a write loop that rides out interruptions and full queues.
 */
#include "tools/pty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

Pty::Pty()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    m_slave = ::ptsname(m_master);
    // Raw mode stops the terminal layer from echoing or translating bytes.
    termios t {};
    ::tcgetattr(m_master, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_master, TCSANOW, &t);
}

Pty::~Pty()
{
    closeMaster();
}

void Pty::write(const std::uint8_t* bytes, std::size_t size)
{
    if (!writeAll(m_master, bytes, size))
        throw std::runtime_error("pty write failed");
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size, const volatile std::sig_atomic_t* stop)
{
    while (size > 0 && !(stop && *stop)) {
        const ssize_t n = ::write(fd, data, size);
        // A short write moves on by what was taken; the rest goes in the next round.
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        }
    }
    return size == 0;
}

void Pty::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // Makes a second close do nothing, as when the destructor follows an explicit one.
    m_master = -1;
}
