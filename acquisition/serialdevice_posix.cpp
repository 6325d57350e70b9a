// The serial device on Linux: termios2 for any bit rate, flock and TIOCEXCL
// for exclusive use, FIONREAD and non-blocking reads.
#include "acquisition/serialdevice.h"

#include "acquisition/netsocket.h"
#include "acquisition/serialnode.h"
#include "acquisition/wakeevent.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

const int NoSuchDeviceError = ENOENT;
const int NotSerialError = ENOTTY;
const int RefusedSettingError = EINVAL;

// The codes grouped as Gone matter most: SerialPort closes the port when a receive error falls in
// that group and ignores such an error from abortTransfers, so moving a code in or out changes
// when a connection is dropped.
DeviceError classifyDeviceError(int error)
{
    switch (error) {
    case ENOENT: return DeviceError::NoSuchDevice;
    case EACCES:
    case EPERM: return DeviceError::AccessDenied;
    case EBUSY: return DeviceError::Busy;
    case ENOTTY: return DeviceError::NotSerial;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ECONNRESET:
    case EPIPE: return DeviceError::Gone;
    case EINVAL: return DeviceError::Refused;
    case ECONNREFUSED: return DeviceError::ConnectionRefused;
    case EHOSTUNREACH:
    case ENETUNREACH: return DeviceError::NoRoute;
    case ETIMEDOUT: return DeviceError::TimedOut;
    case ComPortUnansweredError: return DeviceError::ComPortUnanswered;
    }
    if (error == UnknownHostError)
        return DeviceError::UnknownHost;
    return DeviceError::Other;
}

namespace {
// Devices without modem lines (pseudo-terminals, some adapters) answer so.
bool noModemLines(int error)
{
    return error == ENOTTY || error == EINVAL;
}

// The result is 0 or the errno value itself, so the callers can return it unchanged. A call
// interrupted by a signal is repeated instead of being reported.
int ioctlRetrying(int fd, unsigned long request, void* arg)
{
    int r;
    do
        r = ::ioctl(fd, request, arg);
    while (r < 0 && errno == EINTR);
    return r < 0 ? errno : 0;
}

class PosixSerialDevice final : public SerialDevice {
public:
    ~PosixSerialDevice() override { close(); }

    // m_handle is set after both locks are held, so a failed open leaves it at -1 and close() has
    // nothing to do. O_NONBLOCK keeps the open from waiting for a carrier, and O_CLOEXEC keeps a
    // started program from inheriting the descriptor and, with it, the flock.
    int open(const std::string& path) override
    {
        int fd = -1;
        if (const int e = openSerialNode(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, fd))
            return e;
        // A lock held elsewhere gives EWOULDBLOCK, which is turned into EBUSY so that it
        // classifies as Busy and not as Other. The code is saved here because the ::close below
        // may overwrite errno.
        int error = 0;
        // flock also holds against root, which TIOCEXCL does not stop.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            error = errno == EWOULDBLOCK ? EBUSY : errno;
        else if (::ioctl(fd, TIOCEXCL) != 0)
            error = errno;
        if (error != 0) {
            ::close(fd);
            return error;
        }
        m_handle = fd;
        return 0;
    }

    int setupQueues(int, int) override
    {
        // Linux keeps fixed kernel buffers; the request only checks the device.
        termios2 t {};
        return ioctlRetrying(m_handle, TCGETS2, &t);
    }

    // Reads the current settings, changes them and writes them back, so control flags not named
    // below survive. SerialPort also calls this on an open port when the rate changes.
    int applySettings(std::int32_t baudRate) override
    {
        if (baudRate <= 0)
            return EINVAL;
        termios2 t {};
        if (int e = ioctlRetrying(m_handle, TCGETS2, &t))
            return e;
        t.c_iflag = 0; // no parity check, no XON/XOFF, no CR/LF conversion, no break handling
        t.c_oflag = 0;
        t.c_lflag = 0; // no echo, no signals, no line editing: every byte passes
        // CBAUD shifted by IBSHIFT is the separate input rate. Both rate fields must be emptied
        // first, or old bits would mix with BOTHER. Without HUPCL the last close does not drop the
        // modem lines.
        t.c_cflag &= ~static_cast<tcflag_t>(CBAUD | CBAUD << IBSHIFT | CSIZE | CSTOPB | PARENB | CRTSCTS | HUPCL);
        // BOTHER makes the kernel take the rate as a plain number from c_ispeed and c_ospeed, so
        // 31250 is passed as 31250. CLOCAL ignores the carrier line and CREAD turns the receiver
        // on.
        t.c_cflag |= BOTHER | BOTHER << IBSHIFT | CS8 | CLOCAL | CREAD;
        t.c_ispeed = t.c_ospeed = static_cast<speed_t>(baudRate);
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        if (int e = ioctlRetrying(m_handle, TCSETS2, &t))
            return e;
        // TIOCMBIC clears the lines named in the mask, so DTR and RTS end up off. A device that
        // has no such lines still counts as set up.
        int lines = TIOCM_DTR | TIOCM_RTS;
        const int e = ioctlRetrying(m_handle, TIOCMBIC, &lines);
        return noModemLines(e) ? 0 : e;
    }

