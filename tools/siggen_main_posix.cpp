// pellumbra-siggen: plays the microcontroller. Streams two-byte packets to a
// new pseudo-terminal (whose path it prints) or to a given device.
#include "tools/pty.h"
#include "tools/siggenoptions.h"
#include "tools/signalstream.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
volatile sig_atomic_t stopRequested = 0;

void onStopSignal(int)
{
    stopRequested = 1;
}

// Writes all bytes unless a stop signal comes first; false on stop or error.
bool sendBytes(int fd, const std::uint8_t* data, std::size_t size)
{
    if (writeAll(fd, data, size, &stopRequested))
        return true;
    if (!stopRequested)
        std::fprintf(stderr, "pellumbra-siggen: write failed: %s\n", std::strerror(errno));
    return false;
}
}

int main(int argc, char** argv)
{
    const auto commandLine = readSiggenCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&commandLine))
        return *exitCode;
    const SiggenOptions& o = std::get<SiggenOptions>(commandLine);

    // No SA_RESTART: a blocked write returns, and the loop sees the stop.
    struct sigaction action { };
    action.sa_handler = onStopSignal;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Pty> pty;
    int fd = -1;
    if (o.device.empty()) {
        pty = std::make_unique<Pty>();
        fd = pty->masterHandle();
        std::printf("%s\n", pty->slavePath().c_str());
        std::fflush(stdout);
    } else {
        fd = ::open(o.device.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "pellumbra-siggen: cannot open %s: %s\n", o.device.c_str(), std::strerror(errno));
            return 1;
        }
        termios t {};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }

    const bool done = streamSignal(
        o, [fd](const std::uint8_t* data, std::size_t size) { return sendBytes(fd, data, size); }, stopRequested);
    if (!done && !stopRequested)
        return 1;
    // A pseudo-terminal's bytes vanish with it: hold it until stopped, so the
    // reader gets them all.
    sigset_t stops, others;
    ::sigemptyset(&stops);
    ::sigaddset(&stops, SIGINT);
    ::sigaddset(&stops, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &stops, &others); // a stop can no longer slip in before the wait
    while (pty && !stopRequested)
        ::sigsuspend(&others);
    if (!pty)
        ::close(fd);
    return 0;
}
