// What the live picture costs against the floor: Pellumbra on the signal
// generator's pseudo-terminal and, beside it in the same X server, the bare
// widget (bench_bare_widget) repainting a trace of the plot's size at the
// screen's pace. Both run as programs of their own; their CPU is read from
// the scheduler's nanosecond counts of every thread (tick-based times are too
// coarse for a few per cent) over the same windows, and printed per case as
// medians over rounds with their spread.
//
//   bench_floor [ROUNDS] [SECONDS] [PROGRAM]
//
// PROGRAM: another build's pellumbra to hold against the floor in its place
// (an earlier one, say), run on the same generator.
// Without a DISPLAY it starts an Xvfb of its own. The settings live in a
// directory of their own, so the user's stay untouched.
#include "bench/procstat.h"
#include "tests/support/childprocess.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
void sleepSeconds(double s)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

struct Case {
    const char* name;
    std::vector<std::string> generator;
    std::vector<std::string> program; // beside --port and --start
    bool hidden = false; // the window unmapped: no frames at all
};

// Per case, over the rounds: the program's and the floor's shares of one
// core in per cent, their ratio, the X server's.
struct Figures {
    std::vector<double> program, floor, ratio, xServer;
};

struct Spread {
    double median, low, high;
};

Spread spreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

// Unmaps the program's window, as a minimized one is: nothing is painted.
bool unmapWindowsOf(pid_t pid)
{
    const std::string command = "xdotool search --sync --onlyvisible --pid " + std::to_string(pid)
        + " 2>/dev/null | while read w; do xdotool windowunmap --sync \"$w\"; done";
    return std::system(command.c_str()) == 0;
}

// One window of one case: both programs started, settled, then metered together.
bool measure(const std::string& app, const Case& c, double seconds, pid_t xServer, Figures& figures)
{
    std::vector<std::string> generatorArgs = c.generator;
    generatorArgs.insert(generatorArgs.end(), {"--rate", "92160"});
    ChildProcess generator(PELLUMBRA_SIGGEN, generatorArgs);
    const std::string path = generator.readOutput(true);
    if (path.empty())
        return false;
    std::vector<std::string> args {"--port", path, "--start"};
    args.insert(args.end(), c.program.begin(), c.program.end());
    ChildProcess program(app, args);
    ChildProcess floor(PELLUMBRA_BARE, {});
    // The windows mapped, the first sweeps in, the start-up's work done.
    sleepSeconds(2);
    if (c.hidden && !unmapWindowsOf(program.pid()))
        return false;
    sleepSeconds(0.5);
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t p0 = threadNanoseconds(program.pid()), f0 = threadNanoseconds(floor.pid());
    const std::uint64_t x0 = xServer ? threadNanoseconds(xServer) : 0;
    sleepSeconds(seconds);
    const std::uint64_t p1 = threadNanoseconds(program.pid()), f1 = threadNanoseconds(floor.pid());
    const std::uint64_t x1 = xServer ? threadNanoseconds(xServer) : 0;
    const double wall = double(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    if (p1 == 0 || f1 == 0)
        return false;
    figures.program.push_back(100 * double(p1 - p0) / wall);
    figures.floor.push_back(100 * double(f1 - f0) / wall);
    figures.ratio.push_back(figures.program.back() / figures.floor.back());
    if (xServer)
        figures.xServer.push_back(100 * double(x1 - x0) / wall);
    return true;
}
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double seconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 5;
    const std::string app = argc > 3 ? argv[3] : PELLUMBRA_APP;

    char settings[] = "/tmp/pellumbra-floor-XXXXXX";
    if (!::mkdtemp(settings))
        return 1;
    ::setenv("XDG_CONFIG_HOME", settings, 1);
    ::setenv("LANG", "C.UTF-8", 1);
    std::unique_ptr<ChildProcess> xvfb;
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        xvfb = std::make_unique<ChildProcess>("/usr/bin/Xvfb",
            std::vector<std::string> {"-displayfd", "1", "-screen", "0", "1400x900x24", "-nolisten", "tcp"});
        const std::string display = xvfb->readOutput(true);
        if (display.empty()) {
            std::fprintf(stderr, "bench_floor: no DISPLAY, and Xvfb did not start\n");
            return 1;
        }
        ::setenv("DISPLAY", (":" + display).c_str(), 1);
    }
    const std::vector<pid_t> running = processesNamed({"Xvfb", "Xorg"});
    const pid_t xServer = xvfb ? xvfb->pid() : running.empty() ? 0 : running.front();

    // A sine of period 128 at 921600 baud's byte rate, in 10 ms chunks as a
    // USB adapter delivers: 92 sweeps a second. With noise every sweep
    // differs; without, every sweep is the one before.
    const std::vector<std::string> sine {"--wave", "sine", "--period", "128", "--amplitude", "100"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    const Case cases[] = {
        {"changing trace", with(sine, {"--noise", "2"}), {}},
        {"unchanging trace", sine, {}},
        {"constant, free run", {"--wave", "sine", "--amplitude", "0"}, {"--auto"}},
        {"0.1 s chunks", with(sine, {"--noise", "2", "--chunk", "100"}), {}},
        {"no frames (unmapped)", with(sine, {"--noise", "2"}), {}, true},
        {"idle, port open", with(sine, {"--packets", "1"}), {}},
    };
    std::vector<Figures> figures(std::size(cases));
    bool ok = true;
    // Rounds go through every case, so that load from elsewhere falls on all alike.
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < std::size(cases); ++i)
            if (!measure(app, cases[i], seconds, xServer, figures[i])) {
                std::fprintf(stderr, "bench_floor: '%s' did not run\n", cases[i].name);
                ok = false;
            }

    std::printf("%s beside the bare widget (both at the screen's pace), %d rounds of %.0f s, "
                "CPU in %% of one core: median (min..max)\n",
        app.c_str(), rounds, seconds);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Figures& f = figures[i];
        if (f.program.empty())
            continue;
        const Spread p = spreadOf(f.program), b = spreadOf(f.floor), r = spreadOf(f.ratio);
        std::printf("  %-22s Pellumbra %5.2f (%.2f..%.2f)  floor %5.2f (%.2f..%.2f)  ratio %.2f (%.2f..%.2f)",
            cases[i].name, p.median, p.low, p.high, b.median, b.low, b.high, r.median, r.low, r.high);
        if (!f.xServer.empty())
            std::printf("  X server %.2f", spreadOf(f.xServer).median);
        std::printf("\n");
    }
    xvfb.reset();
    std::filesystem::remove_all(settings);
    return ok ? 0 : 1;
}
