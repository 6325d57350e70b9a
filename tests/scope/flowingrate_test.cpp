// The rate over the time a stream flowed, through a model of the path: a board
// that sends packets with pauses (or falls behind and catches up), a receive
// thread that waits for bytes and gathers for a moment, and a window that
// reads them, at times late.
#include "scope/flowingrate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {
struct Packet {
    double at;
    double samples;
};

struct Stretch {
    double seconds;
    double pauseAfter = 0;
};

// The board: packets of interval's worth at rate, stretch after stretch, each
// up to jitterShare of an interval early or late.
std::vector<Packet> board(double rate, double interval, const std::vector<Stretch>& stretches, double jitterShare = 0)
{
    std::vector<Packet> packets;
    double t = 0;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> jitter(-jitterShare * interval, jitterShare * interval);
    for (const Stretch& s : stretches) {
        const double end = t + s.seconds;
        for (; t < end - 1e-9; t += interval)
            packets.push_back({t + interval + jitter(random), rate * interval});
        t = end + s.pauseAfter;
    }
    return packets;
}

struct Reader {
    double gather = 0.015;
    // How late the window accepts a hand-over made at a given time; none: at once.
    std::function<double(double)> stall;
    std::optional<double> guess;
    // The most a read takes (a driver's queue); none: all there is.
    double readLimit = 1e12;
};

std::optional<double> measure(const std::vector<Packet>& packets, const Reader& reader)
{
    FlowingRate rate;
    std::size_t next = 0;
    double lastRead = 0;
    while (next < packets.size()) {
        const double waitFrom = lastRead + reader.gather;
        const double found = std::max(waitFrom, packets[next].at);
        const double read = found + (reader.stall ? reader.stall(found) : 0);
        double samples = 0;
        for (; next < packets.size() && packets[next].at <= read && samples < reader.readLimit; ++next)
            samples += packets[next].samples;
        // A wait that found nothing: silent since the read before.
        rate.arrived(read, samples, found > waitFrom ? found - lastRead : 0, reader.guess);
        lastRead = read;
    }
    return rate.samplesPerSecond();
}

TEST(FlowingRate, PausesDoNotCountAndNothingElseIsTakenForOne)
{
    // Every 500 ms the window is busy for 300 ms.
    const auto busyWindow = [](double t) { return std::fmod(t, 0.5) < 0.3 ? 0.3 - std::fmod(t, 0.5) : 0.0; };
    // Every second the board falls 80 ms behind and then sends what is due at once.
    std::vector<Packet> catchingUp = board(5760, 0.004, {{10}});
    for (Packet& p : catchingUp)
        if (std::fmod(p.at, 1.0) < 0.08)
            p.at = std::floor(p.at) + 0.08;
    // A board that ran on while nobody read: what it sent in its first 3 s is
    // there at once, read 2048 samples at a time.
    std::vector<Packet> backlog = board(5760, 0.004, {{6}});
    for (Packet& p : backlog)
        p.at = std::max(0.0, p.at - 3);

    struct Case {
        const char* name;
        std::vector<Packet> packets;
        Reader reader;
        double expected;
    };
    const Case cases[] = {
        {"steady, 1 ms packets", board(46080, 0.001, {{10}}), {}, 46080},
        {"10 s, a pause of 5 s, the end", board(46080, 0.001, {{10, 5}, {0.1}}), {}, 46080},
        {"pauses of every length", board(5760, 0.004, {{2, 0.06}, {2, 0.7}, {2, 30}, {2}}), {0.015, {}, 5760.0}, 5760},
        {"a slow board: a sample every 200 ms", board(5, 0.2, {{20}}), {}, 5},
        {"a slow board that pauses", board(5, 0.2, {{10, 4}, {10}}), {}, 5},
        {"a slow board's packets 40 ms early or late", board(50, 0.2, {{20, 3}, {10}}, 0.2), {}, 50},
        {"a fast board's packets early or late", board(46080, 0.001, {{5, 1}, {5}}, 0.4), {}, 46080},
        {"a busy window", board(5760, 0.004, {{10, 3}, {2}}), {0.015, busyWindow, 5760.0}, 5760},
        {"a board that falls behind and catches up", catchingUp, {}, 5760},
        {"a backlog at the start", backlog, {0.015, {}, {}, 2048}, 5760},
        {"a guess far off at the start", board(46080, 0.001, {{0.5, 2}, {6}}), {0.015, {}, 20000.0}, 46080},
    };
    for (const Case& c : cases) {
        const std::optional<double> measured = measure(c.packets, c.reader);
        ASSERT_TRUE(measured) << c.name;
        EXPECT_NEAR(*measured / c.expected, 1.0, 0.01) << c.name << ": " << *measured;
    }
    // Too little flowing time: no rate yet.
    EXPECT_FALSE(measure(board(46080, 0.001, {{0.9}}), {}));
    EXPECT_FALSE(measure({}, {}));
}
}
