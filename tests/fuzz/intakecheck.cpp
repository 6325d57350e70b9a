#include "tests/fuzz/intakecheck.h"

#include "acquisition/packetsplitter.h"
#include "base/streamformat.h"
#include "display/scopechart.h"
#include "scope/sweepengine.h"

#include <algorithm>
#include <vector>

namespace {
// Looks at the elements from checked on; the list only grows until it is cleared.
std::string elementsOutside(const std::vector<DrawElement>& elements, std::size_t& checked, std::int32_t length)
{
    if (elements.size() < checked)
        checked = 0;
    for (; checked < elements.size(); ++checked) {
        const DrawElement& e = elements[checked];
        if (e.x < 0 || e.x > length || e.y < 0 || e.y > 255)
            return "an element at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
    }
    return {};
}

// A sweep or a roll picture is the latest samples delivered, in order, as
// many as the length asks for and were delivered, ending at the right end;
// a full one's first sample is drawn at firstOfFull.
std::string notTheLatest(const Sweep& sweep, const std::vector<std::uint8_t>& delivered, std::int32_t length,
    std::int32_t firstOfFull, std::int32_t triggerPosition)
{
    const std::size_t expected = std::min(delivered.size(), std::size_t(length));
    if (sweep.samples.size() != expected || sweep.firstPosition != firstOfFull + length - std::int32_t(expected)
        || sweep.triggerPosition != triggerPosition
        || !std::equal(sweep.samples.begin(), sweep.samples.end(), delivered.end() - std::ptrdiff_t(expected)))
        return "sweep " + std::to_string(sweep.number) + " of " + std::to_string(sweep.samples.size())
            + " samples from " + std::to_string(sweep.firstPosition) + " is not the last ones delivered";
    return {};
}

// The samples handed on are the first byte of each pair of the stream.
std::string notFirstBytes(const std::vector<std::uint8_t>& delivered, const std::uint8_t* stream, std::size_t length)
{
    if (delivered.size() != length / 2)
        return std::to_string(delivered.size()) + " samples for " + std::to_string(length) + " bytes";
    for (std::size_t i = 0; i < delivered.size(); ++i)
        if (delivered[i] != stream[2 * i])
            return "sample " + std::to_string(i) + " is not the first byte of its pair";
    return {};
}

// The engine's options from the input's bytes.
void setUp(SweepEngine& engine, std::uint8_t level, std::uint8_t settings, std::uint8_t timeBase)
{
    engine.reset();
    engine.setTriggerLevel(level);
    engine.setTriggerMode(settings % 3 == 1 ? TriggerMode::Rising
            : settings % 3 == 2             ? TriggerMode::Falling
                                            : TriggerMode::Level);
    engine.setAutoRun(settings & 4);
    engine.setSingleShot(settings & 8);
    constexpr std::uint8_t Hystereses[] = {0, 5, 20, SweepEngine::MaxHysteresis};
    constexpr std::int32_t Holdoffs[] = {0, 1, 250, 1000};
    engine.setHysteresis(Hystereses[(settings >> 4) & 3]);
    engine.setHoldoff(Holdoffs[settings >> 6]);
    // The time base from the seed's byte: the window draws such sweeps from their samples.
    constexpr std::int32_t Lengths[] = {SweepEngine::DefaultLength, SweepEngine::MinLength, 37, 1200};
    constexpr int PreTriggers[] = {0, 10, 50, SweepEngine::MaxPreTrigger};
    engine.setLength(Lengths[timeBase & 3]);
    engine.setPreTrigger(PreTriggers[(timeBase >> 2) & 3]);
    engine.setRoll(timeBase & 16);
}
}

std::string checkIntake(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return {};
    const std::uint8_t level = data[0];
    std::uint32_t random = 0x9E3779B9u ^ data[1];
    const std::uint8_t settings = data[2];
    const std::uint8_t* stream = data + 3;
    const std::size_t length = size - 3;

    // One chart for every input, emptied each time: a fresh widget and its
    // pictures would cost more than the input.
    static ScopeChart& chart = *new ScopeChart;
    chart.setAllocSize(512);
    chart.clear();
    chart.forgetSweep();
    SweepEngine engine;
    setUp(engine, level, settings, data[1]);
    const bool drawsSamples = !engine.hasDesignedShape();
    PacketSplitter splitter;
    std::vector<std::uint8_t> delivered;
    std::string fault;
    std::size_t checked = 0; // elements of the list found inside the bounds
    splitter.onPacket = [&](std::string_view packet) {
        if (packet.size() != 2)
            fault = "a packet of " + std::to_string(packet.size()) + " bytes";
        const std::uint8_t sample = StreamFormat::sampleOf(packet);
        delivered.push_back(sample);
        if (!engine.step(sample, chart))
            return;
        checked = 0; // the list was cleared
        Sweep last;
        engine.takeSweep(last);
        if (fault.empty())
            fault = last.number != engine.sweepCount()
                ? "sweep " + std::to_string(last.number) + " after " + std::to_string(engine.sweepCount())
                : notTheLatest(last, delivered, engine.length(), engine.triggerPosition() - engine.preTriggerSamples(),
                    engine.triggerPosition());
        if (drawsSamples)
            chart.showSamples(last.samples, last.firstPosition, last.triggerPosition);
    };
    Sweep rolled;

    for (std::size_t at = 0; at < length && fault.empty();) {
        // xorshift: mostly short chunks, now and then a long one.
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        const std::size_t chunk = 1 + (random & 1 ? random % 7 : random % 5000);
        const std::size_t n = std::min(chunk, length - at);
        splitter.bytesReceived(stream + at, n);
        at += n;
        if (const std::string outside = elementsOutside(chart.elements().all(), checked, engine.length());
            !outside.empty())
            fault = outside + " in the list";
        if (engine.takeRoll(rolled) && fault.empty()) {
            fault = notTheLatest(rolled, delivered, engine.length(), 0, Sweep::NoTrigger);
            chart.showSamples(rolled.samples, rolled.firstPosition, std::nullopt);
        }
    }
    if (!fault.empty())
        return fault;
    if (std::string unpaired = notFirstBytes(delivered, stream, length); !unpaired.empty())
        return unpaired;
    // The sweep shown reaches the plot picture without harm.
    chart.plotPicture();
    return {};
}
