// The per-packet path (engine and element store, no drawing), one arrival
// of a full driver queue through the window's packet handler, the rendering
// of one sweep into the plot picture, and the measurement list and the
// spectrum of a sweep.
#include "acquisition/packetsplitter.h"
#include "app/errorreporter.h"
#include "app/mainwindow.h"
#include "display/plotrender.h"
#include "display/scopechart.h"
#include "scope/fourier.h"
#include "scope/sweepengine.h"
#include "scope/waveformfigures.h"

#include <QApplication>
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
// window runs it then.
void BM_PacketPath(benchmark::State& state)
{
    ScopeChart widget;
    widget.setAllocSize(100000);
    NoDrawChart elements {widget};
    NoChart none;
    SweepEngine engine;
    engine.reset();
    engine.setHysteresis(static_cast<int>(state.range(0)));
    engine.setHoldoff(static_cast<std::int32_t>(state.range(1)));
    engine.setPreTrigger(static_cast<int>(state.range(2)));
    // With a pre-trigger the window draws from the samples: the engine alone.
    const bool fromSamples = !engine.hasDesignedShape();
    std::size_t ended = 0;
    std::uint8_t samples[1000];
    for (int i = 0; i < 1000; ++i)
        samples[i] = static_cast<std::uint8_t>(128 + 120 * std::sin(i * 2 * M_PI / 700));
    std::size_t i = 0;
    for (auto _ : state) {
        if (fromSamples)
            ended += engine.step(samples[i], none) ? 1 : 0;
        else
            engine.step(samples[i], elements);
        i = i == 999 ? 0 : i + 1;
    }
    benchmark::DoNotOptimize(elements.sweeps + ended);
    state.SetItemsProcessed(state.iterations());
    state.counters["packets/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(fromSamples                 ? "hysteresis 8, holdoff 100, pre-trigger 25 %"
            : state.range(0) || state.range(1) ? "hysteresis 8, holdoff 100"
                                               : "plain");
}
BENCHMARK(BM_PacketPath)->Args({0, 0, 0})->Args({8, 100, 0})->Args({8, 100, 25});

// What the GUI thread does with one read of a pseudo-terminal's full queue
// (4095 bytes): cut it into packets and run the window's handler on each,
// sweep ends (and their frame scheduling) included.
void BM_Arrival(benchmark::State& state)
{
    ErrorReporter errors;
    MainWindow window(errors);
    std::vector<std::uint8_t> arrival(4095);
    for (std::size_t i = 0; i < arrival.size(); ++i)
        arrival[i] = i % 2 ? 0 : static_cast<std::uint8_t>(128 + 120 * std::sin(double(i) * M_PI / 700));
    for (auto _ : state)
        window.packetSplitter().bytesReceived(arrival.data(), arrival.size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(arrival.size() / 2));
}
BENCHMARK(BM_Arrival)->Unit(benchmark::kMicrosecond);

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
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(state.range(0)));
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
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(state.range(0)));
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
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(double(i) * 0.05) + double(i % 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(spectrumOf(samples, WindowFunction::Hann));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Spectrum)->Arg(500)->Arg(50000)->Unit(benchmark::kMicrosecond);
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
