// The per-packet path (engine and element store, no drawing), one arrival
// of a full driver queue through the window's packet handler, the sample
// clock's share of a read, the rendering
// of one sweep into the plot picture, the measurement list and the spectrum
// of a sweep, persistence, the history's memory, the WAV writer and the
// window's construction in either language.
#include "acquisition/packetsplitter.h"
#include "app/errorreporter.h"
#include "app/mainwindow.h"
#include "app/translations.h"
#include "display/plotrender.h"
#include "display/scopechart.h"
#include "features/channels/channels.h"
#include "recording/wavwriter.h"
#include "scope/fourier.h"
#include "scope/masktest.h"
#include "scope/persistencemap.h"
#include "scope/sampleclock.h"
#include "scope/sweepaverage.h"
#include "scope/sweepengine.h"
#include "scope/sweephistory.h"
#include "scope/waveformfigures.h"
#include "tests/support/childprocess.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {
// The real chart's element store, with the sweep end's drawing left out.
struct NoDrawChart {
    ScopeChart& chart;
    std::size_t sweeps = 0;
    void clear() { chart.clear(); }
    void moveTo(double x, double y) { chart.moveTo(x, y); }
    void lineTo(double x, double y) { chart.lineTo(x, y); }
    void drawNew() { ++sweeps; }
};

