// Every byte of a stream cut into arrivals of any size is placed in its pair
// as its position in the whole stream says.
#include "base/streamformat.h"

#include <gtest/gtest.h>

TEST(StreamFormat, EachByteOfAnyArrivalIsPlacedInItsPair)
{
    for (const std::size_t cut : {1u, 2u, 3u, 4u, 7u, 4095u}) {
        std::size_t before = 0; // bytes of the stream before this arrival
        for (int arrival = 0; arrival < 9; ++arrival) {
            const std::size_t size = cut + std::size_t(arrival % 3);
            const std::size_t held = (before + size) % StreamFormat::PairBytes;
            for (std::size_t i = 0; i < size; ++i)
                ASSERT_EQ(StreamFormat::placeInPair(i, size, held), (before + i) % StreamFormat::PairBytes)
                    << "cut " << cut << ", arrival " << arrival << ", byte " << i;
            before += size;
        }
    }
}

TEST(StreamFormat, TheSampleIsThePairsFirstByte)
{
    EXPECT_EQ(StreamFormat::sampleOf(std::string_view("\x80\x00", 2)), 0x80);
    EXPECT_EQ(StreamFormat::sampleOf(std::string_view("\xFF\x7F", 2)), 0xFF);
}
