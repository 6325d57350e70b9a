// pellumbra-siggen: plays the microcontroller. Streams two-byte packets to a
// new pseudo-terminal (whose path it prints) or to a given device.
#include "pty.h"
#include "siggenoptions.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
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

timespec plus(timespec t, double seconds)
{
    const long long ns = t.tv_nsec + static_cast<long long>(seconds * 1e9);
    t.tv_sec += static_cast<time_t>(ns / 1000000000);
    t.tv_nsec = static_cast<long>(ns % 1000000000);
    return t;
}
}

int main(int argc, char** argv)
{
    const auto parsed = parseSiggenOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "pellumbra-siggen: %s\n\n%s", error->c_str(), siggenUsage().c_str());
        return 2;
    }
    const SiggenOptions& o = std::get<SiggenOptions>(parsed);
    if (o.help) {
        std::fputs(siggenUsage().c_str(), stdout);
        return 0;
    }

    // No SA_RESTART: a blocked write returns, and the loop sees the stop.
    struct sigaction action {};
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

    SignalSource source(o.signal);
    // Chunks of 10 ms of stream when paced; large ones at the maximum rate.
    const double tick = 0.01;
    const std::size_t chunkPackets =
        o.maxRate ? 2048 : std::max<std::size_t>(1, static_cast<std::size_t>(o.bytesPerSecond * tick / 2));
    std::vector<std::uint8_t> chunk;
    timespec start {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    double sent = 0; // bytes
    std::uint64_t packets = 0;

    if (o.oddByte) {
        const std::uint8_t odd = o.filler;
        if (!sendBytes(fd, &odd, 1))
            return stopRequested ? 0 : 1;
        sent += 1;
    }
    while (!stopRequested) {
        if (o.packets && packets >= *o.packets)
            break;
        if (!o.maxRate) {
            if (o.seconds && sent / o.bytesPerSecond >= *o.seconds)
                break;
            const timespec due = plus(start, sent / o.bytesPerSecond);
            while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR && !stopRequested) {
            }
        } else if (o.seconds) {
            timespec now {};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            if (double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) / 1e9 >= *o.seconds)
                break;
        }
        std::size_t count = chunkPackets;
        if (o.packets)
            count = static_cast<std::size_t>(std::min<std::uint64_t>(count, *o.packets - packets));
        chunk.clear();
        for (std::size_t i = 0; i < count; ++i) {
            chunk.push_back(source.next());
            chunk.push_back(o.filler);
        }
        if (!sendBytes(fd, chunk.data(), chunk.size()))
            return stopRequested ? 0 : 1;
        packets += count;
        sent += double(chunk.size());
    }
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
