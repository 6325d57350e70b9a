/*
 * Waits for the device on a thread of its own and hands each readiness over, leaving the reading
 * to the receiver of the hand-over. One poll watches both the stop event and the device. Setting
 * the done event is the thread's last act, and the port's stop waits for it.
 */
#include "tcomthread.h"

#include "handover.h"
#include "serialdevice.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {
void signal(int fd)
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t r = ::write(fd, &one, sizeof one);
}
}

TComThread::TComThread(SerialDevice& dev, Handover& h)
    : device(dev), handover(h), deviceFd(dev.pollHandle()),
      stopFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), doneFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    // Started in the body because execute() polls descriptors made by the initialisers.
    thread = std::thread([this] { execute(); });
}

TComThread::~TComThread()
{
    requestStop();
    join();
    ::close(stopFd);
    ::close(doneFd);
}

void TComThread::requestStop()
{
    signal(stopFd);
    // The event wakes only the poll; a thread inside the hand-over is not watching it.
    handover.stop();
}

void TComThread::join()
{
    if (thread.joinable())
        thread.join();
}

void TComThread::execute()
{
    pollfd fds[2] = {{stopFd, POLLIN, 0}, {deviceFd, POLLIN, 0}};
    for (;;) {
        const int r = ::poll(fds, 2, -1);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents)
            break; // the stop wins over waiting bytes
        const short events = fds[1].revents;
        if (events == 0)
            continue;
        // A hung-up device reports POLLHUP/POLLERR for ever: hand it over once
        // and stop waiting, or this loop would spin.
        const bool gone = events & (POLLHUP | POLLERR | POLLNVAL);
        handover.send(gone);
        if (gone)
            break;
        // Unread bytes would make the next poll return at once.
        handover.awaitRead();
    }
    device.discardQueues();
    signal(doneFd);
}
