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

// Up to count frames into chunk, for text lines only until bytes are
// reached; returns the frames written.
std::size_t fillChunk(std::vector<std::uint8_t>& chunk, std::size_t count, double bytes,
    std::vector<SignalSource>& sources, const WireWriter& writer)
{
    chunk.clear();
    std::vector<std::int32_t> values(sources.size());
    std::size_t written = 0;
    for (; written < count && (writer.frameBytes() > 0 || written == 0 || double(chunk.size()) < bytes); ++written) {
        for (std::size_t c = 0; c < sources.size(); ++c)
            values[c] = sources[c].next();
        writer.append(chunk, values);
    }
    return written;
}

// Frames a chunk holds: the interval's bytes when paced (text: as many as
// its bytes take), large chunks at the maximum rate.
std::size_t framesPerChunk(const SiggenOptions& o, const WireWriter& writer)
{
    if (o.maxRate)
        return 2048;
    if (writer.frameBytes() == 0)
        return std::numeric_limits<std::size_t>::max();
    return std::max<std::size_t>(1, std::size_t(o.bytesPerSecond * o.chunkSeconds / double(writer.frameBytes())));
}
}

bool streamSignal(const SiggenOptions& o, const ByteWriter& write, const volatile std::sig_atomic_t& stop)
{
    // Every channel has the same noise as A, so that a delayed copy is A's own.
    std::vector<SignalSource> sources;
    for (const SignalSettings& signal : channelSignals(o))
        sources.emplace_back(signal);
    const WireWriter writer(o.wire, o.labels, o.filler);
    const std::size_t chunkPackets = framesPerChunk(o, writer);
    const double chunkBytes = o.maxRate ? 1e9 : o.bytesPerSecond * o.chunkSeconds;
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
        const std::size_t written = fillChunk(chunk, count, chunkBytes, sources, writer);
        if (!write(chunk.data(), chunk.size()))
            return false;
        packets += written;
        sent += double(chunk.size());
    }
    return !stop;
}
