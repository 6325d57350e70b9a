#include "tests/fuzz/intakecheck.h"

#include "acquisition/packetsplitter.h"
#include "display/scopechart.h"
#include "scope/sweepengine.h"

#include <algorithm>
#include <vector>

namespace {
// Looks at the elements from checked on; the list only grows until it is cleared.
std::string elementsOutside(const std::vector<DrawElement>& elements, std::size_t& checked)
{
    if (elements.size() < checked)
        checked = 0;
    for (; checked < elements.size(); ++checked) {
        const DrawElement& e = elements[checked];
        if (e.x < 0 || e.x > SweepEngine::SweepLength || e.y < 0 || e.y > 255)
            return "an element at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
    }
    return {};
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
    PacketSplitter splitter;
    std::vector<std::uint8_t> delivered;
    std::string fault;
    std::size_t checked = 0; // elements of the list found inside the bounds
    splitter.onPacket = [&](std::string_view packet) {
        if (packet.size() != 2)
            fault = "a packet of " + std::to_string(packet.size()) + " bytes";
        const auto sample = static_cast<std::uint8_t>(packet[0]);
        delivered.push_back(sample);
        if (!engine.step(sample, chart))
            return;
        checked = 0; // the list was cleared
        Sweep last;
        engine.takeSweep(last);
        // A sweep is the last SweepLength samples delivered, in order.
        const auto sweepLength = std::size_t(SweepEngine::SweepLength);
        if (fault.empty()
            && (last.samples.size() != sweepLength || last.number != engine.sweepCount()
                || !std::equal(last.samples.begin(), last.samples.end(), delivered.end() - sweepLength)))
            fault = "sweep " + std::to_string(last.number) + " of " + std::to_string(last.samples.size())
                + " samples is not the last ones delivered";
    };

    for (std::size_t at = 0; at < length && fault.empty();) {
        // xorshift: mostly short chunks, now and then a long one.
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        const std::size_t chunk = 1 + (random & 1 ? random % 7 : random % 5000);
        const std::size_t n = std::min(chunk, length - at);
        splitter.bytesReceived(stream + at, n);
        at += n;
        if (const std::string outside = elementsOutside(chart.elements().all(), checked); !outside.empty())
            fault = outside + " in the list";
    }
    if (!fault.empty())
        return fault;
    if (delivered.size() != length / 2)
        return std::to_string(delivered.size()) + " samples for " + std::to_string(length) + " bytes";
    for (std::size_t i = 0; i < delivered.size(); ++i)
        if (delivered[i] != stream[2 * i])
            return "sample " + std::to_string(i) + " is not the first byte of its pair";
    // The sweep shown reaches the plot picture without harm.
    chart.plotPicture();
    return {};
}
