// The packet splitter fed arrivals directly: pairing by count across arrivals.
#include "acquisition/packetsplitter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

// Each packet is copied into a string of its own, so later comparisons do not depend on the memory
// behind the string_view. The handler captures this, so a Collector has to stay where it was
// built.
struct Collector {
    PacketSplitter splitter;
    std::vector<std::string> packets;
    Collector()
    {
        splitter.onPacket = [this](std::string_view str) { packets.emplace_back(str); };
    }
    void arrive(const Bytes& b) { splitter.bytesReceived(b.data(), b.size()); }
};

std::string pair(std::uint8_t a, std::uint8_t b)
{
    return std::string {char(a), char(b)};
}

TEST(PacketSplitter, CutsByCountAcrossArrivals)
{
    struct Case {
        std::vector<Bytes> arrivals;
        std::vector<std::string> packets;
        std::size_t left;
    };
    // Each row gives the arrivals, the packets they must yield and the bytes left waiting. In the
    // last row the empty arrivals change nothing: 9 waits, pairs with the 8 of a later arrival,
    // and 7 is left over.
    const Case cases[] = {
        {{{1}}, {}, 1},
        {{{1}, {2}}, {pair(1, 2)}, 0},
        {{{1, 2, 3, 4, 5}}, {pair(1, 2), pair(3, 4)}, 1},
        {{{1, 2, 3, 4, 5}, {6}}, {pair(1, 2), pair(3, 4), pair(5, 6)}, 0},
        {{{0, 0}}, {pair(0, 0)}, 0},
        {{{}, {9}, {}, {8, 7}}, {pair(9, 8)}, 1},
    };
    for (const Case& c : cases) {
        Collector col;
        for (const Bytes& a : c.arrivals)
            col.arrive(a);
        EXPECT_EQ(col.packets, c.packets);
        EXPECT_EQ(col.splitter.bufferedBytes(), c.left);
    }
}

TEST(PacketSplitter, LargeArrivalsLoseNothingWhateverTheChunking)
{
    Bytes stream(20001);
    // The i / 256 term keeps the pattern from repeating every 256 bytes: index 0 gives 0, while
    // index 256 gives 1793, which is 1 as a byte. A lost or doubled block of that size would
    // therefore show.
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    std::vector<std::string> expected;
    // The stream has an odd length, so 20001 bytes give 10000 pairs and the byte at index 20000
    // stays buffered.
    for (std::size_t i = 0; i + 1 < stream.size(); i += 2)
        expected.push_back(pair(stream[i], stream[i + 1]));

    // The sizes lie just below, on and just above 1024 and 4096, beside very small pieces and the
    // whole stream at once.
    for (std::size_t chunk : {1u, 2u, 3u, 1023u, 1024u, 1025u, 4095u, 4096u, 4097u, 20001u}) {
        Collector col;
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            col.arrive(Bytes(stream.begin() + long(at), stream.begin() + long(std::min(stream.size(), at + chunk))));
        EXPECT_EQ(col.packets, expected) << "chunk " << chunk;
        EXPECT_EQ(col.splitter.bufferedBytes(), 1u);
    }
}

TEST(PacketSplitter, HandlerErrorEndsTheArrivalAndKeepsTheRest)
{
    Collector col;
    int calls = 0;
    // This replaces the recording handler. It records before it throws, so a packet delivered a
    // second time would appear twice in the list.
    col.splitter.onPacket = [&](std::string_view str) {
        col.packets.emplace_back(str);
        if (++calls == 2)
            throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(col.arrive({1, 2, 3, 4, 5, 6, 7}), std::runtime_error);
    // The failing packet is not delivered again; 5, 6, 7 wait for the next arrival.
    EXPECT_EQ(col.splitter.bufferedBytes(), 3u);
    col.arrive({8});
    EXPECT_EQ(col.packets, (std::vector<std::string> {pair(1, 2), pair(3, 4), pair(5, 6), pair(7, 8)}));
}

TEST(PacketSplitter, HandlerErrorWithAFullBufferDiscardsIt)
{
    Collector col;
    bool fail = true;
    col.splitter.onPacket = [&](std::string_view str) {
        col.packets.emplace_back(str);
        if (fail)
            throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(col.arrive(Bytes(2000, 1)), std::runtime_error);
    EXPECT_EQ(col.splitter.bufferedBytes(), 0u); // 1998 bytes left: over MaxBufferSize
    fail = false;
    col.arrive({5, 6});
    EXPECT_EQ(col.packets.back(), pair(5, 6));
}
}

namespace {
TEST(PacketSplitter, SkippingAByteShiftsThePairing)
{
    Collector col;
    // An even count leaves nothing buffered, so the first skip has to be remembered until 9
    // arrives. 5 and 6 then pair, and 10 is left for the second skip to remove.
    col.arrive({1, 2, 3, 4});
    col.splitter.skipNextByte(); // nothing waits: the next byte received goes
    col.arrive({9, 5, 6, 10});
    col.splitter.skipNextByte(); // 10 waits for its pair: it goes
    col.arrive({7, 8});
    EXPECT_EQ(col.packets, (std::vector<std::string> {pair(1, 2), pair(3, 4), pair(5, 6), pair(7, 8)}));
}
}
