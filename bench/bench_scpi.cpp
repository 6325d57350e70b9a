// The remote control on loopback, against the real window: the round trip
// of "*IDN?" (median and 99th percentile of 2,000) and ":WAVeform:DATA?" of
// a 1,000,000-sample sweep, from the query to the block's last byte (median
// of 20). The window serves in its own thread, as in the program; the client
// is a plain blocking socket in another.
#include "acquisition/netsocket.h"
#include "app/errorreporter.h"
#include "app/mainwindow.h"
#include "features/remote/remotecontrol.h"
#include "features/trigger/timebasemenu.h"

#include <QApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Reads until the answer holds `size` bytes, or its line has ended when size is 0.
bool readAnswer(SocketHandle socket, std::string& answer, std::size_t size)
{
    std::vector<std::uint8_t> buffer(1 << 20);
    for (;;) {
        if (size == 0 ? !answer.empty() && answer.back() == '\n' : answer.size() >= size)
            return true;
        bool readable = false;
        if (socketWaitReadable(socket, std::chrono::milliseconds(5000), readable) != 0 || !readable)
            return false;
        std::size_t got = 0;
        if (socketRead(socket, buffer.data(), buffer.size(), got) != 0 || got == 0)
            return false;
        answer.append(buffer.begin(), buffer.begin() + std::ptrdiff_t(got));
    }
}

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

// The client's side; false when a query went unanswered.
bool measure(int port)
{
    std::vector<SocketAddress> addresses;
    SocketHandle socket = NoSocket;
    if (systemResolve("127.0.0.1", std::to_string(port), addresses) != 0
        || connectTo(addresses.front(), Clock::now() + std::chrono::seconds(5), socket) != 0)
        return false;
    auto ask = [socket](const std::string& query, std::size_t size, std::string& answer) {
        std::size_t sent = 0;
        socketSend(socket, reinterpret_cast<const std::uint8_t*>(query.data()), query.size(), sent);
        answer.clear();
        return sent == query.size() && readAnswer(socket, answer, size);
    };
    std::string answer;
    std::vector<double> identity;
    for (int i = 0; i < 2000; ++i) {
        const auto start = Clock::now();
        if (!ask("*IDN?\n", 0, answer))
            return false;
        identity.push_back(milliseconds(Clock::now() - start));
    }
    const std::size_t blockSize = 2 + 7 + 1000000 + 1; // "#71000000", the bytes, the line end
    std::vector<double> block;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        if (!ask(":WAVeform:DATA?\n", blockSize, answer) || answer.compare(0, 9, "#71000000") != 0)
            return false;
        block.push_back(milliseconds(Clock::now() - start));
    }
    closeSocket(socket);
    std::printf("*IDN? round trip: median %.3f ms, 99th percentile %.3f ms (2000 queries)\n", percentile(identity, 0.5),
        percentile(identity, 0.99));
    std::printf(":WAVeform:DATA? of 1,000,000 samples: median %.1f ms, slowest %.1f ms (20 blocks, %.0f MB/s)\n",
        percentile(block, 0.5), percentile(block, 1), 1.0 / (percentile(block, 0.5) / 1000));
    return true;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ErrorReporter errors;
    MainWindow window(errors);
    // A sweep of a million samples: a sawtooth, one trigger at its start.
    window.timeBaseMenu().setLength(1000000);
    std::string packet(2, '\0');
    for (int i = 0; i < 1000000 + 10; ++i) {
        packet[0] = char(i < 5 ? 0 : 1 + i % 250);
        window.handlePacket(packet);
    }
    QApplication::processEvents();
    if (!window.shownSweep() || window.shownSweep()->samples.size() != 1000000) {
        std::fprintf(stderr, "bench_scpi: no sweep of 1,000,000 samples to fetch\n");
        return 1;
    }
    window.remoteControl().setPort(0);
    window.remoteControl().setOn(true);
    bool measured = false;
    std::thread client([&] {
        measured = measure(window.remoteControl().listeningPort());
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QApplication::exec();
    client.join();
    return measured ? 0 : 1;
}
