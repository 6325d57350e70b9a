#include "tools/signalstream.h"

#include "tools/signalsource.h"
#include "tools/wirewriter.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto MaxLag = std::chrono::milliseconds(100);

// Sleeps until due, in slices, so that a stop is seen soon even at a slow rate.
void waitUntil(Clock::time_point due, const volatile std::sig_atomic_t& stop)
{
    for (Clock::time_point now = Clock::now(); now < due && !stop; now = Clock::now())
        std::this_thread::sleep_for(std::min<Clock::duration>(due - now, std::chrono::milliseconds(50)));
}

// count frames, or text lines until bytes are reached, into chunk.
void fillChunk(std::vector<std::uint8_t>& chunk, std::size_t count, double bytes, std::vector<SignalSource>& sources,
    const WireWriter& writer)
{
    chunk.clear();
    std::vector<std::int32_t> values(sources.size());
    for (std::size_t i = 0; i < count && (writer.frameBytes() > 0 || i == 0 || double(chunk.size()) < bytes); ++i) {
        for (std::size_t c = 0; c < sources.size(); ++c)
            values[c] = sources[c].next();
        writer.append(chunk, values);
    }
}
}

bool streamSignal(const SiggenOptions& o, const ByteWriter& write, const volatile std::sig_atomic_t& stop)
{
    // Every channel has the same noise as A, so that a delayed copy is A's own.
    std::vector<SignalSource> sources;
    for (const SignalSettings& signal : channelSignals(o))
        sources.emplace_back(signal);
    const WireWriter writer(o.wire, o.labels, o.filler);
    // Chunks of the options' interval when paced (for text, lines until its
    // bytes); large ones at the maximum rate.
    const double chunkBytes = o.bytesPerSecond * o.chunkSeconds;
    const std::size_t chunkPackets = o.maxRate ? 2048
        : writer.frameBytes() == 0             ? std::numeric_limits<std::size_t>::max()
                                   : std::max<std::size_t>(1, std::size_t(chunkBytes / double(writer.frameBytes())));
    std::vector<std::uint8_t> chunk;
    Clock::time_point start = Clock::now();
    auto secondsSince = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    double sent = 0; // bytes
    std::uint64_t packets = 0;

    if (o.oddByte) {
        const std::uint8_t odd = o.filler;
        if (!write(&odd, 1))
            return false;
        sent += 1;
    }
    while (!stop) {
        if (o.packets && packets >= *o.packets)
            break;
        if (!o.maxRate) {
            if (o.seconds && sent / o.bytesPerSecond >= *o.seconds)
                break;
            const Clock::time_point due = start
                + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sent / o.bytesPerSecond));
            // A board's line carries no more than its bit rate: held up (a
            // reader that did not read), it goes on from now instead of
            // sending what it owes at once, as a pseudo-terminal would let it.
            if (const Clock::time_point now = Clock::now(); now - due > MaxLag)
                start += now - due;
            waitUntil(due, stop);
        } else if (o.seconds && secondsSince() >= *o.seconds) {
            break;
        }
        std::size_t count = chunkPackets;
        if (o.packets)
            count = static_cast<std::size_t>(std::min<std::uint64_t>(count, *o.packets - packets));
        fillChunk(chunk, count, o.maxRate ? 1e9 : chunkBytes, sources, writer);
        if (!write(chunk.data(), chunk.size()))
            return false;
        packets += writer.frameBytes() > 0 ? count : std::uint64_t(std::count(chunk.begin(), chunk.end(), '\n'));
        sent += double(chunk.size());
    }
    return !stop;
}
