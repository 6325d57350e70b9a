// The channels beyond A and B kept beside the engine: a sweep gets the
// latest of them, as many as its samples, across the ring's end and after
// the ring grew for a longer sweep.
#include "scope/extrachannels.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// A text lines' packet of eight floats: packet k's channel c holds 10 k + c.
std::string packetOf(int k)
{
    const PacketLayout layout {sizeof(float), true, true, 8};
    std::string packet(layout.packetBytes(), '\0');
    for (int c = 0; c < 8; ++c) {
        const auto value = float(10 * k + c);
        std::memcpy(packet.data() + sizeof value * std::size_t(c), &value, sizeof value);
    }
    return packet;
}
}

TEST(ExtraChannels, ASweepGetsTheLatestOfItsLength)
{
    const PacketLayout layout {sizeof(float), true, true, 8};
    ExtraChannels extra;
    extra.setCount(2);
    int k = 0;
    const auto add = [&](int packets, std::size_t capacity) {
        for (int i = 0; i < packets; ++i, ++k)
            extra.add(packetOf(k), layout, capacity);
    };
    const auto filled = [&](std::size_t samples) {
        Sweep sweep;
        sweep.samples.resize(samples);
        extra.fill(sweep);
        return sweep.more;
    };
    add(6, 4); // past the ring's end
    EXPECT_EQ(filled(3), (std::vector<std::vector<Sample>> {{32, 42, 52}, {33, 43, 53}}));
    add(2, 8); // a longer sweep: the ring grows and keeps its order
    EXPECT_EQ(filled(6), (std::vector<std::vector<Sample>> {{22, 32, 42, 52, 62, 72}, {23, 33, 43, 53, 63, 73}}));
    EXPECT_TRUE(filled(7).empty()) << "more than the ring has kept since it grew";
    add(5, 8);
    EXPECT_EQ(filled(8).at(0).front(), 52);
    extra.setCount(1);
    EXPECT_TRUE(filled(1).empty()) << "another count keeps nothing";
}
