// End-to-end throughput: the signal generator streams through a
// pseudo-terminal into the whole receive path (port, receive thread,
// hand-over, splitter, engine, chart) of the real main window, offscreen;
// then into a plain poll / FIONREAD / read loop on the same kind of device;
// then the CPU cost of a stream paced at 921600 baud's byte rate. The
// generator runs as its own process, so its work is not counted.
// "paced" as the argument runs the paced part alone, for profiling it.
#include "signalsource.h"
#include "tapplication.h"
#include "tcomdatapacket.h"
#include "unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
const SignalSettings Wave{Waveform::Sawtooth, 251, 120, 128};

struct Generator {
    pid_t pid = -1;
    std::string path;

    // Runs pellumbra-siggen with the bench's waveform; reads the device path it prints.
    Generator(std::size_t packets, const std::string& rate)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        const std::string count = std::to_string(packets);
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::execl(PELLUMBRA_SIGGEN, PELLUMBRA_SIGGEN, "--wave", "sawtooth", "--period", "251", "--amplitude", "120",
                    "--offset", "128", "--rate", rate.c_str(), "--packets", count.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            path += c;
        ::close(out[0]);
    }
    ~Generator()
    {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
};

double cpuSeconds()
{
    rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Packets through the window at rate ("max" or bytes per second). Returns the
// seconds taken; ok tells whether every packet arrived, in order.
double throughWindow(std::size_t packets, const std::string& rate, bool& ok, double& cpu)
{
    Generator generator(packets, rate);
    ::setenv("PELLUMBRA_COM3", generator.path.c_str(), 1);
    TForm1 form;
    form.show();
    SignalSource expected(Wave);
    std::size_t received = 0;
    ok = !generator.path.empty();
    form.ComDataPacket1->OnPacket = [&](QObject* sender, std::string_view str) {
        if (static_cast<std::uint8_t>(str[0]) != expected.next() || str[1] != 0)
            ok = false;
        form.ComDataPacket1Packet(sender, str);
        if (++received == packets)
            QCoreApplication::exit(0);
    };
    const double cpuStart = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    form.Button1->click();
    QCoreApplication::exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    cpu = cpuSeconds() - cpuStart;
    form.Button2->click();
    ok = ok && received == packets;
    return seconds;
}

double plainReader(std::size_t packets)
{
    Generator generator(packets, "max");
    const int fd = ::open(generator.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t {};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    std::vector<std::uint8_t> buffer(65536);
    std::size_t got = 0;
    pollfd p{fd, POLLIN, 0};
    QElapsedTimer timer;
    timer.start();
    while (got < 2 * packets) {
        ::poll(&p, 1, -1);
        int queued = 0;
        ::ioctl(fd, FIONREAD, &queued);
        const ssize_t n = ::read(fd, buffer.data(), std::min<std::size_t>(std::size_t(queued), buffer.size()));
        if (n > 0)
            got += static_cast<std::size_t>(n);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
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
    const bool pacedOnly = argc > 1 && std::string(argv[1]) == "paced";

    bool ok = true;
    double cpu = 0;
    if (!pacedOnly) {
        // Rounds alternate the two readers, so that load from elsewhere falls on
        // both alike; medians are reported.
        const std::size_t packets = 8u * 1024 * 1024;
        const double bytes = 2.0 * double(packets);
        std::vector<double> full, plain, ratio;
        for (int round = 0; round < 5; ++round) {
            bool roundOk = false;
            full.push_back(bytes / throughWindow(packets, "max", roundOk, cpu) / 1e6);
            plain.push_back(bytes / plainReader(packets) / 1e6);
            ratio.push_back(full.back() / plain.back());
            ok = ok && roundOk;
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        std::printf("whole path:   %.1f MB/s median of 5 (%.0f bytes each, every packet in order: %s)\n",
                    median(full), bytes, ok ? "yes" : "NO");
        std::printf("plain reader: %.1f MB/s median of 5\n", median(plain));
        std::printf("ratio:        %.2f median of 5 (min %.2f, max %.2f)\n", median(ratio),
                    *std::min_element(ratio.begin(), ratio.end()), *std::max_element(ratio.begin(), ratio.end()));
    }

    const std::size_t pacedPackets = 92160 / 2 * 10; // 10 s
    bool pacedOk = false;
    const double took = throughWindow(pacedPackets, "92160", pacedOk, cpu);
    std::printf("paced 92160 B/s for %.1f s: CPU %.2f%% of one core (every packet in order: %s)\n", took,
                100 * cpu / took, pacedOk ? "yes" : "NO");
    return ok && pacedOk ? 0 : 1;
}