// hysteresis, holdoff and pre-trigger (per cent): 0 for the plain path, else
// the trigger options' path; with a pre-trigger, the engine alone as the
// window runs it then. A fourth argument of 1: two channels, each packet's
// second byte channel B (drawn from the samples, so the engine alone).
void BM_PacketPath(benchmark::State& state)
{
    const bool two = state.range(3) != 0;
    ScopeChart widget;
    widget.setAllocSize(100000);
    NoDrawChart elements {widget};
    NoChart none;
    SweepEngine engine;
    engine.reset();
    engine.setHysteresis(static_cast<int>(state.range(0)));
    engine.setHoldoff(static_cast<std::int32_t>(state.range(1)));
    engine.setPreTrigger(static_cast<int>(state.range(2)));
    engine.setTwoChannels(two);
    // With a pre-trigger the window draws from the samples: the engine alone.
    const bool fromSamples = !engine.hasDesignedShape();
    std::size_t ended = 0;
    std::uint8_t samples[1000];
    for (int i = 0; i < 1000; ++i)
        samples[i] = static_cast<std::uint8_t>(128 + 120 * std::sin(i * 2 * M_PI / 700));
    std::size_t i = 0;
    for (auto _ : state) {
        if (two)
            ended += engine.step(samples[i], samples[999 - i], none) ? 1 : 0;
        else if (fromSamples)
            ended += engine.step(samples[i], none) ? 1 : 0;
        else
            engine.step(samples[i], elements);
        i = i == 999 ? 0 : i + 1;
    }
    benchmark::DoNotOptimize(elements.sweeps + ended);
    state.SetItemsProcessed(state.iterations());
    state.counters["packets/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    const char* trigger = state.range(2)   ? "hysteresis 8, holdoff 100, pre-trigger 25 %"
        : state.range(0) || state.range(1) ? "hysteresis 8, holdoff 100"
                                           : "plain";
    state.SetLabel(std::string(trigger) + (two ? ", two channels" : ""));
}
BENCHMARK(BM_PacketPath)
    ->Args({0, 0, 0, 0})
    ->Args({8, 100, 0, 0})
    ->Args({8, 100, 25, 0})
    ->Args({0, 0, 0, 1})
    ->Args({8, 100, 25, 1});

// What the GUI thread does with one read of a pseudo-terminal's full queue
// (4095 bytes): cut it into packets and run the window's handler on each,
// sweep ends (and their frame scheduling) included.
// With 1: two channels, the second bytes a signal of their own.
void BM_Arrival(benchmark::State& state)
{
    ErrorReporter errors;
    MainWindow window(errors);
    const bool two = state.range(0) != 0;
    window.channels().setTwoChannels(two);
    std::vector<std::uint8_t> arrival(4095);
    for (std::size_t i = 0; i < arrival.size(); ++i) {
        const auto sine = static_cast<std::uint8_t>(128 + 120 * std::sin(double(i) * M_PI / 700));
        arrival[i] = i % 2 == 0 ? sine : two ? std::uint8_t(255 - sine) : 0;
    }
    for (auto _ : state)
        window.packetSplitter().bytesReceived(arrival.data(), arrival.size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(arrival.size() / 2));
    state.SetLabel(two ? "two channels" : "one channel");
}
BENCHMARK(BM_Arrival)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The sample clock's share of each read: a read every millisecond (a USB
// adapter's frames, the most reads a second a port brings) with its baseline
// full, the checks for a changed source included; with 1, the reading the
// status line takes at its ticks.
void BM_SampleClock(benchmark::State& state)
{
    const bool reading = state.range(0) != 0;
    SampleClock clock;
    double t = 0;
    const auto read = [&] {
        t += 0.001;
        clock.arrived(t, 46.08, 0);
    };
    while (t < SampleClock::BaselineSeconds + 1)
        read();
    for (auto _ : state) {
        if (reading)
            benchmark::DoNotOptimize(clock.reading());
        else
            read();
    }
    state.SetLabel(reading ? "a reading, 60 s of 1 ms reads" : "a read, 60 s of 1 ms reads kept");
}
BENCHMARK(BM_SampleClock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Building the window, the start-up's main part: German as written (0), or
// English through the embedded translation (1).
void BM_WindowStart(benchmark::State& state)
{
    const Translations translations(state.range(0) != 0);
    ErrorReporter errors;
    for (auto _ : state) {
        MainWindow window(errors);
        benchmark::DoNotOptimize(&window);
    }
    state.SetLabel(state.range(0) ? "English" : "German");
}
BENCHMARK(BM_WindowStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderSweep(benchmark::State& state)
{
    std::vector<DrawElement> sweep;
    DrawElement e;
    e.color = 0xFF000000u;
    e.kind = ElementKind::MoveTo;
    sweep.push_back(e);
    e.kind = ElementKind::LineTo;
    for (int x = 1; x <= 500; ++x) {
        e.x = x;
        e.y = 128 + 120 * std::sin(x * 2 * M_PI / 125);
        sweep.push_back(e);
    }
    const ChartGeometry g;
    const qreal ratio = qreal(state.range(0)) / 100;
    QImage plot;
    const LayerRanges ranges = [](int, Range& x, Range& y) {
        x = {0, 500};
        y = {0, 256};
    };
    for (auto _ : state) {
        renderPlotPicture(plot, ratio, g, Qt::white, Qt::black, sweep, ranges);
        benchmark::ClobberMemory();
    }
    state.SetLabel("pixel ratio " + std::to_string(ratio).substr(0, 4));
}
// The argument is the device pixel ratio in hundredths.
BENCHMARK(BM_RenderSweep)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A long sweep drawn from its samples into the plot picture at pixel ratio
// 1: the min/max envelope of each column.
void BM_RenderLongSweep(benchmark::State& state)
{
    std::vector<Sample> samples(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(double(i) * 2 * M_PI / 7000) + double(i % 13));
    PlotExtras extras;
    extras.trace = {&samples, 0, 0xFF000000u};
    const double length = double(samples.size());
    const LayerRanges ranges = [length](int, Range& x, Range& y) {
        x = {0, length};
        y = {0, 256};
    };
    const ChartGeometry g;
    QImage plot;
    for (auto _ : state) {
        renderPlotPicture(plot, 1, g, Qt::white, Qt::black, {}, ranges, extras);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderLongSweep)
    ->Arg(500)
    ->Arg(50000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every figure of the measurement list, of a noisy square wave.
void BM_MeasureFigures(benchmark::State& state)
{
    std::vector<Sample> samples(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>((i / 40) % 4 == 0 ? 200 + i % 5 : 30 + i % 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(measureFigures(samples));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeasureFigures)->Arg(500)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The Hann-windowed spectrum of a sweep.
void BM_Spectrum(benchmark::State& state)
{
    std::vector<Sample> samples(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(double(i) * 0.05) + double(i % 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(spectrumOf(samples, WindowFunction::Hann));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Spectrum)->Arg(500)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A noisy sine's sweep held against a mask around a clean one, and the
// mask made (with a time tolerance of 3 samples), per sample.
void BM_MaskTest(benchmark::State& state)
{
    std::vector<Sample> clean(static_cast<std::size_t>(state.range(0))), noisy(clean.size());
    for (std::size_t i = 0; i < clean.size(); ++i) {
        clean[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(double(i) * 0.05));
        noisy[i] = static_cast<std::uint8_t>(int(clean[i]) + int(i % 7) - 3);
    }
    const Mask mask = Mask::around(clean, 0, 4, 3);
    MaskVerdict verdict;
    for (auto _ : state) {
        testAgainst(mask, noisy, 0, verdict);
        benchmark::DoNotOptimize(verdict.failing.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MaskTest)->Arg(500)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_MaskMade(benchmark::State& state)
{
    std::vector<Sample> clean(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < clean.size(); ++i)
        clean[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(double(i) * 0.05) + double(i % 5));
    for (auto _ : state)
        benchmark::DoNotOptimize(Mask::around(clean, 0, 4, 3));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MaskMade)->Arg(500)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// One sweep into a mean of 256: kept and summed for 500 samples, averaged
// at 1/256 beyond memory for 1,000,000 (a frame is 16 ms).
void BM_SweepAverage(benchmark::State& state)
{
    SweepAverage average;
    average.setCount(SweepAverage::MaxCount);
    Sweep sweep;
    sweep.samples.resize(static_cast<std::size_t>(state.range(0)));
    std::uint32_t noise = 1;
    for (auto _ : state) {
        for (Sample& v : sweep.samples) {
            noise = noise * 1664525U + 1013904223U;
            v = static_cast<std::uint8_t>(100 + (noise >> 27));
        }
        average.average(sweep);
        benchmark::DoNotOptimize(sweep.fine.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SweepAverage)->Arg(500)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A noisy sine's sweeps of 500 samples.
std::vector<Sweep> noisySweeps()
{
    std::vector<Sweep> sweeps(64);
    unsigned noise = 1;
    for (Sweep& sweep : sweeps) {
        sweep.firstPosition = 1; // as the designed drawing puts them
        for (int i = 0; i < SweepEngine::DefaultLength; ++i) {
            noise = noise * 1103515245u + 12345u;
            sweep.samples.push_back(std::uint8_t(128 + 90 * std::sin(i * 0.03) + double((noise >> 16) % 9)));
        }
    }
    return sweeps;
}

// Persistence: one sweep added (range(0) 0: unending, else fading over that
// many), and the shades of the whole map, as for a frame.
void BM_PersistenceAdd(benchmark::State& state)
{
    const std::vector<Sweep> sweeps = noisySweeps();
    PersistenceMap map;
    map.reset(SweepEngine::DefaultLength + 1, SweepEngine::DefaultLength + 1, int(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state)
        map.add(sweeps[next++ % sweeps.size()]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PersistenceAdd)->Arg(8)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PersistenceFrame(benchmark::State& state)
{
    const std::vector<Sweep> sweeps = noisySweeps();
    PersistenceMap map;
    map.reset(SweepEngine::DefaultLength + 1, SweepEngine::DefaultLength + 1, int(state.range(0)));
    for (const Sweep& sweep : sweeps)
        map.add(sweep);
    std::vector<std::uint8_t> shades;
    for (auto _ : state) {
        map.shades(shades);
        benchmark::DoNotOptimize(shades.data());
    }
}
BENCHMARK(BM_PersistenceFrame)->Arg(8)->Arg(0)->Unit(benchmark::kMicrosecond);

// A full history's memory: the sweeps' bytes, and what the process's resident
// memory grew by (range(0) samples a sweep; the budget stops the long ones).
double residentMegabytes()
{
    return double(residentBytes()) / 1e6;
}

void BM_FullHistory(benchmark::State& state)
{
    Sweep sweep;
    sweep.samples.assign(std::size_t(state.range(0)), 77);
    for (auto _ : state) {
        const double before = residentMegabytes();
        SweepHistory history;
        history.setCount(std::size_t(state.range(1)));
        for (std::size_t i = 0; i < SweepHistory::MaxCount && (history.size() < history.count()); ++i) {
            const std::size_t kept = history.size();
            history.add(sweep, 0);
            if (history.size() == kept)
                break; // the budget holds it at this count
        }
        state.counters["sweeps"] = double(history.size());
        state.counters["sample_MB"] = double(history.bytes()) / 1e6;
        state.counters["resident_MB"] = residentMegabytes() - before;
    }
}
BENCHMARK(BM_FullHistory)
    ->Args({500, 1000})
    ->Args({500, 1000000})
    ->Args({50000, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The WAV writer: samples taken one by one as the intake hands them over,
// written by its thread, until the file is closed.
void BM_WavWriter(benchmark::State& state)
{
    const QTemporaryDir folder;
    const std::size_t samples = std::size_t(16) << 20;
    for (auto _ : state) {
        WavWriter writer(folder.filePath(QStringLiteral("bench.wav")), 46080, {});
        for (std::size_t i = 0; i < samples; ++i)
            writer.add(std::uint8_t(i));
        benchmark::DoNotOptimize(writer.finish());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(samples));
}
BENCHMARK(BM_WavWriter)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the chart is a widget
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
