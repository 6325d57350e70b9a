// The sample clock through a model of the path: a board that sends packets
// (steadily, in bursts, with pauses, falling behind and catching up, at a
// rate that steps or drifts), a receive path that waits for bytes and
// gathers for a moment, and a window that reads them, at times late. Each
// row prints its settling time and error.
#include "scope/sampleclock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
    double rate = 0; // 0: the board's own
};

// The board: packets of interval's worth at rate (or the stretch's own),
// stretch after stretch, each up to jitterShare of an interval early or late.
std::vector<Packet> board(double rate, double interval, const std::vector<Stretch>& stretches, double jitterShare = 0)
{
    std::vector<Packet> packets;
    double t = 0;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> jitter(-jitterShare * interval, jitterShare * interval);
    for (const Stretch& s : stretches) {
        const double end = t + s.seconds;
        const double r = s.rate > 0 ? s.rate : rate;
        for (; t < end - 1e-9; t += interval)
            packets.push_back({t + interval + jitter(random), r * interval});
        t = end + s.pauseAfter;
    }
    return packets;
}

struct Reader {
    double gather = 0.015;
    // How late the window accepts a hand-over made at a given time; none: at once.
    std::function<double(double)> stall;
    // The most a read takes (a driver's queue); none: all there is.
    double readLimit = 1e12;
};

struct Row {
    const char* name;
    std::vector<Packet> packets;
    Reader reader;
    std::function<double(double)> truth; // the board's rate at a time
    double settledBy = 10; // seconds from the start
};

struct Outcome {
    double settled = INFINITY; // when the reading last came within 0.05 % for good
    double error = INFINITY; // relative, at the end
    double uncertainty = 0; // stated, at the end
};

Outcome run(const Row& row)
{
    SampleClock clock;
    Outcome out;
    std::size_t next = 0;
    double lastRead = 0;
    bool within = false;
    while (next < row.packets.size()) {
        const double waitFrom = lastRead + row.reader.gather;
        const double found = std::max(waitFrom, row.packets[next].at);
        const double read = found + (row.reader.stall ? row.reader.stall(found) : 0);
        double samples = 0;
        for (; next < row.packets.size() && row.packets[next].at <= read && samples < row.reader.readLimit; ++next)
            samples += row.packets[next].samples;
        // A wait that found nothing: silent since the read before.
        clock.arrived(read, samples, found > waitFrom ? found - lastRead : 0);
        lastRead = read;
        const std::optional<SampleClock::Reading> r = clock.reading();
        const double error = r ? std::fabs(r->samplesPerSecond / row.truth(read) - 1) : INFINITY;
        if (error <= 0.0005 && !within)
            out.settled = read;
        within = error <= 0.0005;
        if (r) {
            out.error = error;
            out.uncertainty = r->uncertainty;
        }
    }
    if (!within)
        out.settled = INFINITY;
    return out;
}

std::function<double(double)> constant(double rate)
{
    return [rate](double) { return rate; };
}

TEST(SampleClock, SettlesToTheBoardsRateOnEveryPath)
{
    // Every 500 ms the window is busy for 300 ms.
    const auto busyWindow = [](double t) { return std::fmod(t, 0.5) < 0.3 ? 0.3 - std::fmod(t, 0.5) : 0.0; };
    // Every second the board falls 80 ms behind and then sends what is due at once.
    std::vector<Packet> catchingUp = board(5760, 0.004, {{14}});
    for (Packet& p : catchingUp)
        if (std::fmod(p.at, 1.0) < 0.08)
            p.at = std::floor(p.at) + 0.08;
    // A board that ran on while nobody read: what it sent in its first 3 s is
    // there at once, read 2048 samples at a time.
    std::vector<Packet> backlog = board(5760, 0.004, {{16}});
    for (Packet& p : backlog)
        p.at = std::max(0.0, p.at - 3);
    // A rate that drifts by 0.1 % a minute, in 1 ms frames.
    std::vector<Packet> drifting;
    const auto drift = [](double t) { return 46080 * (1 + 0.001 * t / 60); };
    for (double t = 0.001; t < 30; t += 0.001)
        drifting.push_back({t, drift(t - 0.0005) * 0.001});

    const Row rows[] = {
        {"1 ms USB frames", board(46080, 0.001, {{12}}), {}, constant(46080)},
        {"4 KiB pty blocks", board(46080, 2048.0 / 46080, {{12}}), {}, constant(46080)},
        {"a window busy 300 of every 500 ms", board(5760, 0.004, {{12}}), {0.015, busyWindow}, constant(5760)},
        {"a board sending every 200 ms", board(5760, 0.2, {{14}}), {}, constant(5760)},
        {"a pause of 5 s", board(46080, 0.001, {{6, 5}, {6}}), {}, constant(46080)},
        {"pauses of every length", board(5760, 0.004, {{3, 0.06}, {3, 0.7}, {3, 30}, {3}}), {}, constant(5760)},
        {"a board that falls behind and catches up", catchingUp, {}, constant(5760)},
        {"a backlog at the start", backlog, {0.015, {}, 2048}, constant(5760), 13},

        {"a 0.5 % step after 10 s", board(5760, 0.004, {{10, 0, 5760}, {10, 0, 5788.8}}), {},
            [](double t) { return t < 10 ? 5760 : 5788.8; }, 13},
        {"a drift of 0.1 % a minute", drifting, {}, drift},
    };
    std::printf("%-44s %10s %10s %10s\n", "row", "settled s", "error %", "stated %");
    for (const Row& row : rows) {
        const Outcome out = run(row);
        std::printf("%-44s %10.2f %10.4f %10.4f\n", row.name, out.settled, 100 * out.error, 100 * out.uncertainty);
        EXPECT_LE(out.error, 0.0005) << row.name;
        EXPECT_LE(out.settled, row.settledBy) << row.name;
        EXPECT_GE(out.uncertainty, out.error) << row.name << ": the stated uncertainty covers the error";
        EXPECT_LT(out.uncertainty, 0.002) << row.name;
    }
}

// A source whose own timing jitters both ways breaks the rule that a read is
// never early: the reading stays within the uncertainty it states.
TEST(SampleClock, ASourceJitteringBothWaysReadsWithinItsStatedUncertainty)
{
    const Row row {
        "a slow board's packets 40 ms early or late", board(50, 0.2, {{20, 3}, {10}}, 0.2), {}, constant(50)};
    const Outcome out = run(row);
    EXPECT_LE(out.error, out.uncertainty);
    EXPECT_LT(out.uncertainty, 0.005);
}

TEST(SampleClock, NoRateBeforeASecondAndNoneFromOneRead)
{
    SampleClock clock;
    EXPECT_FALSE(clock.reading());
    clock.arrived(0, 100, 0);
    EXPECT_FALSE(clock.reading(0));
    clock.arrived(0.5, 2880, 0);
    EXPECT_FALSE(clock.reading());
    ASSERT_TRUE(clock.reading(0));
    EXPECT_NEAR(clock.reading(0)->samplesPerSecond, 5760, 1e-9);
    // A closed port: the time until the next read is no flow.
    clock.interrupt();
    clock.arrived(5, 100, 0);
    clock.arrived(5.6, 3456, 0);
    ASSERT_TRUE(clock.reading());
    EXPECT_NEAR(clock.reading()->samplesPerSecond, 5760, 1e-9);
}
}
