// An example sketch run on the host with the Arduino core's own Print, its
// stream read by the scope's decoder for the format the sketch names: every
// reading arrives, in order, on its channel. The build compiles one sketch
// into each test program (SKETCH_FORMAT says which).
#include "acquisition/streamdecoder.h"
#include "tests/examples/arduinohost/hostboard.h"

#include <gtest/gtest.h>

void setup();
void loop();

namespace {
// Readings that take every width a line or a word can have: 0, 7, 42, 512, 1023.
int readingAt(int index, std::uint8_t pin)
{
    constexpr int Values[] = {0, 7, 42, 512, 1023, 300, 99, 1000};
    return Values[(index + (pin == 15 ? 3 : 0)) % 8];
}

TEST(Sketch, EveryReadingArrivesOnItsChannel)
{
    int readings[2] = {0, 0};
    HostBoard::reading = [&readings](std::uint8_t pin) {
        const int channel = pin == 15 ? 1 : 0;
        return readingAt(readings[channel]++, pin);
    };
    setup();
    // 200 periods of the sketch's loop, polled every 10 us.
    for (int step = 0; step < 200 * 150; ++step) {
        loop();
        HostBoard::now += 10;
    }
    const WireSettings settings = SKETCH_FORMAT;
    const std::unique_ptr<StreamDecoder> decoder = makeStreamDecoder(settings);
    std::vector<std::vector<double>> frames;
    decoder->onFrame = [&](const double* values, std::size_t count) { frames.emplace_back(values, values + count); };
    const std::vector<std::uint8_t>& stream = HostBoard::written();
    decoder->bytesReceived(stream.data(), stream.size());
    ASSERT_GT(frames.size(), 50u);
    const bool text = settings.format == WireFormat::Text;
    // A text stream's first line is dropped: it may have been joined inside.
    const int first = text ? 1 : 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::vector<double> expected {double(readingAt(int(i) + first, 14))};
        if (text)
            expected.push_back(readingAt(int(i) + first, 15));
        ASSERT_EQ(frames[i], expected) << "frame " << i;
    }
    EXPECT_EQ(decoder->counts().droppedFrames + decoder->counts().skippedLines, 0u);
    if (text) {
        EXPECT_EQ(decoder->labels(), (std::vector<std::string> {"a", "b"}));
    }
}
}
