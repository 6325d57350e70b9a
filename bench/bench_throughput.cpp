// End-to-end throughput: a known stream through a pseudo-terminal into the
// whole receive path (port, receive thread, hand-over, splitter, engine,
// chart) of the real main window, offscreen; then a plain poll / FIONREAD /
// read loop on the same kind of device; then the CPU cost of a stream paced
// at 921600 baud's byte rate. The sender runs in a child process.
#include "pty.h"
#include "tapplication.h"
#include "tcomdatapacket.h"
#include "tcomport.h"
#include "unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
std::uint8_t patternByte(std::size_t i)
{
    return static_cast<std::uint8_t>(i * 13 + i / 256);
}

std::vector<std::uint8_t> patternStream(std::size_t total)
{
    std::vector<std::uint8_t> stream(total);
    for (std::size_t i = 0; i < total; ++i)
        stream[i] = patternByte(i);
    return stream;
}

double cpuSeconds()
{
    rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The microcontroller: a child process, so that its work is not counted as
// the program's. Writes stream in chunks, paced to bytesPerSecond unless 0.
pid_t startWriter(Pty& master, const std::vector<std::uint8_t>& stream, std::size_t chunk, double bytesPerSecond)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        if (bytesPerSecond > 0)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(double(at) / bytesPerSecond));
        master.write(stream.data() + at, std::min(chunk, stream.size() - at));
    }
    ::_exit(0);
}

// Streams bytes through the window; paced bytesPerSecond, or as fast as read when 0.
// Returns seconds taken; sets ok when every packet arrived in order.
double throughWindow(std::size_t total, double bytesPerSecond, bool& ok, double& cpu)
{
    Pty master;
    ::setenv("PELLUMBRA_COM3", master.slavePath().c_str(), 1);
    TForm1 form;
    form.show();
    std::size_t next = 0;
    ok = true;
    form.ComDataPacket1->OnPacket = [&](QObject* sender, std::string_view str) {
        if (static_cast<std::uint8_t>(str[0]) != patternByte(next) || static_cast<std::uint8_t>(str[1]) != patternByte(next + 1))
            ok = false;
        next += 2;
        form.ComDataPacket1Packet(sender, str);
        if (next >= total)
            QMetaObject::invokeMethod(&form, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    };
    form.Button1->click();

    const std::vector<std::uint8_t> stream = patternStream(total);
    const double cpuStart = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    const pid_t writer = startWriter(master, stream, bytesPerSecond > 0 ? 64 : 4096, bytesPerSecond);
    QCoreApplication::exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    ::waitpid(writer, nullptr, 0);
    cpu = cpuSeconds() - cpuStart;
    form.Button2->click();
    ok = ok && next == total;
    return seconds;
}

double plainReader(std::size_t total)
{
    Pty master;
    const int fd = ::open(master.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t {};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    const std::vector<std::uint8_t> stream = patternStream(total);
    QElapsedTimer timer;
    timer.start();
    const pid_t writer = startWriter(master, stream, 4096, 0);
    std::vector<std::uint8_t> buffer(65536);
    std::size_t got = 0;
    pollfd p{fd, POLLIN, 0};
    while (got < total) {
        ::poll(&p, 1, -1);
        int queued = 0;
        ::ioctl(fd, FIONREAD, &queued);
        const ssize_t n = ::read(fd, buffer.data(), std::min<std::size_t>(std::size_t(queued), buffer.size()));
        if (n > 0)
            got += static_cast<std::size_t>(n);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    ::waitpid(writer, nullptr, 0);
    ::close(fd);
    return seconds;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    TApplication application(qapp);

    // "paced" runs the paced part alone, for profiling it.
    const bool pacedOnly = argc > 1 && std::string(argv[1]) == "paced";
    bool ok = true;
    double cpu = 0;
    if (!pacedOnly) {
    const std::size_t total = 32u * 1024 * 1024;
    const double full = throughWindow(total, 0, ok, cpu);
    const double plain = plainReader(total);
    const double fullRate = double(total) / full / 1e6;
    const double plainRate = double(total) / plain / 1e6;
    std::printf("whole path:   %.1f MB/s (%zu bytes, every packet in order: %s)\n", fullRate, total, ok ? "yes" : "NO");
    std::printf("plain reader: %.1f MB/s\n", plainRate);
    std::printf("ratio:        %.2f\n", fullRate / plainRate);
    }

    const double paceSeconds = 10;
    const std::size_t paced = static_cast<std::size_t>(92160 * paceSeconds);
    bool pacedOk = false;
    const double took = throughWindow(paced, 92160, pacedOk, cpu);
    std::printf("paced 92160 B/s for %.1f s: CPU %.2f%% of one core (every packet in order: %s)\n", took,
                100 * cpu / took, pacedOk ? "yes" : "NO");
    return ok && pacedOk ? 0 : 1;
}