    int setTimeouts() override
    {
        termios2 t {};
        if (int e = ioctlRetrying(m_handle, TCGETS2, &t))
            return e;
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        return ioctlRetrying(m_handle, TCSETS2, &t);
    }

    // A device without modem lines gets default values and success, so the check at the end of
    // SerialPort's connect does not fail on a pseudo-terminal.
    int modemStatus(ModemLines& lines) override
    {
        int bits = 0;
        const int e = ioctlRetrying(m_handle, TIOCMGET, &bits);
        if (noModemLines(e)) {
            lines = {};
            return 0;
        }
        if (e)
            return e;
        lines.cts = bits & TIOCM_CTS;
        lines.dsr = bits & TIOCM_DSR;
        lines.rlsd = bits & TIOCM_CAR;
        return 0;
    }

    int abortTransfers() override
    {
        // Nothing is ever written; reads never block. Dropping the transmit
        // queue aborts whatever is left and proves the device still answers.
        return ioctlRetrying(m_handle, TCFLSH, reinterpret_cast<void*>(TCOFLUSH));
    }

    // TCFLSH takes the queue selector as the argument's value, not as a pointer to it, hence the
    // cast. TCIOFLUSH drops received and unsent bytes alike.
    int discardQueues() override { return ioctlRetrying(m_handle, TCFLSH, reinterpret_cast<void*>(TCIOFLUSH)); }

    int queuedBytes(std::size_t& count) override
    {
        int n = 0;
        if (int e = ioctlRetrying(m_handle, FIONREAD, &n))
            return e;
        count = n > 0 ? static_cast<std::size_t>(n) : 0;
        return 0;
    }

    // Reads until size is reached or the queue is empty. With size 100, reads of 60 and then 0
    // give got = 60 and a result of 0. After an error, got still holds what came before it.
    int read(std::uint8_t* buffer, std::size_t size, std::size_t& got) override
    {
        got = 0;
        while (got < size) {
            const ssize_t r = ::read(m_handle, buffer + got, size - got);
            if (r > 0) {
                got += static_cast<std::size_t>(r);
                continue;
            }
            // errno is looked at only when r is negative, because a read that returns 0 leaves an
            // older value in it.
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0 && errno != EAGAIN)
                return errno;
            break; // 0 or EAGAIN: nothing more queued
        }
        return 0;
    }

    int lineErrors(LineErrorCounters& counters) override
    {
        serial_icounter_struct icount {};
        if (int e = ioctlRetrying(m_handle, TIOCGICOUNT, &icount))
            return e;
        // The kernel's counters are signed ints. Going through 32 bits stops a wrapped one from
        // being sign-extended into the 64-bit field: -1 becomes 4294967295.
        counters.overrun = static_cast<std::uint32_t>(icount.overrun);
        counters.bufferOverrun = static_cast<std::uint32_t>(icount.buf_overrun);
        counters.frame = static_cast<std::uint32_t>(icount.frame);
        counters.parity = static_cast<std::uint32_t>(icount.parity);
        return 0;
    }

    void close() override
    {
        if (m_handle >= 0)
            ::close(m_handle);
        m_handle = -1;
    }

    // Blocks without a time limit on the receive thread, so that thread must have ended before
    // close() gives up m_handle. The bytes are left in the queue, and a further call returns at
    // once until they are read.
    WaitResult waitForBytes(const WakeEvent& stop) override
    {
        pollfd fds[2] = {{static_cast<int>(stop.handle()), POLLIN, 0}, {m_handle, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return {false, errno};
            }
            // The stop is tested first, so it wins over waiting bytes and over a device error.
            if (fds[0].revents)
                return {true, 0};
            // A hung-up device reports POLLHUP/POLLERR for ever: the caller stops waiting.
            if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))
                return {false, EIO};
            if (fds[1].revents)
                return {};
        }
    }

private:
    // -1 means closed, which lets the destructor call close() again without harm.
    int m_handle = -1;
};
}

std::unique_ptr<SerialDevice> makeLocalSerialDevice()
{
    return std::make_unique<PosixSerialDevice>();
}
