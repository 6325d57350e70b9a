#include "tools/signalstream.h"

#include "tools/signalsource.h"

#include <algorithm>
#include <chrono>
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

// count packets of A's sample and B's (or the filler) into chunk.
void fillChunk(std::vector<std::uint8_t>& chunk, std::size_t count, SignalSource& a, std::optional<SignalSource>& b,
    std::uint8_t filler)
{
    chunk.clear();
    for (std::size_t i = 0; i < count; ++i) {
        chunk.push_back(a.next());
        chunk.push_back(b ? b->next() : filler);
    }
}
}

bool streamSignal(const SiggenOptions& o, const ByteWriter& write, const volatile std::sig_atomic_t& stop)
{
    SignalSource source(o.signal);
    // Channel B takes the filler's place; the same noise as A, so that a
    // delayed copy is A's own.
    std::optional<SignalSource> sourceB;
    if (o.channelB)
        sourceB.emplace(*o.channelB);
    // Chunks of the options' interval when paced; large ones at the maximum rate.
    const std::size_t chunkPackets
        = o.maxRate ? 2048 : std::max<std::size_t>(1, static_cast<std::size_t>(o.bytesPerSecond * o.chunkSeconds / 2));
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
        fillChunk(chunk, count, source, sourceB, o.filler);
        if (!write(chunk.data(), chunk.size()))
            return false;
        packets += count;
        sent += double(chunk.size());
    }
    return !stop;
}
